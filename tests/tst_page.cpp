// Into my page: the effect's steps placed where a browser reads them, every other byte of the
// author's page kept, and the page given back byte for byte when the effect is taken out.

#include "page/catalogue_effects.h"
#include "page/page_edit.h"
#include "page/page_file.h"
#include "page/page_markup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace vantrel::page;

namespace {

// Folder holding the catalogue texts, built at compile time from the VANTREL_SOURCE_DIR
// definition; every effect(id) lookup reads from here.
const QString DataFolder = QStringLiteral(VANTREL_SOURCE_DIR "/by");

// Looks the id up in the catalogue and stops the whole test run with qFatal when the id is not
// there, so a bad id cannot pass as an empty effect.
Effect effect(const QString &id)
{
    const std::optional<Effect> e = catalogueEffect(id, DataFolder);
    if (!e)
        qFatal("no effect %s", qPrintable(id));
    return *e;
}

// A fixture page with "@H@" and "@B@" where head and body code must go; the page is the text
// without them.
struct Fixture {
    QByteArray page;
    qsizetype head = -1;
    qsizetype body = -1;
};

// Removes the two markers in order, so both offsets are in the final page: "a@H@b@B@c" gives head
// 1, then "ab@B@c" gives body 2, and the page is "abc".
Fixture fixture(QByteArray text)
{
    Fixture f;
    f.head = text.indexOf("@H@");
    text.remove(f.head, 3);
    f.body = text.indexOf("@B@");
    text.remove(f.body, 3);
    f.page = text;
    return f;
}

// Encodes the text as GBK bytes, so a fixture can hold a legacy Chinese page that is not UTF-8.
QByteArray gbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// True only when the file opens, is truncated and every byte is written; a short write counts as
// failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Chinese in text, in an attribute and in a script.
Effect chinese()
{
    // Body-only effect with CRLF line ends and a leading paste note; its script line is what a
    // page whose encoding lacks these characters must refuse.
    return {QStringLiteral("Test-2"), QStringLiteral("编码"),
            QByteArray("<!--将下面代码粘贴到网页Html的<body></body>之间-->\r\n\r\n<p title=\"标题\">中文</p>\r\n"
                       "<script>var vtWord = \"脚本里的字\";</script>\r\n")};
}

// Two stepped effects that change the <body> tag, as the catalogue's are written.
Effect tagEffect(const QString &id, const QByteArray &tag)
{
    // Builds a two-step text like the catalogue's: a step comment, a replacement <body ...> tag,
    // then a body paragraph that holds the id so each effect's block can be told apart.
    return {id, id,
            "<!--此特效有2步需要操作-->\r\n\r\n<!--第一步：把网页Html中的<body>改为：-->\r\n\r\n" + tag +
                "\r\n\r\n\r\n<!--第二步：将下面代码粘贴到网页Html的<body></body>之间-->\r\n<p class=\"vt\">" +
                id.toUtf8() + "</p>\r\n"};
}

// Finds "<body" in a lowercased copy, whose offsets match the original, and returns the original
// bytes from there to the next '>'; a page with no body tag gives an empty array.
QByteArray tagOf(const QByteArray &page)
{
    const qsizetype at = page.toLower().indexOf("<body");
    return at < 0 ? QByteArray() : page.mid(at, page.indexOf('>', at) - at + 1);
}

} // namespace

// QTest runs these slots in declaration order, and each _data slot fills the rows for the test of
// the same name.
class TestPage : public QObject {
    Q_OBJECT

private slots:
    void placesStepsAndGivesThePageBack_data();
    void placesStepsAndGivesThePageBack();
    void everyItemSplitsIntoStepsAndComesOutAgain();
    void bodyTagMergesAndUnmergesInAnyOrder();
    void pageWithoutBodyTagGetsOneAndLosesItAgain();
    void codeShownAfterTheBodyTagGoesRightAfterIt_data();
    void codeShownAfterTheBodyTagGoesRightAfterIt();
    void writesInThePagesEncoding_data();
    void writesInThePagesEncoding();
    void leavesOutCharsetAndTitleThePageHas();
    void samplePageGivesOnlyItsMarkedPart();
    void headTextSendsItsSampleLineToTheBody();
    void editedBlocksAreKeptUnlessConfirmed();
    void updateReplacesTheBlocks();
    void authorMarkerChoosesTheBodyPlace();
    void fileWriteKeepsBackupLinkAndMode();
    void fileFaultsLeaveThePageAlone_data();
    void fileFaultsLeaveThePageAlone();
    void fullDiskLeavesThePageAlone();
    void undoPutsThePreviousBytesBack();
};

