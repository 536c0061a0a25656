#include "desktop/picture_file.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace vantrel {

QImage readPicture(const QString &path)
{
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

} // namespace vantrel
