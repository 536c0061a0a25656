// Finding effects: by name, by the words for what they do (Chinese, their pinyin, English),
// by the name's pinyin (whole syllables and initials) and by a word of the code, the order in
// which the hits come, and the names offered for a query one letter off.

#include "find/effect_search.h"
#include "catalog/selection.h"
#include "support/test_util.h"

#include "find/spelling.h"

#include <QTest>
#include <bit>
#include <set>

using namespace vantrel;

// A Qt Test suite that queries one shared EffectSearch through find, nearest, words and
// description, and checks the free editDistance, against the effects held by EffectCatalog. Most
// checks pair a _data slot that builds a table of rows with a slot that QFETCHes each row's
// columns and runs once per row. MatchKind is registered as a metatype so it can be a column type.
// Hits are checked for which category selector and item index come first, their kind, that each
// item appears once, their order, and that the reported match lies inside matchedText. itemsOf
// turns the top hits into a sorted "selector:index" string, so a set of wanted items compares
// equal whatever their order among themselves.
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
    void byMeaning_data();
    void byMeaning();
    void codeOnlyWhenAskedOrNothingElse();
    void nearestForAQueryOneLetterOff_data();
    void nearestForAQueryOneLetterOff();
    void sentences_data();
    void sentences();
    void queryWords_data();
    void queryWords();
    void spellingSlips_data();
    void spellingSlips();
    void everyItemIsDescribed();

private:
    // Built once with the test object and shared by every slot; being const, the tests can only
    // query it, so no slot changes what another one sees.
    const EffectSearch m_search;
};

void TestSearch::firstHit_data()
{
    // Each row names the query and the expected first hit: its category selector, the item's index
    // within that category, and the kind of match.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<MatchKind>("kind");
    QTest::newRow("whole name") << "QQ菜单"
                                << "Combo4" << 17 << MatchKind::Name;
    QTest::newRow("part of a name, middle") << "跑马灯"
                                            << "Combo2" << 11 << MatchKind::Name;
    // Matching of Latin letters ignores case, so "WINDOWS" must still reach Combo4:18 by name.
    QTest::newRow("Latin letters in any case") << "WINDOWS"
                                               << "Combo4" << 18 << MatchKind::Name;
    QTest::newRow("spaces around do not count") << "  lights out "
                                                << "Combo7" << 20 << MatchKind::Name;
    // QQ菜单 (at 2, 4 characters) before 普通下拉菜单 (at 4) and 滚动菜单特效 (at 2, 6 characters).
    QTest::newRow("earlier, then shorter") << "菜单"
                                           << "Combo4" << 17 << MatchKind::Name;
    // "cool" may also turn up in pinyin or code, but a Name hit must come before them.
    QTest::newRow("name beats pinyin and code") << "cool"
                                                << "Combo3" << 2 << MatchKind::Name;
    QTest::newRow("pinyin initials") << "qqcd"
                                     << "Combo4" << 17 << MatchKind::Pinyin;
    QTest::newRow("pinyin syllables") << "shubiao"
                                      << "cb1" << 8 << MatchKind::Pinyin;
    // 水波文字 (at 0, 4 characters) comes before 鼠标右键弹出收藏夹 (at 0, 9 characters).
    QTest::newRow("pinyin initials, shorter first") << "sb"
                                                    << "Combo3" << 22 << MatchKind::Pinyin;
    // Whole syllable "shu" followed by the bare initial "b" still counts as a Pinyin match.
    QTest::newRow("syllable, then initial") << "shub"
                                            << "cb1" << 8 << MatchKind::Pinyin;
    // "zh" stands as one initial, so these six letters are four initials, one per character.
    QTest::newRow("two-letter initial") << "zhrzhj"
                                        << "Combo7" << 12 << MatchKind::Pinyin; // 整人专家
    QTest::newRow("pinyin with a space") << "wan nian"
                                         << "Combo6" << 11 << MatchKind::Pinyin;
    QTest::newRow("pinyin in capitals") << "WNL"
                                        << "Combo6" << 11 << MatchKind::Pinyin;
    QTest::newRow("digits in pinyin") << "21dian"
                                      << "Combo7" << 16 << MatchKind::Pinyin;
    // The final "c" begins the last syllable without finishing it, and the hit must still count.
    QTest::newRow("last syllable typed in part") << "tupianc"
                                                 << "Combo5" << 13 << MatchKind::Pinyin; // 图片层释
}

