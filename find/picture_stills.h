#pragma once

// The still first frames of the effects' pictures, at the size one view shows them.
//
// A view asks for the stills of the tiles it paints; each is decoded once, off the
// user-interface thread, and kept until release(), which the view's window calls as it
// closes so the memory goes back. At most MostBytes of them are kept: scrolled through a long
// list, the stills seen longest ago go first (and come back when their tiles show again). A view paints what is there (a dark box while a still is
// on its way) and repaints a tile when ready() names it. A missing or unreadable picture is
// a still too, one that says so.

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace vantrel {

class PictureStills final : public QObject {
    Q_OBJECT

public:
    enum class State { Loading, Ready, Missing, Unreadable };
    struct Still {
        State state = State::Loading;
        QPixmap pixmap; // at the device's pixel ratio, within the logical size; null unless Ready
    };

    static constexpr qint64 MostBytes = 16 * 1024 * 1024;

    // size: the logical size of a still; the picture keeps its shape inside it.
    explicit PictureStills(QSize size, QObject *parent = nullptr);
    ~PictureStills() override;

    // The still of an item's picture as it stands; the first ask starts decoding it.
    Still still(const QString &selector, int listIndex, qreal pixelRatio);
    // Forgets every still, and drops what is being decoded.
    void release();

    QSize size() const { return m_size; }
    // The stills held now, and their pixels' bytes.
    qsizetype count() const { return m_stills.count(); }
    qint64 bytes() const;
    // Waits until every still asked for so far is decoded (for measuring).
    void waitForDecoding();

    // What a tile says in place of a picture it cannot show.
    static QString problemText(State state);

signals:
    void ready(const QString &selector, int listIndex);

private:
    void giveBackFreedMemory();
    void deliver(quint64 generation, const QString &key, State state, QImage image, qreal pixelRatio);

    QSize m_size;
    QCache<QString, Still> m_stills; // the cost of a still is its pixels' KiB
    QThreadPool m_pool;
    quint64 m_generation = 0;
    int m_order = 0;
    int m_decoding = 0; // asked for and not delivered yet // the latest ask is decoded first: a scrolled-away tile can wait
};

} // namespace vantrel