void TestPage::placesStepsAndGivesThePageBack_data()
{
    // Each row is a page with "@H@" and "@B@" where the head and body blocks are expected;
    // fixture() strips them.
    QTest::addColumn<QByteArray>("text");
    // 35 bytes a line times 30000 lines is 1,050,000 bytes, which keeps the scan of a page about 1
    // MB in size under test.
    const QByteArray big = QByteArray("<p>Lorem ipsum dolor sit amet.</p>\n").repeated(30000);
    QTest::newRow("modern, LF") << QByteArray(
        "<!DOCTYPE html>\n<html lang=\"zh\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Mine</title>\n@H@</head>\n<body>\n<p>Hi</p>\n@B@</body>\n</html>\n");
    QTest::newRow("CRLF, indented tags") << QByteArray(
        "<html>\r\n  <head>\r\n    <title>x</title>\r\n@H@  </head>\r\n  <body>\r\n    <p>Hi</p>\r\n@B@  "
        "</body>\r\n</html>\r\n");
    // Each fake </head>, <body> or </body> sits in a comment, a script string, a CSS comment, a
    // template or a textarea; the markers sit only before the real tags, so none of the fakes may
    // be taken for a place.
    QTest::newRow("decoys in comment, script, template, textarea, style")
        << QByteArray("<html><head><!-- </head><body> --><script>var s = \"</head><body></body>\";</script>"
                      "<style>/* </head> */ p{}</style>@H@</head><body><template></body></template>"
                      "<textarea></body><!--x--></textarea><p>x</p>@B@</body></html>");
    // The '>' inside the quoted onload and title values must not be read as the end of the BODY
    // tag.
    QTest::newRow("uppercase, attributes holding >") << QByteArray(
        "<HTML><HEAD><TITLE>x</TITLE>@H@</HEAD><BODY onload=\"if(a>b)go()\" title='>'>y@B@</BODY></HTML>");
    // With neither head nor body, head code goes at the very start and body code at the very end.
    QTest::newRow("no head, no body") << QByteArray("@H@<p>only a paragraph</p>\n@B@");
    QTest::newRow("doctype, no head") << QByteArray("<!DOCTYPE html>\n@H@<p>text</p>\n@B@</html>\n");
    QTest::newRow("head, no body") << QByteArray("<html><head><title>t</title>@H@</head>\n@B@</html>");
    // Body code belongs before the last </body>, not the first.
    QTest::newRow("two bodies: the last end") << QByteArray(
        "<html><head>@H@</head><body class=\"a\"><p>one</p></body>\n<body class=\"b\"><p>two</p>\n@B@</body></html>\n");
    // The head block must go after the byte-order mark, not in front of it.
    QTest::newRow("BOM, no declaration") << QByteArray("\xEF\xBB\xBF@H@<p>\xE4\xB8\xAD</p>\n@B@");
    // Legacy bytes around the fixture must pass through unchanged, as well as the fullwidth
    // brackets in the body text.
    QTest::newRow("GBK bytes") << QByteArray("<html><head><meta charset=\"gb2312\"><title>") + gbk(u"标题"_qs) +
                                      "</title>\r\n@H@</head>\r\n<body><p>" + gbk(u"中文＜正文＞"_qs) +
                                      "</p>\r\n@B@</body></html>\r\n";
    QTest::newRow("huge (1 MB)") << "<!DOCTYPE html><html><head>@H@</head><body>\n" + big + "@B@</body></html>\n";
}

void TestPage::placesStepsAndGivesThePageBack()
{
    QFETCH(QByteArray, text);
    const Fixture f = fixture(text);
    // A head step and a body step.
    const Effect e = effect(QStringLiteral("cb1-3"));
    const Outcome in = insertEffect(f.page, e);
    QVERIFY2(in.ok, qPrintable(in.message));
    // Markers take the form "begin <id> <step>/<steps> <place>"; the head block must start exactly
    // where "@H@" stood.
    const qsizetype head = in.page.indexOf("<!--vantrel-effects:begin cb1-3 1/2 head");
    const qsizetype headEnd = in.page.indexOf("<!--vantrel-effects:end cb1-3 1/2-->");
    QCOMPARE(head, f.head);
    // Length of the head block through its end marker's '>', plus the one line end written after
    // it: 2 bytes on a CRLF page, 1 on an LF page. The body block shifts by that much, so with a
    // 100-byte head block on an LF page it starts at f.body + 101.
    const qsizetype headBlock = in.page.indexOf('>', headEnd) + 1 - head + (f.page.contains("\r\n") ? 2 : 1);
    QCOMPARE(in.page.indexOf("<!--vantrel-effects:begin cb1-3 2/2 body"), f.body + headBlock);
    // Nothing of the page went missing before, between or after.
    QCOMPARE(in.page.left(head), f.page.left(f.head));
    QVERIFY(in.page.endsWith(f.page.mid(f.body)));
    // A CRLF page must gain no bare "\n\n", and an LF page must gain no '\r' at all, so inserted
    // lines follow the page's own line ends.
    QVERIFY2(!in.page.contains(f.page.contains("\r\n") ? "\n\n" : "\r"), "line ends as the page has them");

    const PageInfo info = inspectPage(in.page);
    QVERIFY(info.ok);
    // The inserted effect must read back as one entry with two blocks, not edited, and with the
    // digest of the catalogue text; a later insert compares against that digest to decide whether
    // anything changed.
    QCOMPARE(info.effects.size(), size_t(1));
    QCOMPARE(info.effects[0].id, QStringLiteral("cb1-3"));
    QCOMPARE(info.effects[0].blocks, 2);
    QVERIFY(!info.effects[0].edited);
    QCOMPARE(info.effects[0].textDigest, digestOf(e.text));

    // Inserting the same text again takes the update path, but since nothing differs it must give
    // back identical bytes.
    const Outcome again = insertEffect(in.page, e);
    QVERIFY(again.ok);
    QVERIFY(again.message.startsWith(QStringLiteral("已更新")));
    QCOMPARE(again.page, in.page);

    // Removal must restore the fixture page exactly, not merely something equivalent.
    const Outcome out = removeEffect(in.page, e.id);
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(out.page, f.page);
}

