// Draws the notice about a missing Chinese font as a picture, art/no_font_notice.png,
// for machines with no font at all, where even the English text of the notice is a row of
// empty boxes. Run by hand on a machine with a Chinese font after changing the notice:
//     cmake --build build --target make-notice-picture && build/make-notice-picture art/no_font_notice.png

#include "app/effects_app.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make-notice-picture OUT.png\n";
        return 2;
    }
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        QTextStream(stderr) << "no Chinese font here to draw the notice with\n";
        return 1;
    }
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(13);
    const int width = 440, margin = 8;
    const QRect box(margin, margin, width - 2 * margin, 1000);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QString text = vantrel::EffectsApp::NoChineseFontMessage;
    QImage measure(1, 1, QImage::Format_ARGB32);
    QRect used;
    {
        QPainter p(&measure);
        p.setFont(font);
        used = p.boundingRect(box, flags, text);
    }
    // Black on white, in grey levels only: small, and legible on any palette.
    QImage image(width, used.height() + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(box, flags, text);
    }
    image = image.convertToFormat(QImage::Format_Grayscale8);
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
