// Speed and memory of choosing effects. Not a test: it measures and prints.
//   QT_QPA_PLATFORM=offscreen build/tests/bench/bench_effects
// Compare "apply the longest effect" with "bare setPlainText": the window's own work on
// top of the text widget's. Memory lines are read from /proc/self/status.

#include "catalog/selection.h"
#include "catalog/effect_catalog.h"
#include "support/recording_desktop_services.h"
#include "app/main_window.h"
#include "support/test_util.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

using namespace vantrel;

namespace {

// Walks every item of every category through selectEffect and keeps the one whose code text is
// longest, returning its selector and index; if no item yields non-empty code text, the starting
// pair {"cb1", 0} comes back unchanged, because size starts at 0 and only a strictly larger size
// replaces it.
std::pair<const char *, int> longestItem()
{
    std::pair<const char *, int> best{"cb1", 0};
    std::size_t size = 0;
    for (const auto &c : EffectCatalog::instance().categories())
        for (const auto &item : c.items)
            if (auto o = selectEffect(c.selector, item.index); o.codeText && o.codeText->size() > size) {
                size = o.codeText->size();
                best = {c.selector.data(), item.index};
            }
    return best;
}

} // namespace

class BenchEffects : public QObject {
    Q_OBJECT

private slots:
    void selectEveryItem();
    void applyLongestEffectToTheWindow();
    void bareSetPlainTextOfTheSameText();
    void memory();
};

// Times selection alone over the whole catalogue, with no widget involved, as the baseline for the
// two window figures below.
void BenchEffects::selectEveryItem()
{
    const auto &catalog = EffectCatalog::instance();
    QBENCHMARK
    {
        for (const auto &c : catalog.categories())
            for (const auto &item : c.items)
                selectEffect(c.selector, item.index);
    }
}

void BenchEffects::applyLongestEffectToTheWindow()
{
    RecordingDesktopServices desktop;
    MainWindow window(desktop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The same item as in bareSetPlainTextOfTheSameText, so the two benchmarks compare the
    // window's work with the text widget's on identical text.
    const auto [selector, index] = longestItem();
    const QString name = QString::fromLatin1(selector);
    QBENCHMARK
    {
        window.ApplySelectionOutcome(name, selectEffect(selector, index));
        QCoreApplication::processEvents(); // layout and paint, as the user sees it
    }
}

void BenchEffects::bareSetPlainTextOfTheSameText()
{
    QPlainTextEdit edit;
    edit.resize(217, 175);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const auto [selector, index] = longestItem();
    // The text is built and its line ends turned into "\n" once, outside QBENCHMARK, so only
    // setPlainText and the paint are timed.
    QString text = qs(*selectEffect(selector, index).codeText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QBENCHMARK
    {
        edit.setPlainText(text);
        QCoreApplication::processEvents();
    }
}

void BenchEffects::memory()
{
    const long before = residentKiB();
    RecordingDesktopServices desktop;
    auto window = std::make_unique<MainWindow>(desktop);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A short wait lets the first paints finish before "shown" is read, so the window's own memory
    // is not under-counted.
    QTest::qWait(100);
    const long shown = residentKiB();
    const auto &catalog = EffectCatalog::instance();
    long afterFirstRound = 0;
    // Growth is measured from the end of round one rather than from "shown", so what the first
    // round allocates once stays out of the nine-round growth figure.
    for (int round = 0; round < 10; ++round) {
        for (const auto &c : catalog.categories())
            for (const auto &item : c.items)
                if (item.mode != CompositionMode::ExternalPage) // those would open a message box
                    window->ApplySelectionOutcome(qs(c.selector), selectEffect(c.selector, item.index));
        // Events are handled once per round, after every item is applied, not after each item.
        QCoreApplication::processEvents();
        if (round == 0)
            afterFirstRound = residentKiB();
    }
    const long afterTenRounds = residentKiB();
    qInfo("resident memory: %ld KiB before the window, %ld KiB once shown (+%ld KiB); after 1 round of all effects "
          "%ld KiB, after 10 rounds %ld KiB (growth over 9 rounds: %ld KiB)",
          before, shown, shown - before, afterFirstRound, afterTenRounds, afterTenRounds - afterFirstRound);
}

// QTEST_MAIN runs each private slot in the order they are declared.
QTEST_MAIN(BenchEffects)
#include "bench_effects.moc"
