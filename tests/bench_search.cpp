// Speed of finding effects. Not a test: it measures and prints.
//   QT_QPA_PLATFORM=offscreen build/tests/bench_search
// "build the index" is paid once; "one keystroke" is the ranking for each prefix of a few
// typical queries, as they are typed.

#include "browser/effect_search.h"

#include <QTest>

using namespace vantrel;

class BenchSearch : public QObject {
    Q_OBJECT

private slots:
    void buildTheIndex();
    void oneKeystroke_data();
    void oneKeystroke();
};

void BenchSearch::buildTheIndex()
{
    QBENCHMARK
    {
        EffectSearch search;
        QVERIFY(search.itemCount() == 135);
    }
}

void BenchSearch::oneKeystroke_data()
{
    QTest::addColumn<QString>("typed");
    for (const char *query : {"qqcd", "shubiao", "setInterval", "菜单", "e"})
        QTest::newRow(query) << QString::fromUtf8(query); // row names print as bytes
}

void BenchSearch::oneKeystroke()
{
    QFETCH(QString, typed);
    static const EffectSearch search;
    const std::string query = typed.toStdString();
    QBENCHMARK
    {
        search.find(query);
    }
}

QTEST_MAIN(BenchSearch)
#include "bench_search.moc"
