// Copy, preview and the ready-made pages with a recording desktop, and the notices'
// self-hiding clock.

#include "actions/effect_actions.h"
#include "actions/notice.h"
#include "catalog/selection.h"
#include "desktop/data_folder.h"
#include "desktop/gbk.h"
#include "support/manual_clock.h"
#include "support/recording_desktop_services.h"
#include "support/test_util.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vantrel;

namespace {

// Returns the preview page text of the effect picked by selector and index; previewPage is
// dereferenced with `*`, so it is called only with pairs the tests expect to carry a page.
QString page(const char *selector, int index)
{
    return qs(*selectEffect(selector, index).previewPage);
}

// The "<unreadable>" sentinel makes a missing file fail every comparison instead of passing as
// empty, which matters where a test expects an empty preview file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Each test slot starts with a fresh temporary directory as the working directory, a new Notices
// and a new EffectActions wired to the recording desktop; the clock and the desktop live as long
// as the test object.
class TestActions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copy_data();
    void copy();
    void previewWritesThePageInGbkBeforeOpening_data();
    void previewWritesThePageInGbkBeforeOpening();
    void previewTestsTheCodeViewNotThePage();
    void twoPreviewsKeepOnlyTheSecondPage();
    void writeFailureOpensNothingAndKeepsTheOldPage_data();
    void writeFailureOpensNothingAndKeepsTheOldPage();
    void readyMadePageOpensAfterTheMessage();
    void missingReadyMadePageIsNamedBeforeAnythingOpens();
    void failedOpeningNamesTheFullPath_data();
    void failedOpeningNamesTheFullPath();
    void noticesLookAndPlace_data();
    void noticesLookAndPlace();
    void secondShowingHidesOnTheFirstClock();
    void bothNoticesAtOnce();

private:
    // The calls in these tests show this file as the target "by\1.htm", opened relative to the
    // working directory.
    QString preview() const { return dataFolderPath(PreviewFile); }

    // Constructed before anything else, it replaces the system clock for the whole run, so every
    // notice alarm runs only when a test calls advance. Its time keeps counting across test
    // functions, so tests reason only in offsets.
    ManualClock m_clock; // the notices' clock, moved by hand
    // Held by pointer so init can make a new, empty directory for each test and cleanup can delete
    // it at a chosen point.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Reused across tests: init clears its calls and resets onOpen and openSucceeds, so no test
    // sees another's settings.
    RecordingDesktopServices m_desktop;
    // EffectActions is given references to m_desktop and *m_notices, so cleanup must reset
    // m_actions before m_notices.
    std::unique_ptr<Notices> m_notices;
    std::unique_ptr<EffectActions> m_actions;
    // The path of a tmpfs a test has mounted, which cleanup unmounts; empty when there is none.
    QString m_mounted;
};

void TestActions::init()
{
    // The tests treat the working directory as the data folder, and its "by" subfolder is where
    // the preview page is written.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("by")));
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    m_desktop.calls.clear();
    m_desktop.onOpen = nullptr;
    m_desktop.openSucceeds = true;
    m_notices = std::make_unique<Notices>();
    m_actions = std::make_unique<EffectActions>(m_desktop, *m_notices, nullptr);
}

void TestActions::cleanup()
{
    m_actions.reset();
    m_notices.reset();
    QDir::setCurrent(m_oldCwd);
    // Unmount before the temporary directory is removed, so the removal does not meet a small or
    // read-only file system mounted inside it.
    if (!m_mounted.isEmpty())
        QProcess::execute(QStringLiteral("umount"), {m_mounted});
    m_mounted.clear();
    m_dir.reset();
}

// "Form47" means the nothing-selected notice and "Form48" the copied notice. Only an empty code
// view gives Form47; any text, the too-much-code notice included, is copied exactly as it stands.
void TestActions::copy_data()
{
    QTest::addColumn<QString>("codeView");
    QTest::addColumn<QString>("notice");
    QTest::newRow("empty code view: nothing-selected notice, clipboard untouched") << QString() << "Form47";
    QTest::newRow("an effect's text with CR LF and Chinese goes whole") << page("Combo6", 9) << "Form48";
    QTest::newRow("after a ready-made-page item the notice text is copied") << qs(TooMuchCodeNotice) << "Form48";
    QTest::newRow("text the user typed before choosing anything") << QStringLiteral("手写的 code\r\n") << "Form48";
}

