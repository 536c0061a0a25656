#include "picker/qt_screen_sampler.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace vantrel {

QPoint QtScreenSampler::cursorPos()
{
    return QCursor::pos();
}

std::optional<QColor> QtScreenSampler::pixelAt(QPoint desktopPos)
{
    QScreen *screen = QGuiApplication::screenAt(desktopPos);
    if (!screen)
        return std::nullopt;

    // On a scaled screen one of our pixels covers several of the screen's. Qt lays a screen
    // out with its top-left corner unscaled, but grabWindow() scales the offset it is given
    // about the desktop's origin, so on a scaled screen away from the origin the two do not
    // meet. So work out which device pixel the point stands on, ask for a small area that
    // surely holds it, and pick that pixel out of the grab.
    const qreal scale = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const QPointF devicePosF = QPointF(origin) + QPointF(desktopPos - origin) * scale;
    const QPoint devicePos(static_cast<int>(std::floor(devicePosF.x())), static_cast<int>(std::floor(devicePosF.y())));
    const QPoint request(static_cast<int>(std::floor(devicePos.x() / scale)),
                         static_cast<int>(std::floor(devicePos.y() / scale)));
    // Where grabWindow() will start, rounded as Qt rounds a scaled point. On X11 the whole
    // scale is Qt's own, which is the one grabWindow() applies.
    const bool unscaled = qFuzzyCompare(scale, 1.0);
    const QPoint grabStart = unscaled ? request : QPointF(QPointF(request) * scale).toPoint();
    const int side = unscaled ? 1 : 2;

    const QPixmap grab = screen->grabWindow(0, request.x(), request.y(), side, side);
    if (grab.isNull()) {
        m_grabFailed = true;
        return std::nullopt;
    }
    const QImage image = grab.toImage();
    const QPoint inGrab = devicePos - grabStart;
    if (image.isNull() || !image.rect().contains(inGrab))
        return std::nullopt;
    // Screens have no transparency; whatever alpha the grab carries means nothing here.
    const QRgb rgb = image.pixel(inGrab);
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

bool QtScreenSampler::canReadScreen()
{
    // Wayland gives no program the screen's pixels, nor the pointer outside its own windows.
    return !m_grabFailed && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace vantrel