void TestPage::everyItemSplitsIntoStepsAndComesOutAgain()
{
    const QByteArray page =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>My page</title>\n"
        "</head>\n<body class=\"site\" style=\"margin:0\">\n<h1>Mine</h1>\n</body>\n</html>\n";
    const QStringList ids = effectIds();
    // The catalogue count is pinned, so a lost or extra entry fails here instead of silently
    // shrinking the loop.
    QCOMPARE(ids.size(), 135);
    for (const QString &id : ids) {
        const Effect e = effect(id);
        const std::vector<Step> steps = splitSteps(e.text);
        QVERIFY2(!steps.empty(), qPrintable(id));
        const Outcome in = insertEffect(page, e);
        QVERIFY2(in.ok, qPrintable(id + QLatin1Char(' ') + in.message));
        // The numbered step comments guide pasting by hand and must never reach the page.
        QVERIFY2(!in.page.contains("此特效有") && !in.page.contains("<!--第"),
                 qPrintable(id + " keeps a step comment"));
        // A line its note calls a sample to delete when pasting stays out, with the note.
        QVERIFY2(!QString::fromUtf8(in.page).contains(QRegularExpression(QStringLiteral("上面一行.*粘贴时.*删"))),
                 qPrintable(id + " inserts a sample line it says to delete"));
        // The test page declares its own charset, so exactly one charset meta means no effect
        // added a second one.
        QVERIFY2(scanMarkup(in.page).charsetMetas.size() == 1, qPrintable(id + " brings its own charset"));
        QCOMPARE(in.page.count("<title>"), 1);
        // Every block holds code, not only a note to someone pasting by hand, and a body tag is
        // marked as changed only when it changed.
        static const QRegularExpression block(QStringLiteral("<!--vantrel-effects:begin [^>]*-->((?:.|\\n)*?)"
                                                             "<!--vantrel-effects:end"));
        for (const QRegularExpressionMatch &m : block.globalMatch(QString::fromUtf8(in.page))) {
            QString code = m.captured(1);
            // Comments are stripped before the emptiness check, so a block that holds only notes
            // fails.
            code.remove(QRegularExpression(QStringLiteral("<!--(?:.|\\n)*?-->")));
            QVERIFY2(!code.trimmed().isEmpty(), qPrintable(id + " inserts a block of notes only"));
        }
        // A body-tag marker is allowed only when the body tag actually differs from the original
        // page's tag.
        QVERIFY2(!in.page.contains("vantrel-effects:body-tag") || tagOf(in.page) != tagOf(page),
                 qPrintable(id + " marks a body tag it left as it was"));
        const Outcome out = removeEffect(in.page, id);
        QVERIFY2(out.ok, qPrintable(id + QLatin1Char(' ') + out.message));
        // Every one of the catalogue items must come out to the original bytes, not just the ones
        // with a single step.
        QVERIFY2(out.page == page, qPrintable(id + " did not come out byte for byte"));
    }
}

void TestPage::bodyTagMergesAndUnmergesInAnyOrder()
{
    // Uppercase BODY, an unquoted attribute, a single-quoted onLoad and a double-quoted style:
    // merging must keep each as written.
    const QByteArray page = "<html><head></head><BODY class=top onLoad='start()' style=\"margin:0\">x</BODY></html>";
    const Effect closes = tagEffect(QStringLiteral("Test-3"), "<body onload=\"closeit()\">");
    const Effect snow = tagEffect(QStringLiteral("Test-4"),
                                  "<body bgcolor=\"#000000\" text=\"#FFFFFF\" link=\"#99CCFF\" vlink=\"#CCCCFF\">");
    const Outcome one = insertEffect(page, closes);
    QVERIFY2(one.ok, qPrintable(one.message));
    const QByteArray tag = tagOf(one.page);
    // The effect's onload code is appended to the page's own onLoad inside its single quotes,
    // after a ';'.
    QVERIFY2(tag.startsWith("<BODY class=top onLoad='start();"), tag.constData());
    QVERIFY2(tag.contains("style=\"margin:0\""), tag.constData());
    const Outcome two = insertEffect(one.page, snow);
    QVERIFY2(two.ok, qPrintable(two.message));
    const QByteArray both = tagOf(two.page);
    // The second change keeps bgcolor as an attribute and also appends background and text colour
    // to the existing style after "margin:0".
    QVERIFY2(both.contains("bgcolor=\"#000000\"") &&
                 both.contains("style=\"margin:0;background-color:#000000;color:#FFFFFF"),
             both.constData());

    // Out in the order they went in: the later change is made again on the original tag.
    const Outcome firstOut = removeEffect(two.page, closes.id);
    QVERIFY2(firstOut.ok, qPrintable(firstOut.message));
    QCOMPARE(firstOut.page, insertEffect(page, snow).page);
    QCOMPARE(removeEffect(firstOut.page, snow.id).page, page);
    // And in the other order.
    const Outcome lastOut = removeEffect(two.page, snow.id);
    QCOMPARE(lastOut.page, one.page);
    QCOMPARE(removeEffect(lastOut.page, closes.id).page, page);
}