void TestSearch::firstHit()
{
    QFETCH(QString, query);
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(MatchKind, kind);
    // find takes a std::string; toStdString gives UTF-8, so the Chinese queries arrive as UTF-8
    // bytes.
    const auto hits = m_search.find(query.toStdString());
    QVERIFY(!hits.empty());
    QCOMPARE(qs(hits[0].category->selector), selector);
    QCOMPARE(hits[0].item->index, index);
    QCOMPARE(hits[0].kind, kind);
    // Only Code hits carry a line of code; a name or pinyin hit must leave it empty.
    QVERIFY(hits[0].codeLine.empty());
}

void TestSearch::codeHit_data()
{
    // Words that every kind of effect text keeps, whoever writes it.
    QTest::addColumn<QString>("query");
    // Each row is only a query; the test checks every Code hit it yields.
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
    // Counts Code hits only; other kinds are skipped because they have no code line to check.
    int code = 0;
    for (const SearchHit &hit : hits) {
        if (hit.kind != MatchKind::Code)
            continue;
        ++code;
        // Looks the effect up again by selector and index and dereferences its codeText, so every
        // Code hit must point at an item that has code.
        const QString text = qs(*selectEffect(hit.category->selector, hit.item->index).codeText);
        QVERIFY(text.toLower().contains(lower));
        // The line given is the first that holds the word, and its number is right.
        const QStringList lines = crlfLines(text);
        QVERIFY(hit.lineNumber >= 1 && hit.lineNumber <= lines.size());
        QCOMPARE(lines[hit.lineNumber - 1].trimmed(), qs(hit.codeLine));
        QVERIFY(qs(hit.codeLine).toLower().contains(lower));
        // No line before the reported one may hold the word, which proves the hit names the first
        // such line.
        for (int i = 0; i + 1 < hit.lineNumber; ++i)
            QVERIFY(!lines[i].toLower().contains(lower));
    }
    // Requires more than ten Code hits, so the word really spreads over many effects; on failure
    // QVERIFY2 prints the count.
    QVERIFY2(code > 10, qPrintable(QString::number(code)));
}

void TestSearch::nothingFound_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("empty") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("no such word") << "qqqzzzxxjj";
    QTest::newRow("no such name") << "鲸鱼潜水艇";
}

void TestSearch::nothingFound()
{
    QFETCH(QString, query);
    // Not even a Code hit or a loose match may come back.
    QCOMPARE(m_search.find(query.toStdString()).size(), std::size_t(0));
}

void TestSearch::hitsComeBestFirstAndOnce()
{
    // The catalog is pinned at 135 items; adding or removing an effect fails here first, a signal
    // that the indices in these tables need checking.
    QCOMPARE(m_search.itemCount(), std::size_t(135));
    // "sb" finds every name with 鼠标 in it, by pinyin, and cursor effects follow the one
    // shorter name that starts with those initials.
    const auto hits = m_search.find("sb");
    // Names of the hits collected in a set: equal sizes mean no name came back twice.
    std::set<std::string_view> names;
    for (const SearchHit &hit : hits)
        names.insert(hit.item->name);
    QCOMPARE(names.size(), hits.size());
    for (const auto &category : EffectCatalog::instance().categories())
        for (const auto &item : category.items)
            if (item.name.find("鼠标") != std::string_view::npos)
                QVERIFY2(names.contains(item.name), item.name.data());
    // Hits 1 to 3 must all be from cb1; hit 0 is the shorter name, which firstHit expects to be
    // Combo3:22.
    for (std::size_t i = 1; i < 4; ++i)
        QCOMPARE(qs(hits[i].category->selector), QStringLiteral("cb1"));

    // A query found in names, keywords, descriptions, pinyin and code ("<" makes it code):
    // the kinds come in order, each item once.
    const auto mixed = m_search.find("图<");
    // "<" pushes the query to code; an empty result is allowed, but if anything is found it must
    // start with a Code hit.
    QVERIFY(mixed.empty() || mixed.front().kind == MatchKind::Code);
    // "ti" reaches both keywords and pinyin, so the sort check below spans more than one kind.
    const auto kinds = m_search.find("ti");
    std::set<MatchKind> seen;
    for (const SearchHit &hit : kinds)
        seen.insert(hit.kind);
    QVERIFY(seen.contains(MatchKind::Keyword) && seen.contains(MatchKind::Pinyin));
    // Compares the enum values with <, so it holds only if MatchKind lists its enumerators in the
    // order the hits are meant to come.
    QVERIFY(std::is_sorted(kinds.begin(), kinds.end(),
                           [](const SearchHit &a, const SearchHit &b) { return a.kind < b.kind; }));
}

