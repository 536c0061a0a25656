#include "find/picture_stills.h"

#include "desktop/picture_folder.h"

#include <QFileInfo>
#include <QImage>
#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vantrel {

namespace {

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
    QImageReader reader(file, "webp"); // named: Qt would ask every image plugin otherwise
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(full.scaled(pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        state = PictureStills::State::Unreadable;
        return {};
    }
    if (!full.isValid() && image.size() != pixels)
        image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    state = PictureStills::State::Ready;
    // Premultiplied: drawn as it is, with no conversion at every paint.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

PictureStills::PictureStills(QSize size, QObject *parent)
    : QObject(parent), m_size(size), m_stills(int(MostBytes / 1024))
{
    // Leave a core to the user-interface thread; idle threads end soon, so an idle window
    // keeps none waiting.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
    m_pool.setExpiryTimeout(2000);
}

PictureStills::~PictureStills()
{
    m_pool.clear();
    m_pool.waitForDone();
}

PictureStills::Still PictureStills::still(const QString &selector, int listIndex, qreal pixelRatio)
{
    const QString key = keyOf(selector, listIndex);
    if (const Still *known = m_stills.object(key))
        return *known;
    m_stills.insert(key, new Still{}, 1);
    const QString file = pictureFile(selector, listIndex);
    const QSize pixels = (QSizeF(m_size) * pixelRatio).toSize();
    const quint64 generation = m_generation;
    ++m_decoding;
    m_pool.start(
        [this, file, pixels, generation, key, pixelRatio] {
            State state = State::Loading;
            QImage image = firstFrame(file, pixels, state);
            QMetaObject::invokeMethod(
                this,
                [=, this, image = std::move(image)]() mutable {
                    deliver(generation, key, state, std::move(image), pixelRatio);
                },
                Qt::QueuedConnection);
        },
        ++m_order);
    return {};
}

void PictureStills::deliver(quint64 generation, const QString &key, State state, QImage image, qreal pixelRatio)
{
    if (generation != m_generation)
        return; // asked for before release(): nobody waits for it now
    if (--m_decoding == 0)
        giveBackFreedMemory();
    auto *still = new Still{state, {}};
    if (state == State::Ready) {
        still->pixmap = QPixmap::fromImage(std::move(image));
        still->pixmap.setDevicePixelRatio(pixelRatio);
    }
    const qint64 bytes = qint64(still->pixmap.width()) * still->pixmap.height() * still->pixmap.depth() / 8;
    m_stills.insert(key, still, std::max<qsizetype>(1, bytes / 1024));
    const qsizetype dash = key.lastIndexOf(QLatin1Char('-'));
    emit ready(key.left(dash), key.mid(dash + 1).toInt());
}

void PictureStills::release()
{
    ++m_generation;
    m_pool.clear();
    m_stills.clear();
    m_order = 0;
    m_decoding = 0;
    giveBackFreedMemory();
}

void PictureStills::giveBackFreedMemory()
{
#ifdef __GLIBC__
    // A picture is decoded at its full size on a thread of the pool, then scaled; the
    // allocator keeps what those threads freed for them, which a scroll through every tile
    // makes tens of MiB. Hand it back to the system.
    malloc_trim(0);
#endif
}

qint64 PictureStills::bytes() const
{
    qint64 total = 0;
    for (const QString &key : m_stills.keys()) {
        const QPixmap &p = m_stills.object(key)->pixmap;
        total += qint64(p.width()) * p.height() * p.depth() / 8;
    }
    return total;
}

void PictureStills::waitForDecoding()
{
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QString PictureStills::problemText(State state)
{
    switch (state) {
    case State::Missing:
        return QStringLiteral("没有预览图");
    case State::Unreadable:
        return QStringLiteral("预览图无法读取");
    default:
        return {};
    }
}

} // namespace vantrel