void TestPage::pageWithoutBodyTagGetsOneAndLosesItAgain()
{
    const QByteArray page = "<title>t</title>\n<p>text</p>\n";
    const Effect snow = tagEffect(QStringLiteral("Test-4"), "<body bgcolor=\"#000000\" text=\"#FFFFFF\">");
    const Outcome in = insertEffect(page, snow);
    QVERIFY2(in.ok, qPrintable(in.message));
    // A body tag is created on a line of its own in front of the content, and removal takes it
    // away again with the page's bytes intact.
    QVERIFY2(in.page.contains("\n<body bgcolor=\"#000000\""), in.page.left(400).constData());
    QVERIFY(in.page.indexOf("<body") < in.page.indexOf("<p>text"));
    QCOMPARE(removeEffect(in.page, snow.id).page, page);
}

void TestPage::codeShownAfterTheBodyTagGoesRightAfterIt_data()
{
    QTest::addColumn<QByteArray>("page");
    // For the page without a body tag, the body block is expected right after the effect's own
    // head block and its line end.
    QTest::addColumn<QByteArray>("before"); // what the top block follows in the page
    QTest::newRow("tag on its own line") << QByteArray("<head></head>\n<body class=\"site\">\n<h1>Mine</h1>\n</body>\n")
                                         << QByteArray("<body class=\"site\">\n");
    QTest::newRow("tag and heading on one line, CRLF")
        << QByteArray("<head></head>\r\n<body><h1>Mine</h1>\r\n</body>\r\n") << QByteArray("<body>");
    QTest::newRow("no body tag") << QByteArray("<title>t</title>\n<h1>Mine</h1>\n")
                                 << QByteArray("<!--vantrel-effects:end Test-7 1/2-->\n");
}

void TestPage::codeShownAfterTheBodyTagGoesRightAfterIt()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, before);
    // A text whose body step shows its code right after a bare <body> line ("<body> stays as it
    // is; these lines follow it, at the top of the page"), and one that changes the tag.
    const Effect top{QStringLiteral("Test-7"), QStringLiteral("Test-7"),
                     "<!--此特效有2步需要操作-->\r\n<!--第一步：将下面代码粘贴到网页Html的<head></head>之间-->\r\n"
                     "<style>.vtTop{color:red}</style>\r\n<!--第二步：把网页Html中的<body>改为：-->\r\n<body>\r\n"
                     "<!--<body>不用改，下面几行紧跟它，在网页顶上-->\r\n<div class=\"vtTop\">top</div>\r\n"};
    const Effect tag = tagEffect(QStringLiteral("Test-8"), "<body bgcolor=\"#000000\">");
    // Line end the page uses, which the inserted code must follow in place of the effect's CRLF.
    const QByteArray eol = page.contains("\r\n") ? "\r\n" : "\n";
    // Runs once on the bare page and once after another effect has already changed the body tag,
    // so the top block must also land after that change's marker.
    for (bool tagFirst : {false, true}) {
        const QByteArray start = tagFirst ? insertEffect(page, tag).page : page;
        const Outcome in = insertEffect(start, top);
        QVERIFY2(in.ok, qPrintable(in.message));
        // The outcome message must report one block placed at the start of <body>.
        QVERIFY2(in.message.contains(QStringLiteral("<body> 开头 1 段")), qPrintable(in.message));
        const qsizetype block = in.page.indexOf("<!--vantrel-effects:begin Test-7 2/2 body");
        QVERIFY2(block > 0 && in.page.indexOf("<h1>Mine") > block, in.page.constData());
        // Right after the tag (and the markers our changes leave there), before anything else.
        const QByteArray lead = in.page.left(block);
        // From the last "<body" up to the block: the changed tag with its bgcolor, then Test-8's
        // body-tag marker, then an optional line end, and nothing else.
        static const QRegularExpression tagAndMarker(QStringLiteral(
            "<body[^>]* bgcolor=\"#000000\"[^>]*><!--vantrel-effects:body-tag Test-8 [^>]*-->(\r?\n)?$"));
        if (tagFirst)
            QVERIFY2(QString::fromUtf8(lead.mid(lead.lastIndexOf("<body"))).contains(tagAndMarker), lead.constData());
        else
            QVERIFY2(lead.endsWith(before), lead.constData());
        // The code's last line ends with the page's line end before the end marker, so LF pages
        // get no '\r'.
        QVERIFY(in.page.mid(block).contains("<div class=\"vtTop\">top</div>" + eol + "<!--vantrel-effects:end"));
        QVERIFY(inspectPage(in.page).ok);
        QCOMPARE(insertEffect(in.page, top).page, in.page); // the same again changes nothing
        // Removing the top effect restores the start page, which in the tagFirst run still carries
        // Test-8's tag change.
        QCOMPARE(removeEffect(in.page, top.id).page, start);
        if (tagFirst) // and the tag's change still comes out whole after it
            QCOMPARE(removeEffect(removeEffect(in.page, top.id).page, tag.id).page, page);
    }
}

