/*
 * Decodes the first frame of each item's preview picture on a small thread pool and caches it
 * under a "selector-index" key. still() returns the cached entry or, on a first request, stores an
 * empty placeholder, queues a decode and returns an empty Still. The worker posts its result back
 * to this object's thread, where deliver() fills the entry and emits ready(selector, index) so the
 * caller asks again. release() bumps m_generation, which makes deliver() drop results from jobs
 * already running, and empties the cache.
 */
#include "shell/picture_stills.h"

#include "desktop/picture_folder.h"

#include <QFileInfo>
#include <QImage>
#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

#include <algorithm>

namespace vantrel {

namespace {

// deliver() splits the key at its last dash, so keyOf("a-b", 12) = "a-b-12" comes back as "a-b"
// and 12.
QString keyOf(const QString &selector, int listIndex)
{
    return selector + QLatin1Char('-') + QString::number(listIndex);
}

// The first frame of a picture, scaled to fit pixels.
QImage firstFrame(const QString &file, QSize pixels, PictureStills::State &state)
{
    if (!QFileInfo(file).isFile()) {
        state = PictureStills::State::Missing;
        return {};
    }
    QImageReader reader(file);
    const QSize full = reader.size();
    // When the reader knows the size it scales while decoding; for example, 800x600 fitted into
    // 200x200 gives 200x150.
    if (full.isValid())
        reader.setScaledSize(full.scaled(pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        state = PictureStills::State::Unreadable;
        return {};
    }
    // When the size was unknown, the image is scaled after decoding instead.
    if (!full.isValid() && image.size() != pixels)
        image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    state = PictureStills::State::Ready;
    // Premultiplied: drawn as it is, with no conversion at every paint.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

// For example, an ideal count of 8 gives 3 threads, and an ideal count of 1 still gives 1.
PictureStills::PictureStills(QSize size, QObject *parent) : QObject(parent), m_size(size)
{
    // Leave a core to the user-interface thread; idle threads end soon, so an idle window
    // keeps none waiting.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
    m_pool.setExpiryTimeout(2000);
}

PictureStills::~PictureStills()
{
    // Queued jobs are dropped, then the destructor waits for the running ones, which hold this
    // pointer.
    m_pool.clear();
    m_pool.waitForDone();
}

PictureStills::Still PictureStills::still(const QString &selector, int listIndex, qreal pixelRatio)
{
    const QString key = keyOf(selector, listIndex);
    if (const auto it = m_stills.constFind(key); it != m_stills.cend())
        return *it;
    // The placeholder makes repeat calls return it rather than queue the same picture again before
    // delivery.
    m_stills.insert(key, Still{});
    const QString file = pictureFile(selector, listIndex);
    // For example, a 200x150 size at ratio 1.5 asks for 300x225 device pixels.
    const QSize pixels = (QSizeF(m_size) * pixelRatio).toSize();
    const quint64 generation = m_generation;
    // Each request gets a higher priority than the last, so the newest requested picture is
    // decoded first.
    m_pool.start(
        [this, file, pixels, generation, key, pixelRatio] {
            State state = State::Loading;
            const QImage image = firstFrame(file, pixels, state);
            QMetaObject::invokeMethod(
                this, [=, this] { deliver(generation, key, state, image, pixelRatio); }, Qt::QueuedConnection);
        },
        ++m_order);
    return {};
}

void PictureStills::deliver(quint64 generation, const QString &key, State state, const QImage &image,
                            qreal pixelRatio)
{
    if (generation != m_generation)
        return; // asked for before release(): nobody waits for it now
    Still &still = m_stills[key];
    still.state = state;
    if (state == State::Ready) {
        still.pixmap = QPixmap::fromImage(image);
        // With the ratio set, the pixmap is drawn at m_size in logical pixels.
        still.pixmap.setDevicePixelRatio(pixelRatio);
    }
    const qsizetype dash = key.lastIndexOf(QLatin1Char('-'));
    emit ready(key.left(dash), key.mid(dash + 1).toInt());
}

// A fresh generation turns the results of running jobs away, and the order counter starts again
// from zero.
void PictureStills::release()
{
    ++m_generation;
    m_pool.clear();
    m_stills.clear();
    m_stills.squeeze();
    m_order = 0;
}

qint64 PictureStills::bytes() const
{
    qint64 total = 0;
    for (const Still &s : m_stills)
        total += qint64(s.pixmap.width()) * s.pixmap.height() * s.pixmap.depth() / 8;
    return total;
}

void PictureStills::waitForDecoding()
{
    m_pool.waitForDone();
    // Delivers the results the workers posted now, without waiting for the event loop.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QString PictureStills::problemText(State state)
{
    switch (state) {
    case State::Missing:
        return QStringLiteral("没有预览图");
    case State::Unreadable:
        return QStringLiteral("预览图无法读取");
    // Ready and Loading have no text.
    default:
        return {};
    }
}

} // namespace vantrel
