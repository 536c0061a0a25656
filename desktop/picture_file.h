#pragma once

// Reading a picture file (the built-in art, the program icon, the data folder's pictures).

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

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

// The largest picture file of an effect that is read at all. The largest real one is 160 KB;
// Qt's WebP reader takes the whole file into memory before it looks at it, so a huge file
// put in the pictures' folder by mistake (a video, a disk image) would cost its whole size
// at every opening.
constexpr qint64 MostPictureFileBytes = 8 * 1024 * 1024;

enum class PictureFileRead { Read, Missing, TooLarge, Failed, Abandoned };

// Reads a picture file's bytes into bytes, a piece at a time: a file over MostPictureFileBytes
// is refused before any of it is read (and again should it grow while read), and the read
// stops as soon as abandoned() says nobody wants it any more.
PictureFileRead readPictureFile(const QString &path, QByteArray &bytes, const std::function<bool()> &abandoned = {});

} // namespace vantrel