namespace {

// Takes at most count hits from the front, writes each as "selector:index" and sorts them as
// strings; hits cb1:8 then Combo6:11 with count 2 give "Combo6:11 cb1:8".
QString itemsOf(const std::vector<SearchHit> &hits, std::size_t count)
{
    QStringList items;
    for (std::size_t i = 0; i < std::min(count, hits.size()); ++i)
        items << qs(hits[i].category->selector) + QLatin1Char(':') + QString::number(hits[i].item->index);
    items.sort();
    return items.join(QLatin1Char(' '));
}

} // namespace

void TestSearch::byMeaning_data()
{
    // The items a person means by the query, which must come first (in any order among
    // themselves), and the kind of the first hit.
    QTest::addColumn<QString>("query");
    // Wanted items are written in itemsOf's order, so they must be sorted as strings, not by
    // number.
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<MatchKind>("kind");
    const QString games = QStringLiteral("Combo7:13 Combo7:14 Combo7:15 Combo7:16 Combo7:17 Combo7:18 Combo7:19 Combo7:20");
    // String sorting puts "Combo6:10" and "Combo6:12" before "Combo6:2", which is why the clocks
    // are listed this way.
    const QString clocks = QStringLiteral("Combo6:10 Combo6:12 Combo6:2 Combo6:3 Combo6:6 Combo6:7");
    QTest::newRow("日历 finds 万年历") << "日历" << "Combo6:11" << MatchKind::Keyword;
    QTest::newRow("calendar") << "Calendar" << "Combo6:11" << MatchKind::Keyword;
    QTest::newRow("rili, the pinyin of 日历") << "rili" << "Combo6:11" << MatchKind::Pinyin;
    QTest::newRow("游戏: every game") << "游戏" << games << MatchKind::Keyword;
    QTest::newRow("youxi") << "youxi" << games << MatchKind::Pinyin;
    QTest::newRow("game") << "game" << games << MatchKind::Keyword;
    // 时钟 occurs in a name, so the first hit is Name, though "clock" reaches the same items only by
    // Keyword.
    QTest::newRow("时钟: every clock") << "时钟" << clocks << MatchKind::Name;
    QTest::newRow("clock") << "clock" << clocks << MatchKind::Keyword;
    QTest::newRow("shizhong") << "shizhong" << clocks << MatchKind::Pinyin;
    QTest::newRow("雪") << "雪" << "Combo5:0" << MatchKind::Name;
    QTest::newRow("snow") << "snow" << "Combo5:0" << MatchKind::Keyword;
    QTest::newRow("弹窗") << "弹窗" << "Combo2:0 Combo2:14" << MatchKind::Keyword;
    QTest::newRow("popup") << "popup" << "Combo2:0 Combo2:14" << MatchKind::Keyword;
    QTest::newRow("倒计时") << "倒计时" << "Combo6:5" << MatchKind::Name;
    QTest::newRow("countdown") << "countdown" << "Combo6:5" << MatchKind::Keyword;
    QTest::newRow("拖动: text and picture") << "拖动" << "Combo3:6 Combo5:1" << MatchKind::Name;
    QTest::newRow("drag") << "drag" << "Combo3:6 Combo5:1" << MatchKind::Keyword;
    QTest::newRow("音乐") << "音乐" << "Combo5:6" << MatchKind::Name;
    QTest::newRow("music") << "music" << "Combo5:6" << MatchKind::Keyword;
    QTest::newRow("密码") << "密码" << "Combo7:6" << MatchKind::Name;
    QTest::newRow("password") << "password" << "Combo7:6" << MatchKind::Keyword;
    QTest::newRow("右键 menus by name first") << "右键" << "Combo4:11 cb1:10 cb1:8 cb1:9" << MatchKind::Name;
    QTest::newRow("跑马灯") << "跑马灯" << "Combo2:11 Combo2:12" << MatchKind::Name;
    QTest::newRow("marquee") << "marquee" << "Combo2:11 Combo2:12 Combo3:18 Combo3:19" << MatchKind::Keyword;
    QTest::newRow("描述: 打字机") << "打字机" << "Combo3:0" << MatchKind::Keyword;
    // 翻月份 occurs only in a description, so Description is the best kind found for it.
    QTest::newRow("a word of a description") << "翻月份" << "Combo6:11" << MatchKind::Description;
}

