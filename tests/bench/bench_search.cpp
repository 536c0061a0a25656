// Speed of finding effects. Not a test: it measures and prints.
//   QT_QPA_PLATFORM=offscreen build/tests/bench/bench_search
// Opening the search window (the first time, when it is built, and later), the first search
// of a program's life (the index built, then a sentence in Chinese, which loads ICU's word
// dictionary), and every keystroke of a few typical queries as they are typed, words and
// sentences: the ranking alone, and the ranking with the list of results filled in.

#include "app/main_window.h"
#include "find/effect_search.h"
#include "find/search_palette.h"
#include "support/recording_desktop_services.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <cstdio>

using namespace vantrel;

namespace {

const char *const Queries[] = {"qqcd",
                               "shubiao",
                               "setInterval",
                               "菜单",
                               "document",
                               "跟着鼠标走的文字",
                               "网页背景下雪",
                               "shízhōng",
                               "snwo 背景",
                               "text follows mouse",
                               "disable right click"};

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

class BenchSearch : public QObject {
    Q_OBJECT

private slots:
    void buildTheIndex();
    void firstSearch();
    void openTheSearchWindow();
    void everyKeystroke();
};

void BenchSearch::buildTheIndex()
{
    QBENCHMARK
    {
        EffectSearch search;
        QVERIFY(search.itemCount() == 135);
    }
}

void BenchSearch::firstSearch()
{
    QElapsedTimer t;
    t.start();
    const EffectSearch search;
    const double index = msSince(t);
    t.restart();
    const auto hits = search.find("跟着鼠标走的文字");
    const double first = msSince(t);
    t.restart();
    search.find("网页背景下雪");
    const double second = msSince(t);
    std::printf("first search: the index %.2f ms, then a Chinese sentence %.2f ms (%zu hits; %.2f ms in all); "
                "the next sentence %.3f ms\n",
                index, first, hits.size(), index + first, second);
}

void BenchSearch::openTheSearchWindow()
{
    RecordingDesktopServices desktop;
    MainWindow window(desktop);
    window.showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer t;
    t.start();
    window.openSearch();
    QCoreApplication::processEvents();
    const double first = msSince(t);
    QVERIFY(QTest::qWaitForWindowExposed(window.searchPalette()));
    double later = 0;
    constexpr int Rounds = 20;
    for (int i = 0; i < Rounds; ++i) {
        window.searchPalette()->hide();
        t.restart();
        window.openSearch();
        QCoreApplication::processEvents();
        later += msSince(t);
    }
    std::printf("opening the search window: first %.2f ms (builds it), later %.2f ms on average\n", first,
                later / Rounds);
}

void BenchSearch::everyKeystroke()
{
    const EffectSearch search;
    RecordingDesktopServices desktop;
    MainWindow window(desktop);
    window.showMainWindow();
    window.openSearch();
    SearchPalette *palette = window.searchPalette();
    QVERIFY(QTest::qWaitForWindowExposed(palette));
    for (const char *query : Queries) {
        const QString text = QString::fromUtf8(query);
        double rankWorst = 0, rankSum = 0, listWorst = 0, listSum = 0;
        palette->field()->clear();
        for (qsizetype n = 1; n <= text.size(); ++n) {
            const std::string prefix = text.left(n).toStdString();
            QElapsedTimer t;
            t.start();
            const auto hits = search.find(prefix);
            const double rank = msSince(t);
            t.restart();
            palette->field()->setText(text.left(n)); // as a keystroke does: refills the list
            QCoreApplication::processEvents();
            const double list = msSince(t);
            rankWorst = std::max(rankWorst, rank);
            rankSum += rank;
            listWorst = std::max(listWorst, list);
            listSum += list;
        }
        std::printf("typing %-20s ranking %.3f ms per keystroke (worst %.3f); with the list %.3f ms (worst %.3f); "
                    "%d hits\n",
                    query, rankSum / double(text.size()), rankWorst, listSum / double(text.size()), listWorst,
                    palette->results()->model()->rowCount());
    }
}

QTEST_MAIN(BenchSearch)
#include "bench_search.moc"