void TestActions::copy()
{
    QFETCH(QString, codeView);
    QFETCH(QString, notice);
    m_actions->CopyCode(codeView);
    QCOMPARE(m_desktop.calls,
             codeView.isEmpty() ? QStringList() : QStringList{QStringLiteral("clipboard ") + codeView});
    Notice *shown = notice == QLatin1String("Form47") ? m_notices->nothingSelected() : m_notices->copied();
    QVERIFY(shown && shown->isVisible());
    Notice *other = notice == QLatin1String("Form47") ? m_notices->copied() : m_notices->nothingSelected();
    // The other notice is still null, because notices are created only when they are first shown.
    QVERIFY(!other); // created only when first shown
    QVERIFY(!QFile::exists(preview()));
}

// The rows cover characters GB2312 cannot hold, the longest page and a page that holds only a
// banner, so the GBK encoding is tested at its edges.
void TestActions::previewWritesThePageInGbkBeforeOpening_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("a character beyond GB2312") << page("Combo6", 9);
    QTest::newRow("the other character beyond GB2312") << page("Combo7", 3);
    QTest::newRow("the longest page, whole") << page("Combo4", 16);
    QTest::newRow("banner-only page") << page("Combo5", 0);
}

void TestActions::previewWritesThePageInGbkBeforeOpening()
{
    QFETCH(QString, page);
    QByteArray atOpen;
    // The hook reads the file at the moment the browser is asked, which proves the page was fully
    // written and closed before the open call.
    m_desktop.onOpen = [&](const QString &) { atOpen = readFile(preview()); };
    m_actions->PreviewEffect(QStringLiteral("the code view's text"), page);
    QCOMPARE(m_desktop.calls, QStringList{QStringLiteral("open by\\1.htm")});
    QCOMPARE(atOpen, *encodeGbk(page)); // complete and closed when the browser is asked
    QCOMPARE(decodeGbk(atOpen), page);
    // Only 1.htm is in "by", so no temporary file is left behind after a successful write.
    QCOMPARE(QDir(QStringLiteral("by")).entryList(QDir::Files), QStringList{QStringLiteral("1.htm")});
}

// The decision rests on the first argument, the code view: an empty code view blocks the preview
// even when a page is given, and a non-empty one writes even an empty page.
void TestActions::previewTestsTheCodeViewNotThePage()
{
    // The user emptied the code view: nothing is written, though a page is kept.
    m_actions->PreviewEffect(QString(), page("Combo2", 15));
    QVERIFY(m_desktop.calls.isEmpty());
    QVERIFY(!QFile::exists(preview()));
    QVERIFY(m_notices->nothingSelected()->isVisible());

    // Text typed before any choice, or the notice after a ready-made-page item: the empty
    // page is written and opened.
    m_actions->PreviewEffect(qs(TooMuchCodeNotice), QString());
    QCOMPARE(m_desktop.calls, QStringList{QStringLiteral("open by\\1.htm")});
    QCOMPARE(readFile(preview()), QByteArray());
}

// The second preview overwrites the same file, so only its bytes remain, and both previews open
// the same target.
void TestActions::twoPreviewsKeepOnlyTheSecondPage()
{
    m_actions->PreviewEffect(QStringLiteral("x"), page("Combo4", 16));
    m_actions->PreviewEffect(QStringLiteral("x"), page("Combo2", 15));
    QCOMPARE(readFile(preview()), *encodeGbk(page("Combo2", 15)));
    QCOMPARE(m_desktop.calls.count(QStringLiteral("open by\\1.htm")), 2);
}