void TestPage::writesInThePagesEncoding_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("codec");
    // Each row pairs a page with the encoding inspectPage must report; gb2312 is reported as GBK,
    // and the last two rows have no declaration, so the choice rests on the bytes alone.
    QTest::newRow("meta gb2312") << QByteArray("<head><meta charset=gb2312></head><body>\xd6\xd0</body>")
                                 << QByteArray("GBK");
    QTest::newRow("http-equiv GBK") << QByteArray(
                                           "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=GBK\">"
                                           "</head><body></body>")
                                    << QByteArray("GBK");
    QTest::newRow("gb18030") << QByteArray("<head><meta charset=\"GB18030\"></head><body></body>")
                             << QByteArray("GB18030");
    QTest::newRow("undeclared GBK bytes") << QByteArray("<body>\xd6\xd0\xce\xc4</body>") << QByteArray("GBK");
    QTest::newRow("undeclared UTF-8") << QByteArray("<body>\xe4\xb8\xad</body>") << QByteArray("UTF-8");
}

void TestPage::writesInThePagesEncoding()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, codec);
    const Effect e = chinese();
    // The detected encoding is checked first, since the inserted text is decoded with the same
    // codec.
    QCOMPARE(inspectPage(page).encoding, codec);
    const Outcome in = insertEffect(page, e);
    QVERIFY2(in.ok, qPrintable(in.message));
    QStringDecoder decoder(codec.constData());
    // The whole page is decoded, so the inserted Chinese must have been encoded in the page's
    // codec, not left as UTF-8.
    const QString text = decoder.decode(in.page);
    // The page has no line ends of its own, and the effect's CRLF comes out as LF.
    QVERIFY2(text.contains(u"<p title=\"标题\">中文</p>\n<script>var vtWord = \"脚本里的字\";</script>\n"_qs),
             qPrintable(text));
    // Removal must give back the legacy bytes exactly, without a decode and re-encode round trip.
    QCOMPARE(removeEffect(in.page, e.id).page, page);
}

void TestPage::leavesOutCharsetAndTitleThePageHas()
{
    // A ready-made demonstration page brings a title and a gb2312 declaration of its own.
    Effect demo = {QStringLiteral("Test-1"), QStringLiteral("演示"),
                   QByteArray("<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                              "<title>演示</title>\r\n<style>.vtX{color:red}</style>\r\n</head>\r\n"
                              "<body bgcolor=\"#FFFFFF\">\r\n<p class=\"vtX\">你好 Ω</p>\r\n</body>\r\n</html>\r\n")};
    const QByteArray withTitle = "<html><head><title>Mine</title></head><body></body></html>";
    // A page with its own title keeps only that one title, and gets no charset from the effect,
    // since "charset" appears nowhere afterwards; the effect's style still goes in.
    const Outcome in = insertEffect(withTitle, demo);
    QVERIFY2(in.ok, qPrintable(in.message));
    QCOMPARE(in.page.count("<title>"), 1);
    QVERIFY(!in.page.contains("charset"));
    QVERIFY(in.page.contains("<style>.vtX{color:red}</style>"));
    // A page without a title gets the effect's title.
    const Outcome untitled = insertEffect("<html><head></head><body></body></html>", demo);
    QVERIFY(untitled.page.contains("<title>演示</title>"));

    // Latin-1: text becomes a reference, script cannot.
    const QByteArray latin = "<head><meta charset=\"iso-8859-1\"></head><body>caf\xe9</body>";
    const Outcome refs = insertEffect(latin, demo);
    QVERIFY2(refs.ok, qPrintable(refs.message));
    // In an iso-8859-1 page, characters the encoding cannot hold become hexadecimal character
    // references in text.
    QVERIFY2(refs.page.contains("<p class=\"vtX\">&#x4F60;&#x597D; &#x3A9;</p>"), refs.page.constData());
    // Script content cannot use character references, so the insert is refused and the message
    // points at the script.
    const Outcome refused = insertEffect(latin, chinese());
    QVERIFY(!refused.ok);
    QVERIFY2(refused.message.contains(u"脚本"_qs), qPrintable(refused.message));
}

void TestPage::samplePageGivesOnlyItsMarkedPart()
{
    // A sample page: a note on copying by hand, its own metas, a title line and the code listed
    // again in text areas around the marked effect.
    const Effect sample = {
        QStringLiteral("Test-3"), QStringLiteral("示范"),
        QByteArray("<head>\r\n<!-- 这是一个完整的示范网页：“特效开始”和“特效结束”之间的部分放到你的网页里 -->\r\n"
                   "<meta name=\"generator\" content=\"Sample 1.0\">\r\n"
                   "<meta name=\"viewport\" content=\"width=device-width\">\r\n"
                   "<style>.vtS{color:red}</style>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n"
                   "<p>示范标题</p>\r\n<!-- 特效开始 -->\r\n<div class=\"vtS\">特效</div>\r\n<!-- 特效结束 -->\r\n"
                   "<textarea>&lt;div class=\"vtS\"&gt;</textarea>\r\n</body>\r\n")};
    const QByteArray page =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n</head>\n<body>\n<h1>Mine</h1>\n"
        "</body>\n</html>\n";
    // Only the part between the start and end comments is taken for the body, along with the style
    // from the sample's head.
    const Outcome in = insertEffect(page, sample);
    QVERIFY2(in.ok, qPrintable(in.message));
    QVERIFY(in.page.contains("<style>.vtS{color:red}</style>"));
    QVERIFY(in.page.contains("<div class=\"vtS\">特效</div>"));
    // None of the sample page's surroundings may come along: the text area copy, title line,
    // metas, body attribute or the marker comments themselves.
    for (const char *left : {"textarea", "示范标题", "generator", "viewport", "bgcolor", "特效开始", "特效结束"})
        QVERIFY2(!in.page.contains(left), left);
    const Outcome out = removeEffect(in.page, sample.id);
    QVERIFY2(out.ok, qPrintable(out.message));
    QCOMPARE(out.page, page);
}

