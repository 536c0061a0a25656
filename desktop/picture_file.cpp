/*
 * Reads pictures in the format their file suffix names. Pictures of up to 256 colours are repacked
 * into an indexed image. The raw bytes of a picture file are read in 64 KB pieces, under a size
 * cap and a check for whether the read is still wanted.
 */
#include "desktop/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace vantrel {

QImage readPicture(const QString &path)
{
    // The lower-cased suffix names the format, so Icon.PNG is read as png; auto-detection is then
    // switched off.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap readPixmap(const QString &path)
{
    return QPixmap::fromImage(readPicture(path));
}

QImage withColourTable(const QImage &picture)
{
    // ARGB32 makes each pixel one QRgb with its alpha, so equal colours meet as equal hash keys.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    QImage indexed(pixels.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    QHash<QRgb, uchar> index;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            auto found = index.constFind(in[x]);
            if (found == index.constEnd()) {
                // A 257th distinct colour ends the attempt, and the untouched original comes back,
                // not the half-filled indexed copy.
                if (table.size() == 256)
                    return picture;
                found = index.insert(in[x], uchar(table.size()));
                table << in[x];
            }
            out[x] = *found;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

PictureFileRead readPictureFile(const QString &path, QByteArray &bytes, const std::function<bool()> &abandoned)
{
    bytes.clear();
    QFile file(path);
    // Checked before opening, so a folder or a missing path reports Missing rather than Failed.
    if (!QFileInfo(path).isFile())
        return PictureFileRead::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return PictureFileRead::Failed;
    if (file.size() > MostPictureFileBytes)
        return PictureFileRead::TooLarge;
    bytes.reserve(file.size());
    constexpr qint64 Piece = 64 * 1024;
    while (true) {
        if (abandoned && abandoned()) {
            bytes = QByteArray();
            return PictureFileRead::Abandoned;
        }
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty())
            break;
        // Checked again for each piece because the file may have grown since size() was read: with
        // 8 MB already read, any further non-empty piece is refused.
        if (bytes.size() + piece.size() > MostPictureFileBytes) {
            bytes = QByteArray();
            return PictureFileRead::TooLarge;
        }
        bytes += piece;
    }
    // An empty read ends the loop both at end of file and on a read error; error() tells the two
    // apart.
    if (file.error() != QFileDevice::NoError) {
        bytes = QByteArray();
        return PictureFileRead::Failed;
    }
    return PictureFileRead::Read;
}

} // namespace vantrel