// Each fault key selects a setup further on, and each phrase must appear in the message the user
// sees.
void TestActions::writeFailureOpensNothingAndKeepsTheOldPage_data()
{
    // Each fault, and what the message must tell the user (in Chinese, naming the place).
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("says");
    QTest::newRow("read-only file") << "read-only"
                                    << "这个文件是只读的";
    QTest::newRow("read-only folder, not blamed on the file") << "read-only folder"
                                                              << "是只读的，不能在里面写入";
    QTest::newRow("read-only file system") << "read-only mount"
                                           << "是只读的";
    QTest::newRow("data folder missing") << "missing"
                                         << "不存在";
    QTest::newRow("disk full, a page over 16 KiB") << "full"
                                                   << "磁盘已满";
    // Under the size that QFile keeps in its buffer: the failure only shows when the buffer
    // is written out, as the file is closed.
    QTest::newRow("disk full to the last byte, a page under 16 KiB") << "full small"
                                                                    << "磁盘已满";
    QTest::newRow("the name is a folder") << "folder"
                                          << "这个名字是一个文件夹";
    QTest::newRow("the name is a pipe") << "fifo"
                                        << "不是普通文件";
    QTest::newRow("the name is a link to a file elsewhere") << "link"
                                                            << "链接";
    QTest::newRow("the name is a link to nowhere") << "dangling link"
                                                   << "链接";
    QTest::newRow("the data folder is a link to elsewhere") << "folder link"
                                                            << "指向别处的链接";
}