void TestPage::headTextSendsItsSampleLineToTheBody()
{
    const Effect e = {
        QStringLiteral("Test-4"), QStringLiteral("示例"),
        QByteArray("<!--将下面代码粘贴到网页Html的<head></head>之间-->\r\n<style>.vtT{color:red}</style>\r\n"
                   "<!--下面一行是示例，放在<body></body>之间-->\r\n<p class=\"vtT\">示例</p>\r\n")};
    const QByteArray page = "<html><head><title>t</title></head><body><h1>Mine</h1></body></html>";
    // The head text's note sends the sample line to the body; it must go after the page's content,
    // and the note must not be inserted.
    const Outcome in = insertEffect(page, e);
    QVERIFY2(in.ok, qPrintable(in.message));
    const qsizetype headEnd = in.page.indexOf("</head>");
    QVERIFY(in.page.indexOf("<style>.vtT") < headEnd);
    QVERIFY(in.page.indexOf("<p class=\"vtT\">") > in.page.indexOf("<h1>Mine</h1>"));
    QVERIFY(!in.page.contains("放在"));
    QCOMPARE(removeEffect(in.page, e.id).page, page);

    // A sample line in the body that its note says to delete when pasting is left out.
    const Effect spacer = {QStringLiteral("Test-5"), QStringLiteral("示例"),
                           QByteArray("<!--把下列代码加入到网页Html的<body></body>之间-->\r\n<div id=\"vtC\">角</div>\r\n"
                                      "<p style=\"height:150vh\">向下滚动</p>\r\n"
                                      "<!--上面一行是示例，让页面能滚动，粘贴时删掉-->\r\n<script>vtC.hidden=false</script>\r\n")};
    // The second case: a scroll-height sample line that its note says to delete is left out, while
    // the code around it stays.
    const Outcome placed = insertEffect(page, spacer);
    QVERIFY2(placed.ok, qPrintable(placed.message));
    QVERIFY(placed.page.contains("<div id=\"vtC\">") && placed.page.contains("<script>vtC.hidden=false</script>"));
    QVERIFY(!placed.page.contains("150vh") && !placed.page.contains("上面一行"));
    QCOMPARE(removeEffect(placed.page, spacer.id).page, page);
}

void TestPage::editedBlocksAreKeptUnlessConfirmed()
{
    const QByteArray page = "<html><head></head><body><p>x</p></body></html>";
    // Relies on Combo2-2's inserted code holding "5000" and changing the body tag to add onload.
    const Effect e = effect(QStringLiteral("Combo2-2"));
    const Outcome in = insertEffect(page, e);
    QByteArray edited = in.page;
    // Any change inside a block makes its content differ from what was inserted, and inspectPage
    // flags it as edited.
    edited.replace("5000", "9000");
    QVERIFY(inspectPage(edited).effects[0].edited);
    // Removing an edited block is refused with needsConfirmation set, and a fresh insert over it
    // is refused too, so the author's change is not lost silently.
    const Outcome kept = removeEffect(edited, e.id);
    QVERIFY(!kept.ok);
    QVERIFY(kept.needsConfirmation);
    QVERIFY2(kept.message.contains(u"改动"_qs), qPrintable(kept.message));
    QVERIFY(!insertEffect(edited, e).ok);
    // The third argument confirms the loss; the page then comes back as it was before the insert.
    const Outcome confirmed = removeEffect(edited, e.id, true);
    QVERIFY(confirmed.ok);
    QCOMPARE(confirmed.page, page);

    // The body tag edited by hand is an edit too.
    QByteArray tagEdited = in.page;
    // A hand change to the merged body tag is caught as an edit as well.
    tagEdited.replace("<body onload", "<body id=\"mine\" onload");
    QVERIFY(removeEffect(tagEdited, e.id).needsConfirmation);
}

