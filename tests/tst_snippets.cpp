// Every effect text as compiled into the program: its line ends, characters, opening
// lines and sizes, and the figures of the whole catalogue once every category is written.

#include "catalog/effect_catalog.h"
#include "desktop/gbk.h"
#include "support/test_util.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

using namespace vantrel;

namespace {

// Categories whose texts are all written. The catalogue-wide figures are checked per
// category for these, and as a whole once all seven are here.
const QStringList CompleteCategories = {"cb1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7"};

// The one-step placement comments that wholeCatalogue counts across every text. InstructionCounts
// follows this order index for index, and the two lists are compared as wholes.
const QStringList Instructions = {
    "<!--将下面代码粘贴到网页Html的<body></body>之间-->",       "<!--请把下面代码加入到网页Html的<Body></body>之间-->",
    "<!--把下列代码加入到网页Html的<body></body>之间-->",       "<!--将下面代码加入到网页Html的<body></body>之间-->",
    "<!--将以下代码加入到HEML的<body></body>之间适当的位置-->", "<!--请把下面代码加入到网页Html的<body></body>之间-->",
    "<!--将下面代码粘贴到网页Html的<head></head>之间-->",       "<!--请把下面代码加入到网页Html的<head></head>之间-->",
};
// Entry k is the expected number of lines equal to Instructions[k] across the catalogue. A comment
// broken over two lines, which wholeCatalogue joins back, also counts here.
const QList<int> InstructionCounts = {33, 18, 5, 4, 2, 1, 4, 4};

// The opening comments of multi-step effects. They count only as whole lines, so a header with
// other text on the same line is not counted.
const QStringList Headers = {"<!--此特效有两步需要操作-->", "<!--此特效有2步需要操作-->", "<!--此特效有3步需要操作-->",
                              "<!--此特效有三步需要操作-->", "<!--此特效有两步需要修改-->"};
// Entry k is the expected count of Headers[k]. QCOMPARE checks the whole list, so the order must
// stay that of Headers.
const QList<int> HeaderCounts = {9, 3, 4, 1, 1};

// The step comments. text() gathers every line equal to one of these, to a header or to an
// instruction, and requires the result to be exactly what the plan names.
const QStringList Steps = {
    "<!--第一步：将下面代码加入到网页Html的<head></head>之间-->",
    "<!--第一步：将下面代码粘贴到网页Html的<head></head>之间-->",
    "<!--第一步：将以下代码加入到网页HEML的<body></body>之间-->",
    "<!--第一步：把网页Html中的<body>改为：-->",
    "<!--第一步：把网页Html中的<body>改为-->",
    "<!--第一步：把网页Html中的<body>改为：(这里网页背景默认黑色,这样效果比较好)-->",
    "<!--第二步:把下列代码加入到网页Html的<body></body>之间-->",
    "<!--第二步：将下面代码粘贴到网页Html的<body></body>之间-->",
    "<!--第二步：将下面代码加入到网页Html的<body></body>之间-->",
    "<!--第二步:把下列代码加入<body></body>之间-->",
    "<!--第2步：将以下代码加入到HEML的<body></body>之间适当的位置-->",
    "<!--第二步：把网页Html中的<body>改为：-->",
    "<!--第二步：将你Html文件的<body>改为如下：-->",
    "<!--第三步：把网页Html中的<body>改为：-->",
    "<!--第3步:把下列代码加入到网页Html的<body></body>之间(第2步后)。-->",
};
// Entry k is the expected count of Steps[k] over all texts.
const QList<int> StepCounts = {9, 5, 1, 1, 1, 1, 8, 7, 1, 1, 1, 1, 1, 4, 1};

// Per category: texts with a tab, with a space at a line end, with "Vantrel", with the
// site address, with the mail address.
const std::map<QString, std::array<int, 5>> Quotas = {
    {"cb1", {2, 7, 4, 1, 0}},      {"Combo2", {2, 12, 9, 6, 0}}, {"Combo3", {3, 14, 12, 4, 1}},
    {"Combo4", {5, 16, 10, 6, 1}}, {"Combo5", {3, 9, 5, 1, 0}},  {"Combo6", {2, 8, 5, 1, 0}},
    {"Combo7", {2, 16, 10, 4, 2}},
};

// APIs of one old browser that current browsers do not have.
const QStringList OldApis = {"document.all", "window.external", "ActiveXObject",   "document.layers",
                              "attachEvent",  "showModalDialog", "createPopup",     "<bgsound",
                              "<marquee",     "window.event",    "event.srcElement"};
// IE's filter: and behavior: properties; scroll-behavior and backdrop-filter are standard.
const QRegularExpression OldCss(QStringLiteral("(?<![-\\w])(filter|behavior)\\s*:"),
                                 QRegularExpression::CaseInsensitiveOption);

// One planned text: its object from snippet_plan.json and the text the catalogue returns for it,
// which is empty while unwritten.
struct Entry {
    QJsonObject plan;
    QString text;
    // The selector and index joined by a space; for example, selector "Combo2" and index 7 give
    // "Combo2 7". The expected lists in wholeCatalogue use this form.
    QString key() const
    {
        return plan["selector"].toString() + QLatin1Char(' ') + QString::number(plan["index"].toInt());
    }
};

// Reads the plan as a JSON array and asks the catalogue for each object's store, array and
// optional element. An unreadable plan ends the whole run through qFatal rather than failing one
// test. The entries keep the plan's order, which text_data uses as row numbers.
QList<Entry> loadEntries()
{
    QFile f(QStringLiteral(VANTREL_SOURCE_DIR "/tests/snippet_plan.json"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the text plan %s", qPrintable(f.fileName()));
    QList<Entry> out;
    const auto &catalog = EffectCatalog::instance();
    for (const auto v : QJsonDocument::fromJson(f.readAll()).array()) {
        const QJsonObject o = v.toObject();
        const std::string store = o["store"].toString().toStdString(), array = o["array"].toString().toStdString();
        // A JSON null "element" becomes std::nullopt, so the whole array is addressed; any other
        // value is read as an int.
        const std::optional<int> element =
            o["element"].isNull() ? std::nullopt : std::optional<int>(o["element"].toInt());
        out.push_back({o, qs(catalog.text(store, array, element))});
    }
    return out;
}

// A pattern ending in '*' is a case-insensitive prefix, so "<script*" matches "<SCRIPT src=x>".
// Any other pattern must equal the line exactly, case included.
bool lineMatches(const QString &line, const QString &pattern)
{
    if (pattern.endsWith(QLatin1Char('*')))
        return line.startsWith(pattern.chopped(1), Qt::CaseInsensitive);
    return line == pattern;
}

// GB2312 characters are the GBK pairs whose both bytes lie in A1..FE (lead byte below F8).
int charactersOutsideGb2312(const QString &text)
{
    // ASCII is skipped. Each other character is encoded on its own and counted when its byte pair
    // lies outside A1..F7 / A1..FE.
    int n = 0;
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            continue;
        const auto bytes = encodeGbk(QString(ch));
        // A character that does not encode, or that gives other than two bytes, returns -1 at once
        // and drops the count made so far.
        if (!bytes || bytes->size() != 2)
            return -1;
        const auto lead = quint8(bytes->at(0)), trail = quint8(bytes->at(1));
        if (!(lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE))
            ++n;
    }
    return n;
}

// Only a plain space at the end of a line counts, not a tab. Lines are split by crlfLines.
bool hasTrailingSpace(const QString &text)
{
    for (const QString &l : crlfLines(text))
        if (l.endsWith(QLatin1Char(' ')))
            return true;
    return false;
}

// The length in UTF-16 units of the longest line given by crlfLines, or 0 when there are no lines.
int longestLine(const QString &text)
{
    int n = 0;
    for (const QString &l : crlfLines(text))
        n = std::max(n, int(l.size()));
    return n;
}

} // namespace

// text runs once per planned entry; the other slots check across all entries. initTestCase fills
// entries before any of them runs.
class TestSnippets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void text_data();
    void text();
    void noTwoTextsAreEqual();
    void completeCategoriesMeetTheirQuotas();
    void wholeCatalogue();

private:
    // Shared by every slot. Rows from text_data are indexes into it, so it must not be reordered
    // after initTestCase.
    QList<Entry> entries;
};