void TestActions::writeFailureOpensNothingAndKeepsTheOldPage()
{
    QFETCH(QString, fault);
    QFETCH(QString, says);
    // The old page is written in advance wherever the setup allows, so the test can show that a
    // failed write leaves it whole.
    const QByteArray old = "<p>the previous page</p>\r\n";
    // An absolute path is needed because mount and the permission changes work on "by" itself.
    const QString by = QDir::current().absoluteFilePath(QStringLiteral("by"));
    // A file outside the data folder that a link points at: it must never change.
    const QString outside = m_dir->filePath(QStringLiteral("elsewhere/1.htm"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("elsewhere")));
    auto writeOld = [&](const QString &path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    };
    writeOld(outside);
    // Mounts an 8 KiB tmpfs over "by" and records it for cleanup; the test is skipped when
    // mounting is not allowed.
    auto mountSmall = [&](const char *options) {
        // A tiny file system of its own, so the disk really fills up or is really read-only.
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", options, "tmpfs", by}) != 0)
            QSKIP("cannot mount a small file system here (needs root)");
        m_mounted = by;
    };
    // Removing "by" makes the data folder missing; "folder link" then puts a link to "elsewhere"
    // in its place, and "elsewhere" already holds a 1.htm that must stay unchanged.
    if (fault == QLatin1String("missing")) {
        QVERIFY(QDir(by).removeRecursively());
    } else if (fault == QLatin1String("folder link")) {
        QVERIFY(QDir(by).removeRecursively());
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")), by));
    } else if (fault == QLatin1String("folder")) {
        QVERIFY(QDir(by).mkdir(QStringLiteral("1.htm")));
    } else if (fault == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(preview()).constData(), 0644), 0);
    } else if (fault == QLatin1String("link")) {
        QVERIFY(QFile::link(outside, preview()));
    } else if (fault == QLatin1String("dangling link")) {
        // The link points at elsewhere/new.htm, which does not exist; the check below that
        // "elsewhere" still holds only 1.htm shows the write did not create it through the link.
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere/new.htm")), preview()));
    } else {
        // The tmpfs is mounted before the old page is written, so the old page sits on the small
        // file system.
        if (fault.startsWith(QLatin1String("full")) || fault == QLatin1String("read-only mount"))
            mountSmall("size=8k");
        writeOld(preview());
        // Writing unbuffered 512-byte blocks until a write falls short leaves the tmpfs full to
        // its last byte while 1.htm still holds the old page.
        if (fault == QLatin1String("full small")) {
            QFile filler(QDir(by).filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(512, 'x')) == 512) {
            }
        }
        if (fault == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(preview(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (fault == QLatin1String("read-only folder"))
            QVERIFY(QFile::setPermissions(by, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        // The file system is remounted read-only only after the old page is on it.
        if (fault == QLatin1String("read-only mount"))
            QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", by}), 0);
    }
    // "full small" uses a page under 16 KiB, so the failure appears only when the file is closed;
    // every other fault uses a page over 16 KiB. The next check proves each size assumption.
    const QString written = fault == QLatin1String("full small") ? page("Combo6", 0) : page("Combo4", 16);
    QVERIFY(fault == QLatin1String("full small") ? encodeGbk(written)->size() < 16384
                                                 : encodeGbk(written)->size() > 16384);
    m_actions->PreviewEffect(QStringLiteral("x"), written);
    // Exactly one call, the message, is expected: on a failed write nothing is opened.
    QCOMPARE(m_desktop.calls.size(), 1);
    const QString said = m_desktop.calls[0];
    QVERIFY2(said.startsWith(QStringLiteral("message 预览页面不能写入：")) &&
                 said.contains(QDir::toNativeSeparators(preview())) && said.contains(says),
             qPrintable(said));
    // What to do, never a raw system text alone.
    QVERIFY2(said.contains(QStringLiteral("请")) && !said.contains(QLatin1String("error"), Qt::CaseInsensitive),
             qPrintable(said));
    // These two checks cover the link, dangling link and folder link faults: nothing outside the
    // data folder is changed or added.
    QCOMPARE(readFile(outside), old);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("1.htm")});
    // Write permission is given back to the folder so cleanup can delete the temporary directory.
    if (fault == QLatin1String("read-only folder"))
        QFile::setPermissions(by, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // For faults where the old page still exists, it must be byte-for-byte unchanged. Hidden and
    // system entries are listed too, so a leftover temporary file would show; "full small" also
    // keeps its filler.
    if (QStringList{"read-only", "read-only folder", "read-only mount", "full", "full small"}.contains(fault)) {
        QCOMPARE(readFile(preview()), old);
        QStringList expected{QStringLiteral("1.htm")};
        if (fault == QLatin1String("full small"))
            expected << QStringLiteral("filler");
        QCOMPARE(QDir(by).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 expected); // no temporary file left behind
    } else if (fault == QLatin1String("missing")) {
        // A failed write must not create the missing data folder again.
        QVERIFY(!QFile::exists(by));
    }
}

void TestActions::readyMadePageOpensAfterTheMessage()
{
    // The page only has to exist: an empty file under "by" passes the existence check.
    QVERIFY(QFile(QStringLiteral("by/QQ菜单.htm")).open(QIODevice::WriteOnly));
    m_actions->OpenExternalPage(QStringLiteral("by\\QQ菜单.htm"));
    // The too-much-code message comes before the open, and the open uses the same backslash path
    // it was given.
    QCOMPARE(m_desktop.calls,
             (QStringList{QStringLiteral("message ") + qs(TooMuchCodeNotice), QStringLiteral("open by\\QQ菜单.htm")}));
}

void TestActions::missingReadyMadePageIsNamedBeforeAnythingOpens()
{
    // No file is created, so the only call is the message naming the full path; nothing is opened.
    m_actions->OpenExternalPage(QStringLiteral("by\\Windows菜单.htm"));
    QCOMPARE(m_desktop.calls.size(), 1);
    QVERIFY2(m_desktop.calls[0].startsWith(QStringLiteral("message 现成的特效页面不存在：")) &&
                 m_desktop.calls[0].contains(
                     QDir::toNativeSeparators(dataFolderPath(QStringLiteral("by\\Windows菜单.htm")))),
             qPrintable(m_desktop.calls[0]));
}

void TestActions::failedOpeningNamesTheFullPath_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("preview with no browser") << "by\\1.htm";
    QTest::newRow("ready-made page with no browser") << "by\\QQ菜单.htm";
}

void TestActions::failedOpeningNamesTheFullPath()
{
    QFETCH(QString, file);
    m_desktop.openSucceeds = false;
    // The preview row is recognised by its file matching PreviewFile; the ready-made row first
    // creates its file so the open is reached.
    if (file == PreviewFile) {
        m_actions->PreviewEffect(QStringLiteral("x"), page("Combo2", 15));
    } else {
        QVERIFY(QFile(dataFolderPath(file)).open(QIODevice::WriteOnly));
        m_actions->OpenExternalPage(file);
    }
    // The open is the second-to-last call and the failure message the last; the ready-made page
    // adds its too-much-code message before both, hence at least two calls.
    QVERIFY(m_desktop.calls.size() >= 2);
    QCOMPARE(m_desktop.calls[m_desktop.calls.size() - 2], QStringLiteral("open ") + file);
    const QString said = m_desktop.calls.last();
    QVERIFY2(said.startsWith(QStringLiteral("message 无法打开")) &&
                 said.contains(QDir::toNativeSeparators(dataFolderPath(file))) &&
                 said.contains(QStringLiteral("浏览器")),
             qPrintable(said));
}

// Geometry is the notice's exact place; the label and image rectangles are relative to the notice.
void TestActions::noticesLookAndPlace_data()
{
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QPoint>("image");
    QTest::newRow("Form47 nothing selected") << false << QRect(330, 108, 171, 60) << "你还没有选择特效"
                                             << QColor(255, 0, 0) << QRect(48, 27, 105, 17) << QPoint(8, 16);
    QTest::newRow("Form48 copied") << true << QRect(333, 108, 174, 60) << "代码已经复制到剪贴板" << QColor(0, 192, 0)
                                   << QRect(43, 24, 121, 17) << QPoint(5, 13);
}

void TestActions::noticesLookAndPlace()
{
    QFETCH(bool, copied);
    if (copied)
        m_notices->showCopied();
    else
        m_notices->showNothingSelected();
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QRect, label);
    QFETCH(QPoint, image);
    Notice *n = copied ? m_notices->copied() : m_notices->nothingSelected();
    QCOMPARE(n->geometry(), geometry);
    QVERIFY(n->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(n->windowFlags() & Qt::Tool); // no task-bar button
    QVERIFY(!(n->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(n->palette().color(QPalette::Window), QColor(Qt::black));
    auto *l = n->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(l->text(), text);
    QCOMPARE(l->palette().color(QPalette::WindowText), colour);
    QCOMPARE(l->geometry(), label);
    auto *face = n->findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(face->geometry(), QRect(image, QSize(32, 32)));
    // The 32x32 image label must actually hold a picture, not only have its size.
    QVERIFY(!face->pixmap().isNull());
}

// Worked through: the first copy at 0, the second at 1000, and the notice hides at 1500, the first
// tick. The third copy at 1700 hides at 3000, the next tick, so a showing ends on the next tick
// rather than a full period after it began.
void TestActions::secondShowingHidesOnTheFirstClock()
{
    // Copy twice, the second time 1 s after the first notice appeared: it hides 1.5 s
    // after its first appearance, 0.5 s after the second copy.
    m_actions->CopyCode(QStringLiteral("a"));
    Notice *n = m_notices->copied();
    m_clock.advance(1000);
    m_actions->CopyCode(QStringLiteral("a"));
    QVERIFY(n->isVisible());
    m_clock.advance(499);
    QVERIFY(n->isVisible());
    m_clock.advance(1);
    QVERIFY(!n->isVisible());
    QCOMPARE(n->msSinceCreation(), Notice::TickMs);
    // Hidden, it waits for nothing; a later showing lasts until the next tick of the same clock.
    QCOMPARE(m_clock.pending(), 0);
    m_clock.advance(200);
    m_actions->CopyCode(QStringLiteral("a"));
    QVERIFY(n == m_notices->copied() && n->isVisible());
    m_clock.advance(1299);
    QVERIFY(n->isVisible());
    m_clock.advance(1);
    QVERIFY(!n->isVisible());
    QCOMPARE(n->msSinceCreation(), 2 * Notice::TickMs);
}

// Copied shows at 0 and nothing-selected at 700. Copied hides at 1500 and nothing-selected at
// 2200, each 1.5 s after its own first showing.
void TestActions::bothNoticesAtOnce()
{
    // A copy, then 0.7 s later emptying the code view and a preview while the copied notice
    // shows.
    m_actions->CopyCode(QStringLiteral("a"));
    m_clock.advance(700);
    m_actions->PreviewEffect(QString(), page("Combo2", 15));
    QVERIFY(m_notices->copied()->isVisible());
    QVERIFY(m_notices->nothingSelected()->isVisible());
    // From the data rows, (330,108,171,60) and (333,108,174,60) overlap almost completely.
    QVERIFY(m_notices->nothingSelected()->geometry().intersects(m_notices->copied()->geometry()));
    // Their clocks are their own.
    m_clock.advance(800);
    QVERIFY(!m_notices->copied()->isVisible());
    QVERIFY(m_notices->nothingSelected()->isVisible());
    m_clock.advance(700);
    QVERIFY(!m_notices->nothingSelected()->isVisible());
}

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