void TestPage::updateReplacesTheBlocks()
{
    const QByteArray page = "<html><head></head><body><p>x</p></body></html>";
    Effect e = effect(QStringLiteral("Combo2-2"));
    const Outcome in = insertEffect(page, e);
    Effect newer = e;
    newer.text.replace("5000", "8000");
    // A different catalogue text gives a different digest, which is what sends the next insert
    // down the update path.
    QVERIFY(inspectPage(in.page).effects[0].textDigest != digestOf(newer.text));
    const Outcome updated = insertEffect(in.page, newer);
    QVERIFY2(updated.ok, qPrintable(updated.message));
    QVERIFY(updated.message.startsWith(QStringLiteral("已更新")));
    QVERIFY(updated.page.contains("8000") && !updated.page.contains("5000"));
    // Only one block is left after the update, so the old block was replaced and not kept next to
    // the new one.
    QCOMPARE(updated.page.count("vantrel-effects:begin"), 1);
    QCOMPARE(removeEffect(updated.page, e.id).page, page);

    // A block the author moved is updated where it now stands.
    const qsizetype begin = in.page.indexOf("<!--vantrel-effects:begin");
    // End of the block: the end marker's "-->" is 3 bytes, and the 4th is the line end written
    // after it.
    const qsizetype end = in.page.indexOf("-->", in.page.indexOf("<!--vantrel-effects:end")) + 4;
    QByteArray moved = in.page;
    const QByteArray block = moved.mid(begin, end - begin);
    moved.remove(begin, end - begin);
    // The block is cut out and pasted just before "<p>x</p>", as an author might move it.
    moved.insert(moved.indexOf("<p>x</p>"), block);
    const Outcome inPlace = insertEffect(moved, newer);
    QVERIFY(inPlace.ok);
    // The update is written where the block now stands, not back at the default place.
    QVERIFY(inPlace.page.indexOf("8000") < inPlace.page.indexOf("<p>x</p>"));

    // A new text with other steps: out with the old blocks, in with the new, in the usual places.
    Effect reshaped = chinese();
    // The first version has only a body step; the new one has a head step and a body step.
    const Outcome first = insertEffect(page, reshaped);
    reshaped.text =
        "<!--此特效有两步需要操作-->\r\n\r\n<!--第一步：将下面代码加入到网页Html的<head></head>之间-->\r\n"
        "<style>.vtZ{}</style>\r\n<!--第二步:把下列代码加入到网页Html的<body></body>之间-->\r\n<p>z</p>\r\n";
    const Outcome second = insertEffect(first.page, reshaped);
    QVERIFY2(second.ok, qPrintable(second.message));
    QVERIFY(second.message.startsWith(QStringLiteral("已更新")));
    // The new head step lands in the head, and the old script is gone.
    QVERIFY(second.page.indexOf("begin Test-2 1/2 head") < second.page.indexOf("</head>"));
    QVERIFY(!second.page.contains("vtWord"));
    QCOMPARE(removeEffect(second.page, reshaped.id).page, page);
}

void TestPage::authorMarkerChoosesTheBodyPlace()
{
    // A here-marker inside the div and a second one inside a script comment; only the first is a
    // place.
    const QByteArray page =
        "<body><div id=side>\n<!--vantrel-effects:here-->\n</div><script>// <!--vantrel-effects:here-->"
        "</script></body>";
    const Outcome one = insertEffect(page, effect(QStringLiteral("Combo7-5")));
    const Outcome two = insertEffect(one.page, effect(QStringLiteral("Combo2-15")));
    QVERIFY(two.ok);
    // The first marker in the page is the div's, so blocks placed before it show the script copy
    // was not used.
    const qsizetype marker = two.page.indexOf("<!--vantrel-effects:here-->");
    // Effects placed at the same marker keep the order they were inserted in, and the message
    // names the marker.
    QVERIFY(two.page.indexOf("begin Combo7-5") < two.page.indexOf("begin Combo2-15"));
    QVERIFY(two.page.indexOf("begin Combo2-15") < marker);
    QVERIFY(two.page.indexOf("<div id=side>") < two.page.indexOf("begin Combo7-5"));
    QVERIFY(one.message.contains(u"标记"_qs));
}

void TestPage::fileWriteKeepsBackupLinkAndMode()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("site/index.htm"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("site")));
    const QByteArray page = "<html><head></head><body></body></html>\n";
    QVERIFY(writeFile(real, page));
    // Owner read/write plus group read, to be checked after the write.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath(QStringLiteral("link.htm"));
    QVERIFY(QFile::link(real, link));

    // Reading through the link reports the link's canonical target as the path, so backups are
    // named after the real file.
    PageFile read = readPageFile(link);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.path, QFileInfo(real).canonicalFilePath());
    const QByteArray first = insertEffect(read.bytes, effect(QStringLiteral("Combo7-5"))).page;
    const PageWrite w1 = writePageFile(read, first);
    QVERIFY2(w1.ok, qPrintable(w1.error));
    // The link stays a link, and the new bytes reach the real file.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), first);
    // 0x7077 keeps the owner, group and other bits of QFile::Permissions and drops the
    // ReadUser/WriteUser/ExeUser bits, which Qt fills in for the current user.
    QCOMPARE(QFile::permissions(real) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Backups are numbered: the first write leaves "<path>.1.bak" holding the bytes from before.
    QCOMPARE(w1.backupPath, read.path + QStringLiteral(".1.bak"));
    QCOMPARE(readFile(w1.backupPath), page);

    // A second change leaves the first backup as it was.
    read = readPageFile(link);
    const PageWrite w2 = writePageFile(read, removeEffect(read.bytes, QStringLiteral("Combo7-5")).page);
    QVERIFY(w2.ok);
    // The next write takes the next number, and the earlier backup is not touched.
    QCOMPARE(w2.backupPath, read.path + QStringLiteral(".2.bak"));
    QCOMPARE(readFile(w1.backupPath), page);
    QCOMPARE(readFile(w2.backupPath), first);
    QCOMPARE(readFile(real), page);

    // Changed on disk between reading and writing: not overwritten.
    read = readPageFile(real);
    // Another program saves the file after it was read; the write must detect that, leave that
    // save in place and create no backup.
    QVERIFY(writeFile(real, page + "<!-- the editor saved -->"));
    const PageWrite late = writePageFile(read, first);
    QVERIFY(!late.ok);
    QVERIFY2(late.error.contains(u"改过"_qs), qPrintable(late.error));
    QCOMPARE(readFile(real), page + "<!-- the editor saved -->");
    QVERIFY(!QFile::exists(read.path + QStringLiteral(".3.bak")));
}

