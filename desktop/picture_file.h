#pragma once

// Reading a picture file (the built-in art, the program icon, the data folder's pictures).

#include <QImage>
#include <QPixmap>
#include <QString>

namespace vantrel {

// Reads the picture in the format its name ends in (.png, .gif, .ico, ...). Qt, left to
// find the format itself, asks every image plugin whether it can read a PNG (none can, the
// reader is built in) and so loads all of them and the libraries behind them (TIFF, WebP,
// MNG, JPEG, colour management): over a megabyte of memory for one small icon. A null
// image when the file is missing or not in that format.
QImage readPicture(const QString &path);
QPixmap readPixmap(const QString &path);

// A picture of at most 256 colours (every GIF) kept as one byte per pixel with its colour
// table, a quarter of the memory of the 32-bit pixels Qt reads it into; drawn the same. A
// picture with more colours comes back as it is.
QImage withColourTable(const QImage &picture);

} // namespace vantrel