void TestSnippets::initTestCase()
{
    entries = loadEntries();
    // A plan with a different count fails initTestCase, and QtTest then runs none of the other
    // slots.
    QCOMPARE(entries.size(), 132);
}

void TestSnippets::text_data()
{
    // A row carries only an index into entries. Its name is the key followed by the plan's name.
    QTest::addColumn<int>("row");
    for (int i = 0; i < entries.size(); ++i)
        QTest::newRow(qPrintable(entries[i].key() + QLatin1Char(' ') + entries[i].plan["name"].toString())) << i;
}

void TestSnippets::text()
{
    QFETCH(int, row);
    const Entry &e = entries[row];
    const QJsonObject &p = e.plan;
    const QString &t = e.text;
    // An empty text fails in a complete category and is skipped elsewhere. With all seven
    // categories listed, every empty text fails.
    if (t.isEmpty()) {
        if (CompleteCategories.contains(p["selector"].toString()))
            QFAIL("the text is missing");
        QSKIP("not written yet");
    }

    // Line ends: CR LF only, the last line terminated.
    QVERIFY(t.endsWith(QStringLiteral("\r\n")));
    // Each CR must begin a CR LF and each LF must end one. For example, "a\r\nb\nc\r\n" holds two
    // pairs but three LFs, so it fails.
    QCOMPARE(t.count(QLatin1Char('\r')), t.count(QStringLiteral("\r\n")));
    QCOMPARE(t.count(QLatin1Char('\n')), t.count(QStringLiteral("\r\n")));
    // Rejects C0 controls other than tab, CR and LF, and also DEL. The message gives the code as
    // four hex digits.
    for (const QChar ch : t)
        QVERIFY2(
            !(ch.unicode() < 0x20 && ch != QLatin1Char('\t') && ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) &&
                ch.unicode() != 0x7F,
            qPrintable(QStringLiteral("control character U+%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'))));

    // Through GBK and back unchanged, with the expected characters beyond GB2312.
    const auto gbk = encodeGbk(t);
    // encodeGbk gives no value when a character has no GBK form. The round trip then requires
    // decoding to restore the text exactly.
    QVERIFY2(gbk, "a character that GBK does not hold");
    QCOMPARE(decodeGbk(*gbk), t);
    // An absent "nonGb2312" means 0.
    QCOMPARE(charactersOutsideGb2312(t), p["nonGb2312"].toInt(0));

    // Opening lines and step comments as planned, and no instruction where none belongs.
    const QStringList lines = crlfLines(t);
    // Each planned opening line is matched against the text's line at the same position, so they
    // must be its first lines, in order.
    const QJsonArray opening = p["lines"].toArray();
    for (int i = 0; i < opening.size(); ++i) {
        QVERIFY2(i < lines.size(), "too few lines");
        QVERIFY2(lineMatches(lines[i], opening[i].toString()),
                 qPrintable(QStringLiteral("line %1 is \"%2\"").arg(i + 1).arg(lines[i])));
    }
    // Each step is searched from just after the previous one. The steps must therefore keep the
    // planned order, with any lines allowed between them.
    int from = 0;
    QStringList expectedComments;
    for (const auto s : p["steps"].toArray()) {
        const int at = lines.indexOf(s.toString(), from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("step comment missing or out of order: ") + s.toString()));
        from = at + 1;
        expectedComments << s.toString();
    }
    // Opening lines that are themselves known comments are expected as well.
    for (const auto l : opening)
        if (Instructions.contains(l.toString()) || Headers.contains(l.toString()) || Steps.contains(l.toString()))
            expectedComments << l.toString();
    QStringList found;
    // Every known comment line in the text is gathered, repeats included. Both lists are sorted,
    // so only their contents count: an extra or a repeated comment fails.
    for (const QString &l : lines)
        if (Instructions.contains(l) || Headers.contains(l) || Steps.contains(l))
            found << l;
    expectedComments.sort();
    found.sort();
    QCOMPARE(found, expectedComments);

    // Shape-specific endings and declarations.
    const QString shape = p["shape"].toString();
    // For shape "P", the last non-blank line, trimmed and lower-cased, must end in </body> or in
    // </body></html>.
    if (shape == QLatin1String("P")) {
        QString last;
        for (const QString &l : lines)
            if (!l.trimmed().isEmpty())
                last = l.trimmed().toLower();
        QVERIFY2(last.endsWith(QLatin1String("</body>")) || last.endsWith(QLatin1String("</body></html>")),
                 qPrintable(last));
    }
    const QString firstCode = lines.value(lines.indexOf(QRegularExpression(QStringLiteral("\\S"))));
    QVERIFY(!firstCode.startsWith(QLatin1String("<html"), Qt::CaseInsensitive));
    // Shape "C" must contain a script tag somewhere.
    if (shape == QLatin1String("C"))
        QVERIFY(t.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    if (p["declaresCharset"].toBool())
        QVERIFY(t.contains(QLatin1String("charset=gb2312"), Qt::CaseInsensitive));
    // A demo shows code in at least two textareas, with the angle brackets escaped.
    if (p["demo"].toBool()) {
        QVERIFY(t.count(QLatin1String("<textarea"), Qt::CaseInsensitive) >= 2);
        QVERIFY(t.contains(QLatin1String("&lt;")) && t.contains(QLatin1String("&gt;")));
    }

    // Sizes.
    if (p.contains("chars"))
        QCOMPARE(int(t.size()), p["chars"].toInt());
    else
        QVERIFY2(t.size() > 100 && t.size() < 7000, qPrintable(QString::number(t.size())));
    // Each figure is checked only when the plan gives it. lineCount counts crlfLines' lines and
    // gbkBytes counts the encoded bytes. Without "chars", the size must lie strictly between 100
    // and 7000.
    if (p.contains("lineCount"))
        QCOMPARE(int(lines.size()), p["lineCount"].toInt());
    if (p.contains("gbkBytes"))
        QCOMPARE(int(gbk->size()), p["gbkBytes"].toInt());
    if (p.contains("longestLine"))
        QCOMPARE(longestLine(t), p["longestLine"].toInt());
    // 578 is the catalogue-wide longest line that wholeCatalogue expects, so no text may go beyond
    // it.
    QVERIFY(longestLine(t) <= 578);

    // Current browsers only.
    for (const QString &api : OldApis)
        QVERIFY2(!t.contains(api, Qt::CaseInsensitive), qPrintable(api));
    // The lookbehind rejects a hyphen or word character before the name. So "backdrop-filter:" and
    // "scroll-behavior:" pass, while "filter:" fails. The message shows the first match.
    QVERIFY2(!t.contains(OldCss), qPrintable(OldCss.match(t).captured()));
}

// Keyed by text, emplace refuses a repeat, and it->second then names the first entry with that
// text. Empty texts are skipped so that unwritten entries do not clash.
void TestSnippets::noTwoTextsAreEqual()
{
    std::map<QString, QString> seen;
    for (const Entry &e : entries) {
        if (e.text.isEmpty())
            continue;
        const auto [it, fresh] = seen.emplace(e.text, e.key());
        QVERIFY2(fresh, qPrintable(e.key() + QStringLiteral(" equals ") + it->second));
    }
}

// For each complete category, counts the texts with each feature in the order Quotas uses, leaving
// out entries planned as "given". A feature counts once per text, however often it appears.
// Quotas.at throws for a category that is missing from Quotas.
void TestSnippets::completeCategoriesMeetTheirQuotas()
{
    if (CompleteCategories.isEmpty())
        QSKIP("no category is complete yet");
    for (const QString &category : CompleteCategories) {
        std::array<int, 5> got{};
        for (const Entry &e : entries) {
            if (e.plan["selector"].toString() != category || e.plan["given"].toBool())
                continue;
            got[0] += e.text.contains(QLatin1Char('\t'));
            got[1] += hasTrailingSpace(e.text);
            got[2] += e.text.contains(QLatin1String("Vantrel"));
            got[3] += e.text.contains(QLatin1String("www.vantrel.example"));
            got[4] += e.text.contains(QLatin1String("studio@vantrel.example"));
        }
        QVERIFY2(got == Quotas.at(category), qPrintable(category));
    }
}

void TestSnippets::wholeCatalogue()
{
    // The seven here are the entries of CompleteCategories.
    if (CompleteCategories.size() < 7)
        QSKIP("the catalogue-wide figures need every category");

    QList<int> instructions(Instructions.size()), headers(Headers.size()), steps(Steps.size());
    int tabs = 0, trailing = 0, vantrel = 0, site = 0, mail = 0, under1100 = 0, outside = 0;
    qsizetype total = 0;
    std::vector<std::pair<qsizetype, QString>> sizes;
    int longest = 0;
    std::set<QString> longestLineHolders;
    // Unlike the quota check, every entry counts here, including "given" entries.
    for (const Entry &e : entries) {
        const QStringList lines = crlfLines(e.text);
        for (int i = 0; i < lines.size(); ++i) {
            // One instruction comment is broken onto a second line after "的".
            const QString joined = i + 1 < lines.size() ? lines[i] + lines[i + 1] : QString();
            if (int k = Instructions.indexOf(lines[i]); k >= 0)
                ++instructions[k];
            else if (int j = Instructions.indexOf(joined); j >= 0 && lines[i].endsWith(QStringLiteral("的")))
                ++instructions[j];
            if (int k = Headers.indexOf(lines[i]); k >= 0)
                ++headers[k];
            if (int k = Steps.indexOf(lines[i]); k >= 0)
                ++steps[k];
        }
        tabs += e.text.contains(QLatin1Char('\t'));
        trailing += hasTrailingSpace(e.text);
        vantrel += e.text.contains(QLatin1String("Vantrel"));
        site += e.text.contains(QLatin1String("www.vantrel.example"));
        mail += e.text.contains(QLatin1String("studio@vantrel.example"));
        // Counts the texts shorter than 1100 characters.
        under1100 += e.text.size() < 1100;
        outside += charactersOutsideGb2312(e.text);
        total += e.text.size();
        sizes.emplace_back(e.text.size(), e.key());
        const int l = longestLine(e.text);
        // A longer line clears the holders, and an equal one adds its entry, so every entry tied
        // at the maximum is kept.
        if (l > longest)
            longestLineHolders.clear();
        if (l >= longest) {
            longest = l;
            longestLineHolders.insert(e.key());
        }
    }
    QCOMPARE(instructions, InstructionCounts);
    QCOMPARE(headers, HeaderCounts);
    QCOMPARE(steps, StepCounts);
    QCOMPARE(tabs, 19);
    QCOMPARE(trailing, 82);
    QCOMPARE(vantrel, 55);
    QCOMPARE(site, 23);
    QCOMPARE(mail, 4);
    QCOMPARE(outside, 2);
    QVERIFY2(under1100 >= 66, qPrintable(QString::number(under1100)));
    // About a quarter of a million characters: within 15 %, room for the notes that tell an author
    // what to copy where and the closes, scoping and samples that make each effect a good guest.
    QVERIFY2(total > 212500 && total < 287500, qPrintable(QString::number(total)));

    // Pairs sort by size, then by key. The smallest must be "Combo2 7" at exactly 100 characters,
    // with the next one larger. Because text() requires more than 100 when no "chars" is planned,
    // that entry passes only through a planned "chars" of 100.
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes.front(), std::make_pair(qsizetype(100), QStringLiteral("Combo2 7")));
    QVERIFY(sizes[1].first > 100);
    // The five largest, in ascending order of size.
    const std::vector<std::pair<qsizetype, QString>> largest(sizes.end() - 5, sizes.end());
    const std::vector<std::pair<qsizetype, QString>> expected = {
        {7536, "Combo4 21"}, {7686, "Combo7 18"}, {8450, "Combo4 26"}, {10106, "Combo5 13"}, {20172, "Combo4 16"}};
    QVERIFY(largest == expected);
    QCOMPARE(longest, 578);
    QCOMPARE(longestLineHolders, (std::set<QString>{"Combo4 26", "Combo5 13"}));
}

QTEST_APPLESS_MAIN(TestSnippets)
#include "tst_snippets.moc"
