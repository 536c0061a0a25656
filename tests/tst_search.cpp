// Finding effects: by name, by the name's pinyin (whole syllables and initials) and by a
// word of the code, and the order in which the hits come.

#include "browser/effect_search.h"
#include "browser/selection.h"
#include "test_util.h"

#include <QTest>
#include <set>

using namespace vantrel;

Q_DECLARE_METATYPE(MatchKind)

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void firstHit_data();
    void firstHit();
    void codeHit_data();
    void codeHit();
    void nothingFound_data();
    void nothingFound();
    void hitsComeBestFirstAndOnce();

private:
    const EffectSearch m_search;
};

void TestSearch::firstHit_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<MatchKind>("kind");
    QTest::newRow("whole name") << "QQ菜单"
                                << "Combo4" << 17 << MatchKind::Name;
    QTest::newRow("part of a name, middle") << "跑马灯"
                                            << "Combo2" << 11 << MatchKind::Name;
    QTest::newRow("Latin letters in any case") << "WINDOWS"
                                               << "Combo4" << 18 << MatchKind::Name;
    QTest::newRow("spaces around do not count") << "  lights out "
                                                << "Combo7" << 20 << MatchKind::Name;
    // QQ菜单 (at 2, 4 characters) before 普通下拉菜单 (at 4) and 滚动菜单特效 (at 2, 6 characters).
    QTest::newRow("earlier, then shorter") << "菜单"
                                           << "Combo4" << 17 << MatchKind::Name;
    QTest::newRow("name beats pinyin and code") << "cool"
                                                << "Combo3" << 2 << MatchKind::Name;
    QTest::newRow("pinyin initials") << "qqcd"
                                     << "Combo4" << 17 << MatchKind::Pinyin;
    QTest::newRow("pinyin syllables") << "shubiao"
                                      << "cb1" << 8 << MatchKind::Pinyin;
    // 水波文字 (at 0, 4 characters) comes before 鼠标右键弹出收藏夹 (at 0, 9 characters).
    QTest::newRow("pinyin initials, shorter first") << "sb"
                                                    << "Combo3" << 22 << MatchKind::Pinyin;
    QTest::newRow("syllable, then initial") << "shub"
                                            << "cb1" << 8 << MatchKind::Pinyin;
    QTest::newRow("two-letter initial") << "zhrzhj"
                                        << "Combo7" << 12 << MatchKind::Pinyin; // 整人专家
    QTest::newRow("pinyin with a space") << "wan nian"
                                         << "Combo6" << 11 << MatchKind::Pinyin;
    QTest::newRow("pinyin in capitals") << "WNL"
                                        << "Combo6" << 11 << MatchKind::Pinyin;
    QTest::newRow("digits in pinyin") << "21dian"
                                      << "Combo7" << 16 << MatchKind::Pinyin;
    QTest::newRow("last syllable typed in part") << "tupianc"
                                                 << "Combo5" << 13 << MatchKind::Pinyin; // 图片层释
}

void TestSearch::firstHit()
{
    QFETCH(QString, query);
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(MatchKind, kind);
    const auto hits = m_search.find(query.toStdString());
    QVERIFY(!hits.empty());
    QCOMPARE(qs(hits[0].category->selector), selector);
    QCOMPARE(hits[0].item->index, index);
    QCOMPARE(hits[0].kind, kind);
    QVERIFY(hits[0].codeLine.empty());
}

void TestSearch::codeHit_data()
{
    // Words that every kind of effect text keeps, whoever writes it.
    QTest::addColumn<QString>("query");
    QTest::newRow("a tag") << "<script";
    QTest::newRow("a keyword in another case") << "FUNCTION";
    QTest::newRow("a DOM name") << "document.";
}

void TestSearch::codeHit()
{
    QFETCH(QString, query);
    const QString lower = query.toLower();
    const auto hits = m_search.find(query.toStdString());
    QVERIFY(!hits.empty());
    int code = 0;
    for (const SearchHit &hit : hits) {
        if (hit.kind != MatchKind::Code)
            continue;
        ++code;
        const QString text = qs(*selectEffect(hit.category->selector, hit.item->index).codeText);
        QVERIFY(text.toLower().contains(lower));
        // The line given is the first that holds the word, and its number is right.
        const QStringList lines = crlfLines(text);
        QVERIFY(hit.lineNumber >= 1 && hit.lineNumber <= lines.size());
        QCOMPARE(lines[hit.lineNumber - 1].trimmed(), qs(hit.codeLine));
        QVERIFY(qs(hit.codeLine).toLower().contains(lower));
        for (int i = 0; i + 1 < hit.lineNumber; ++i)
            QVERIFY(!lines[i].toLower().contains(lower));
    }
    QVERIFY2(code > 10, qPrintable(QString::number(code)));
}

void TestSearch::nothingFound_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("no such word") << "qqqzzzxxjj";
    QTest::newRow("no such name") << "没有这个特效的名字";
}

void TestSearch::nothingFound()
{
    QFETCH(QString, query);
    QCOMPARE(m_search.find(query.toStdString()).size(), std::size_t(0));
}

void TestSearch::hitsComeBestFirstAndOnce()
{
    QCOMPARE(m_search.itemCount(), std::size_t(135));
    // "sb" finds every name with 鼠标 in it, by pinyin, and cursor effects follow the one
    // shorter name that starts with those initials.
    const auto hits = m_search.find("sb");
    std::set<std::string_view> names;
    for (const SearchHit &hit : hits)
        names.insert(hit.item->name);
    QCOMPARE(names.size(), hits.size());
    for (const auto &category : EffectCatalog::instance().categories())
        for (const auto &item : category.items)
            if (item.name.find("鼠标") != std::string_view::npos)
                QVERIFY2(names.contains(item.name), item.name.data());
    for (std::size_t i = 1; i < 4; ++i)
        QCOMPARE(qs(hits[i].category->selector), QStringLiteral("cb1"));

    // A query found in names, pinyin and code: the kinds come in order.
    const auto mixed = m_search.find("tu");
    QVERIFY(mixed.front().kind == MatchKind::Pinyin && mixed.back().kind == MatchKind::Code);
    QVERIFY(std::is_sorted(mixed.begin(), mixed.end(),
                           [](const SearchHit &a, const SearchHit &b) { return a.kind < b.kind; }));
}

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
