// Speed, memory and wake-ups of the gallery. Not a test: it measures and prints.
//   bash tests/x11/run_under_x.sh build/tests/bench/bench_gallery [PICTURES_FOLDER]
// On a real X server, through the main window's own way in. PICTURES_FOLDER (the checkout's
// pictures/ by default) gives the pictures; an item without one gets a copy of another, so
// every tile costs what a real one does. Times are medians; memory is read from
// /proc/self/status, wake-ups are the context switches of every thread of this process and
// the timer events it handled while nothing happened.

#include "catalog/effect_catalog.h"
#include "desktop/picture_folder.h"
#include "support/recording_desktop_services.h"
#include "desktop/utf8.h"
#include "find/gallery_window.h"
#include "app/main_window.h"
#include "find/picture_stills.h"
#include "support/test_util.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMovie>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace vantrel;

namespace {

// Context switches of each thread of this process so far.
std::map<QString, long long> contextSwitches()
{
    std::map<QString, long long> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task) + QStringLiteral("/status"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                threads[task] += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return threads;
}

// The wake-ups since before: of the threads there now (a thread that ended meanwhile woke
// at least to end, counted once).
long long wakeUpsSince(const std::map<QString, long long> &before)
{
    const auto now = contextSwitches();
    long long total = 0;
    for (const auto &[thread, count] : now)
        total += count - (before.count(thread) ? before.at(thread) : 0);
    for (const auto &[thread, count] : before)
        total += now.count(thread) ? 0 : 1;
    return total;
}

class TimerCounter final : public QObject {
public:
    long long timers = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++timers;
        return false;
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the event loop for ms without polling: one timer ends it.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() or ms.
template <typename F>
bool waitFor(F done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Every item's picture: the folder's own, or a copy of one of them.
QString fillPictures(const QString &from, QTemporaryDir &into, int &own)
{
    QStringList present;
    for (const QString &f : QDir(from).entryList({QStringLiteral("*.webp")}, QDir::Files))
        present << QDir(from).filePath(f);
    own = int(present.size());
    if (present.isEmpty())
        return {};
    int n = 0;
    for (const auto &c : EffectCatalog::instance().categories())
        for (const auto &item : c.items) {
            const QString name = QStringLiteral("%1-%2.webp").arg(toQString(c.selector)).arg(item.index);
            const QString source =
                QFile::exists(QDir(from).filePath(name)) ? QDir(from).filePath(name) : present[n++ % present.size()];
            QFile::copy(source, into.filePath(name));
        }
    return into.path();
}

// Shows the gallery through the main window and waits until its tiles are painted. Three
// times: the program's own work (building or filling the window and asking for it to be
// shown), the window on the screen with its tiles painted (the window manager maps it in
// between), and the stills of the tiles in view decoded and painted.
struct Opening {
    double own, painted, stills;
};

Opening openGallery(MainWindow &main)
{
    QElapsedTimer t;
    t.start();
    main.openGallery();
    const double own = t.nsecsElapsed() / 1e6;
    GalleryWindow *g = main.gallery();
    waitFor([&] { return g->windowHandle() && g->windowHandle()->isExposed(); });
    g->tiles()->viewport()->repaint();
    const double painted = t.nsecsElapsed() / 1e6;
    g->stills().waitForDecoding();
    g->tiles()->viewport()->repaint();
    return {own, painted, t.nsecsElapsed() / 1e6};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir pictures;
    int ownPictures = 0;
    const QString from = argc > 1 ? QString::fromLocal8Bit(argv[1]) : picturesFolder();
    const QString folder = fillPictures(from, pictures, ownPictures);
    if (folder.isEmpty()) {
        std::printf("no pictures in %s\n", qPrintable(from));
        return 1;
    }
    usePicturesFolder(folder);
    std::printf("pictures: %d of %s, the other items a copy of one of them\n", ownPictures, qPrintable(from));
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s", load.readAll().constData());

    RecordingDesktopServices desktop;
    MainWindow main(desktop);
    main.show();
    waitFor([&] { return main.isVisible(); });
    idle(500);
    const long before = residentKiB();

    // Opening: the first time builds the window; later ones only show it.
    const Opening first = openGallery(main);
    GalleryWindow *gallery = main.gallery();
    const long open = residentKiB();
    std::vector<double> own, painted, stills;
    for (int i = 0; i < 9; ++i) {
        gallery->hide();
        waitFor([&] { return !gallery->windowHandle()->isExposed(); }, 2000);
        const Opening o = openGallery(main);
        own.push_back(o.own);
        painted.push_back(o.painted);
        stills.push_back(o.stills);
    }
    std::printf("first open: %.1f ms own work, %.1f ms to the tiles painted on the screen, %.1f ms with their "
                "stills (%lld)\n",
                first.own, first.painted, first.stills, (long long)gallery->stills().count());
    std::printf("later open: %.1f ms own work, %.1f ms to the tiles painted on the screen, %.1f ms with their "
                "stills (median of 9)\n",
                median(own), median(painted), median(stills));

    // A keystroke in the filter: from the key to the tiles painted again.
    QListView *tiles = gallery->tiles();
    std::vector<double> keys;
    for (int round = 0; round < 3; ++round) {
        gallery->field()->clear();
        for (const QString &query : {QStringLiteral("shubiao"), QStringLiteral("clock")}) {
            gallery->field()->clear();
            for (const QChar c : query) {
                QElapsedTimer t;
                t.start();
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(tiles, &press);
                tiles->viewport()->repaint();
                QCoreApplication::processEvents();
                keys.push_back(t.nsecsElapsed() / 1e6);
            }
        }
    }
    std::printf("filter keystroke: %.2f ms median, %.2f ms worst (%zu keys, each with the tiles repainted)\n",
                median(keys), *std::max_element(keys.begin(), keys.end()), keys.size());
    gallery->field()->clear();

    // Scrolling: a page of tiles painted, stills not yet decoded (first pass) and decoded.
    std::vector<double> cold, warm;
    QScrollBar *bar = tiles->verticalScrollBar();
    for (int pass = 0; pass < 2; ++pass) {
        bar->setValue(0);
        tiles->viewport()->repaint();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            QElapsedTimer t;
            t.start();
            tiles->viewport()->repaint();
            (pass == 0 ? cold : warm).push_back(t.nsecsElapsed() / 1e6);
            if (pass == 0) {
                gallery->stills().waitForDecoding();
                tiles->viewport()->repaint();
            }
        }
    }
    std::printf("scrolling a page: %.2f ms to paint it before its stills are decoded, %.2f ms after "
                "(median of %zu pages, worst %.2f)\n",
                median(cold), median(warm), warm.size(), *std::max_element(warm.begin(), warm.end()));
    const long scrolled = residentKiB();

    std::printf("stills held after scrolling through all: %lld, %.1f MiB of pixels\n",
                (long long)gallery->stills().count(), gallery->stills().bytes() / 1048576.0);
    bar->setValue(0);

    // Idle: the playing tile has its rounds, then nothing may wake the program.
    waitFor([&] { return !gallery->playing(); }, 20000);
    TimerCounter counter;
    app.installEventFilter(&counter);
    const auto measureIdle = [&](const char *what) {
        idle(3000); // the decoding threads, idle, end first
        const auto switches = contextSwitches();
        const long long timers = counter.timers;
        idle(10000);
        // The timer that ends the wait is one event and one wake-up of the measurement's own.
        std::printf("idle 10 s, %s: %lld wake-ups (context switches), %lld timer events\n", what,
                    wakeUpsSince(switches) - 1, counter.timers - timers - 1);
    };
    measureIdle("gallery open, nothing hovered, its tile at rest");
    {
        tiles->setCurrentIndex(tiles->model()->index(1, 0)); // plays
        const auto switches = contextSwitches();
        idle(2000);
        std::printf("while a tile plays: %.1f wake-ups a second\n", wakeUpsSince(switches) / 2.0);
    }
    waitFor([&] { return !gallery->playing(); }, 20000);

    gallery->hide();
    idle(3000); // the decoding threads end
    const long closed = residentKiB();
    measureIdle("gallery closed");
    std::printf("memory: main window %ld KiB; gallery open +%ld KiB (its stills in view), after scrolling through "
                "every tile +%ld KiB, closed again +%ld KiB\n",
                before, open - before, scrolled - before, closed - before);
    return 0;
}