void TestSearch::byMeaning()
{
    QFETCH(QString, query);
    QFETCH(QString, wanted);
    QFETCH(MatchKind, kind);
    const auto hits = m_search.find(query.toStdString());
    // One more than the number of spaces: the number of wanted items, eight for games.
    const std::size_t count = std::size_t(wanted.count(QLatin1Char(' ')) + 1);
    QCOMPARE(itemsOf(hits, count), wanted);
    QCOMPARE(hits.front().kind, kind);
    // The part that matched lies inside the text it is said to be in.
    for (const SearchHit &hit : hits)
        QVERIFY(hit.matchAt + hit.matchLength <= hit.matchedText.size());
    // Found once each, and never for a word that only a long line of some page holds.
    std::set<const EffectItem *> items;
    for (const SearchHit &hit : hits) {
        // insert returns false in .second when the item was already seen, so a duplicate fails
        // here.
        QVERIFY(items.insert(hit.item).second);
        QVERIFY(hit.kind != MatchKind::Code);
    }
}

void TestSearch::codeOnlyWhenAskedOrNothingElse()
{
    // 日历 is a word of a page of links too (层释菜单); that is no reason to offer it.
    for (const char *word : {"日历", "雪", "游戏", "倒计时", "拖动", "时钟"})
        for (const SearchHit &hit : m_search.find(word))
            QVERIFY2(hit.kind != MatchKind::Code, word);
    // A query in code's terms reaches the code beside the better hits.
    const auto camel = m_search.find("setInterval");
    // A camel-case identifier reads as code, so a Code hit leads the list.
    QVERIFY(!camel.empty() && camel.front().kind == MatchKind::Code);
    const auto tag = m_search.find("<table");
    QVERIFY(!tag.empty() && tag.front().kind == MatchKind::Code);
    // Words that no item holds together: the code that holds them as typed comes first.
    const auto together = m_search.find("相册");
    QVERIFY(!together.empty() && together.front().kind == MatchKind::Code);
    // A plain word nothing else holds still finds the code, with the word marked in its line.
    const auto plain = m_search.find("innerhtml");
    QVERIFY(!plain.empty());
    for (const SearchHit &hit : plain) {
        // Every hit must be Code, and the span at matchAt of length matchLength, lowercased, must
        // be the word itself, so case is ignored when matching but the span is exact.
        QCOMPARE(hit.kind, MatchKind::Code);
        QCOMPARE(qs(hit.matchedText.substr(hit.matchAt, hit.matchLength)).toLower(), QStringLiteral("innerhtml"));
    }
}