void TestPage::fileFaultsLeaveThePageAlone_data()
{
    // badArgument is checked only for rows where reading fails; for rows that read fine the write
    // must fail instead.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("badArgument");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << "missing" << true << u"找不到"_qs;
    QTest::newRow("dangling link") << "dangling" << true << u"链接"_qs;
    QTest::newRow("folder") << "folder" << true << u"文件夹"_qs;
    QTest::newRow("binary") << "binary" << false << u"二进制"_qs;
    QTest::newRow("over 50 MB") << "huge" << false << u"50 MB"_qs;
    QTest::newRow("read-only") << "readonly" << false << u"只读"_qs;
}

void TestPage::fileFaultsLeaveThePageAlone()
{
    QFETCH(QString, kind);
    QFETCH(bool, badArgument);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    const QByteArray page = "<html><body></body></html>";
    // The "missing" row creates nothing, so the path does not exist.
    if (kind == "dangling")
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.htm")), path));
    else if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("page.htm")));
    else if (kind == "binary")
        QVERIFY(writeFile(path, QByteArray("GIF89a\x01\x00\x01\x00\x00\x00<body>", 18)));
    else if (kind == "huge") {
        QFile f(path);
        // One byte past the largest page the reader accepts.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(LargestPage + 1));
    } else if (kind == "readonly") {
        QVERIFY(writeFile(path, page));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const QByteArray before = readFile(path);
    const PageFile read = readPageFile(path);
    QString error = read.error;
    // A failure may come from reading or from writing; either way the message must say why, and
    // the file bytes must not change.
    if (read.ok) {
        const PageWrite w = writePageFile(read, insertEffect(read.bytes, effect(QStringLiteral("Combo7-5"))).page);
        QVERIFY(!w.ok);
        error = w.error;
    } else {
        QCOMPARE(read.badArgument, badArgument);
    }
    QVERIFY2(error.contains(says), qPrintable(error));
    QCOMPARE(readFile(path), before);
    // No backup may be left behind after any failure.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".bak")), QStringList());
}

void TestPage::fullDiskLeavesThePageAlone()
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("small")));
    // A real file system that fills up: needs the right to mount (root, or a container that
    // allows it). Without it the case is skipped, and says why.
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (%1): no full disk to test on")
                             .arg(QString::fromLocal8Bit(strerror(errno)))));
    // Unmounts when the scope ends, including when a failed QVERIFY returns early, so the mount
    // does not outlive the test.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount(at.constData()); }
    } unmount{QFile::encodeName(mountPoint)};
    const QString path = mountPoint + QStringLiteral("/page.htm");
    // About 40 KiB of page: a second full copy next to it, such as a backup or a new file, no
    // longer fits in 64 KiB.
    const QByteArray page = "<html><head></head><body>" + QByteArray(40 * 1024, 'x') + "</body></html>";
    QVERIFY(writeFile(path, page));
    const PageFile read = readPageFile(path);
    QVERIFY(read.ok);
    const PageWrite w = writePageFile(read, insertEffect(read.bytes, effect(QStringLiteral("Combo7-5"))).page);
    QVERIFY(!w.ok);
    QVERIFY2(w.error.contains(u"磁盘空间不足"_qs), qPrintable(w.error));
    QCOMPARE(readFile(path), page);
    // Only the original file may remain: no backup or partial file is left behind on the full
    // disk.
    QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
}

void TestPage::undoPutsThePreviousBytesBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    const QByteArray page = "<html><head></head><body></body></html>";
    QVERIFY(writeFile(path, page));
    PageFile read = readPageFile(path);
    const PageWrite w = writePageFile(read, insertEffect(read.bytes, effect(QStringLiteral("Combo7-5"))).page);
    QVERIFY(w.ok);
    // Undo writes the backup's bytes back and deletes the backup.
    const PageWrite undone = undoPageWrite(path, w.backupPath, w.written);
    QVERIFY2(undone.ok, qPrintable(undone.error));
    QCOMPARE(readFile(path), page);
    QVERIFY(!QFile::exists(w.backupPath));

    // After the author changed the page again, undo would lose that: refused.
    read = readPageFile(path);
    const PageWrite w2 = writePageFile(read, insertEffect(read.bytes, effect(QStringLiteral("Combo7-5"))).page);
    // The author changes the page after the write, so undo would wipe out that change: it must
    // refuse and keep the backup.
    QVERIFY(writeFile(path, readFile(path) + "<p>mine</p>"));
    const PageWrite refused = undoPageWrite(path, w2.backupPath, w2.written);
    QVERIFY(!refused.ok);
    QVERIFY(QFile::exists(w2.backupPath));
}

// QTest main without a QApplication; none of the tests need an event loop.
QTEST_APPLESS_MAIN(TestPage)
#include "tst_page.moc"