void TestSearch::nearestForAQueryOneLetterOff_data()
{
    // offered is the item expected as the first suggestion, or empty when none may be offered.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("offered");
    QTest::newRow("a missing letter") << "shubao" << "cb1:0";        // shubiao
    QTest::newRow("a wrong letter") << "shubiso" << "cb1:0";         // shubiao
    QTest::newRow("two letters off: nothing") << "shxbxo" << "";
    QTest::newRow("an extra letter") << "wannianlii" << "Combo6:11"; // wannianli
    QTest::newRow("a wrong letter in a keyword's pinyin") << "youxu" << "Combo7:13"; // youxi
    QTest::newRow("a wrong letter in an English word") << "gane" << "Combo7:13";
    // Two letters are too few to guess from, so nothing is offered.
    QTest::newRow("too short to guess") << "vv" << "";
    QTest::newRow("two letters swapped in pinyin") << "shubaio" << "cb1:0"; // shubiao
    QTest::newRow("two letters swapped, long word") << "paomadneg" << "Combo2:11"; // paomadeng
    QTest::newRow("two letters swapped in English") << "snwo" << "Combo5:0";
    QTest::newRow("swapped at the end") << "shizhogn" << "Combo6:3";
    QTest::newRow("a doubled letter in English") << "typewritter" << "Combo3:0";
    // z for zh is a sound people mix up, nearer than 适用 (shiyong) one letter off.
    QTest::newRow("zh typed as z: the clocks") << "shizong" << "Combo6:3";
    QTest::newRow("a slip in each of two words") << "snwo bakcground" << "Combo5:0";
}

void TestSearch::nearestForAQueryOneLetterOff()
{
    QFETCH(QString, query);
    QFETCH(QString, offered);
    // Each query finds nothing by find, so nearest is the only way it can be answered; suggestions
    // are capped at five.
    QVERIFY(m_search.find(query.toStdString()).empty());
    const auto near = m_search.nearest(query.toStdString());
    QVERIFY(near.size() <= 5);
    if (offered.isEmpty()) {
        QVERIFY(near.empty());
        return;
    }
    QVERIFY(!near.empty());
    // Only the first suggestion is compared.
    QCOMPARE(itemsOf(near, 1), offered);
}

void TestSearch::sentences_data()
{
    // A sentence or a few words, as a newcomer types them: the items that must come first (in
    // any order among themselves).
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("wanted");
    const QString clocks = QStringLiteral("Combo6:10 Combo6:12 Combo6:2 Combo6:3 Combo6:6 Combo6:7");
    QTest::newRow("网页背景下雪") << "网页背景下雪" << "Combo5:0";
    QTest::newRow("网页上下雪: a keyword never cuts a word") << "网页上下雪" << "Combo5:0";
    QTest::newRow("跟着鼠标走的文字") << "跟着鼠标走的文字" << "cb1:6";
    QTest::newRow("鼠标跟随的星星") << "鼠标跟随的星星" << "cb1:7";
    QTest::newRow("滚动公告") << "滚动公告" << "Combo2:1";
    QTest::newRow("禁止右键") << "禁止右键" << "cb1:10 cb1:9";
    QTest::newRow("跑马灯文字: a keyword joins ICU's pieces") << "跑马灯文字" << "Combo2:11 Combo3:19";
    QTest::newRow("text follows mouse: an English ending") << "text follows mouse" << "cb1:6";
    QTest::newRow("disable right click") << "disable right click" << "cb1:9";
    QTest::newRow("right click menu") << "right click menu" << "Combo4:11 cb1:8";
    QTest::newRow("the snow on the background") << "the snow on the background" << "Combo5:0";
    QTest::newRow("digital clock") << "digital clock" << "Combo6:3";
    QTest::newRow("pinyin and Chinese") << "shubiao 右键" << "cb1:10 cb1:8 cb1:9";
    QTest::newRow("a slip beside a word found") << "snwo 背景" << "Combo5:0";
    QTest::newRow("tone marks") << "shízhōng" << clocks;
    QTest::newRow("tone marks, capitals and a space") << "Shí Zhōng" << clocks;
    QTest::newRow("tone marks, 雪花") << "xuěhuā" << "Combo5:0";
    QTest::newRow("full-width letters") << "ｓｎｏｗ" << "Combo5:0";
}

void TestSearch::sentences()
{
    QFETCH(QString, query);
    QFETCH(QString, wanted);
    const auto hits = m_search.find(query.toStdString());
    QVERIFY(!hits.empty());
    const std::size_t count = std::size_t(wanted.count(QLatin1Char(' ')) + 1);
    QCOMPARE(itemsOf(hits, count), wanted);
    // The first hit must match every word of the query.
    QVERIFY(hits.front().matchesEveryWord());
    // Every word first, then most words: the number matched never grows down the list.
    for (std::size_t i = 1; i < hits.size(); ++i)
        QVERIFY(std::popcount(hits[i].matchedWords) <= std::popcount(hits[i - 1].matchedWords));
    std::set<const EffectItem *> items;
    for (const SearchHit &hit : hits) {
        QVERIFY(items.insert(hit.item).second);
        QVERIFY(hit.matchedWords != 0 && hit.matchAt + hit.matchLength <= hit.matchedText.size());
        // wordCount must equal the number of words words() reads from the same query.
        QCOMPARE(hit.wordCount, int(m_search.words(query.toStdString()).size()));
    }
}

void TestSearch::queryWords_data()
{
    QTest::addColumn<QString>("query");
    // Expected words as words() returns them, joined by single spaces, with fillers such as 的 left
    // out.
    QTest::addColumn<QString>("words");
    QTest::newRow("fillers left out") << "跟着鼠标走的文字" << "跟着 鼠标 走 文字";
    QTest::newRow("网页 and 特效 say nothing here") << "网页背景下雪特效" << "背景 下雪";
    QTest::newRow("English fillers") << "the text on a page" << "text";
    // When every word is a filler, it is kept rather than leaving the query empty.
    QTest::newRow("only fillers: kept") << "网页" << "网页";
    QTest::newRow("Latin and Chinese apart") << "QQ菜单" << "qq 菜单";
    QTest::newRow("Chinese punctuation parts words") << "下雪，背景" << "下雪 背景";
    QTest::newRow("tone marks and ü") << "Shízhōng lǜsè" << "shizhong lvse";
    // A repeated word is kept once.
    QTest::newRow("a word once") << "snow snow" << "snow";
    // A query in code's terms is kept whole, punctuation and all.
    QTest::newRow("code as it stands") << "document.write(" << "document.write(";
}

void TestSearch::queryWords()
{
    QFETCH(QString, query);
    QFETCH(QString, words);
    QStringList read;
    for (const std::string &word : m_search.words(query.toStdString()))
        read << qs(word);
    QCOMPARE(read.join(QLatin1Char(' ')), words);
}

void TestSearch::spellingSlips_data()
{
    // The one rule of tolerance: a slip of one letter, graded so the nearest comes first.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");
    // -1 means beyond tolerance; the rows show zh for z and ng for n costing 1, any other single
    // slip 2, and more than one slip -1.
    QTest::addColumn<int>("distance");
    QTest::newRow("the same") << "snow" << "snow" << 0;
    QTest::newRow("zh as z") << "shizong" << "shizhong" << 1;
    QTest::newRow("ng as n") << "paomaden" << "paomadeng" << 1;
    // An extra h costs 2 here; only the zh/z confusion is graded at 1.
    QTest::newRow("an h too many") << "shhu" << "shu" << 2;
    QTest::newRow("swapped") << "snwo" << "snow" << 2;
    QTest::newRow("wrong") << "snaw" << "snow" << 2;
    QTest::newRow("missing") << "sow" << "snow" << 2;
    QTest::newRow("extra") << "snoww" << "snow" << 2;
    // Two swaps are two slips, so the pair falls outside tolerance.
    QTest::newRow("two slips") << "nsow" << "snwo" << -1;
    QTest::newRow("two swapped apart") << "wnos" << "snow" << -1;
    QTest::newRow("two letters missing") << "sw" << "snow" << -1;
}

void TestSearch::spellingSlips()
{
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QFETCH(int, distance);
    // Checked in both directions, so the grading must not depend on which string is typed.
    QCOMPARE(editDistance(typed.toStdString(), word.toStdString()), distance);
    QCOMPARE(editDistance(word.toStdString(), typed.toStdString()), distance);
}

void TestSearch::everyItemIsDescribed()
{
    // A set of every description seen, so a repeated one fails the insert below.
    std::set<std::string_view> descriptions;
    for (const auto &category : EffectCatalog::instance().categories()) {
        for (const auto &item : category.items) {
            const std::string_view d = m_search.description(item);
            QVERIFY2(!d.empty(), item.name.data());
            QVERIFY2(descriptions.insert(d).second, d.data()); // each says something of its own
            // Each description is a single line.
            QVERIFY(d.find('\n') == std::string_view::npos);
        }
    }
}

// Generates main without creating a QApplication, so these tests run without a GUI or event loop.
QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
