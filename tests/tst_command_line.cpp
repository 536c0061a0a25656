// The command lines of the real program and of the export tool, run as a user runs them:
// what each prints, its exit status, and (for the export) that nothing lands where it should
// not. The program's rows run without any display, as --help must.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Run is what one child process left behind; exitCode stays -1 when the process timed out, crashed
// or never started, so any check for a real status fails and prints err, which then holds the
// reason.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Every child starts from the test's own environment with the three display variables taken out,
// so a row has a display only if it names one itself; each "NAME=value" pair is split at its first
// '=', so "A=b=c" sets A to "b=c".
Run run(const QString &program, const QStringList &arguments, const QStringList &environment,
        const QString &workingDirectory = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The removal comes before the row's own pairs, so a row's DISPLAY=:4711 or QT_QPA_PLATFORM is
    // the value the child sees.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const QString &pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    p.start(program, arguments);
    Run r;
    // After 60 seconds, or on a crash, nothing is read from the pipes; the caller gets only the
    // error text and exit code -1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        r.err = QStringLiteral("did not end normally: ") + p.errorString();
        return r;
    }
    r.exitCode = p.exitCode();
    // Both streams are decoded as UTF-8 because the expected patterns are Chinese text; the
    // program must print UTF-8 for them to match.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Everything under a folder, as relative paths.
QStringList contents(const QString &folder)
{
    // Only the folder's own entries are listed, not what lies inside its subfolders; Hidden and
    // System make dot files and dangling links count too, so a stray file of any kind changes the
    // list.
    QStringList all;
    const QDir dir(folder);
    for (const QFileInfo &f : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        all << f.fileName();
    // Sorting makes the comparison independent of the order the file system returns entries in.
    all.sort();
    return all;
}

// An empty pattern means that stream must be empty; otherwise stdout is searched with a regular
// expression in which '.' also matches newlines, so one pattern can span the many lines of --help.
void checkAnswer(const Run &r, int exitCode, const QString &outPattern, const QString &errPattern)
{
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("status %1, not %2; stderr: %3").arg(r.exitCode).arg(exitCode).arg(r.err)));
    if (outPattern.isEmpty())
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    else
        QVERIFY2(QRegularExpression(outPattern, QRegularExpression::DotMatchesEverythingOption).match(r.out).hasMatch(),
                 qPrintable(r.out));
    // Every refusal is checked both for exactly one line ending in '\n' and for the pattern, so a
    // second line or a missing newline fails even if the words match.
    if (errPattern.isEmpty()) {
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    } else {
        // A mistake gets one line, in the program's own words.
        QVERIFY2(r.err.count(QLatin1Char('\n')) == 1 && r.err.endsWith(QLatin1Char('\n')), qPrintable(r.err));
        QVERIFY2(QRegularExpression(errPattern).match(r.err).hasMatch(), qPrintable(r.err));
    }
}

} // namespace

// Each _data slot fills a table of rows and QtTest runs the slot of the same name once per row.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void program_data();
    void program();
    void exportTool_data();
    void exportTool();
    void exportRefusesANameItCannotWrite();
    void exportToAFullDiskLeavesNothing();
    void pageCommands_data();
    void pageCommands();
    void pageCommandsRoundTrip();
};

// Refused command lines are expected to exit with 2 and a failure to open the display with 1; help
// and version exit 0 and print nothing on stderr.
void TestCommandLine::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // The help also names the keys that open the search window and the gallery.
    const QString help = QStringLiteral(
        "^用法：vantrel-effects \\[选项\\]\n.*-h, --help.*-v, --version.*\n窗口中的按键.*\n  Ctrl\\+F +搜索特效.*\n  "
        "Ctrl\\+G +特效画廊");
    // Anchored at both ends, so the version line must be the whole of stdout.
    const QString version = QStringLiteral("^vantrel-effects %1\n$").arg(QStringLiteral(VANTREL_VERSION));
    const QString noDisplay = QStringLiteral("^vantrel-effects：无法打开图形界面，没有可用的显示");
    QTest::newRow("--help answers without a display")
        << QStringList{"--help"} << QStringList{} << 0 << help << QString();
    QTest::newRow("-h") << QStringList{"-h"} << QStringList{} << 0 << help << QString();
    QTest::newRow("--version answers without a display")
        << QStringList{"--version"} << QStringList{} << 0 << version << QString();
    // DISPLAY points at a display that does not answer; an exit of 0 with just the version shows
    // -v finishes without trying to connect.
    QTest::newRow("-v, and a display that does not answer is not asked")
        << QStringList{"-v"} << QStringList{"DISPLAY=:4711"} << 0 << version << QString();
    // --help does not rescue a bad option: stdout stays empty and the status is 2.
    QTest::newRow("an unknown option is refused beside --help too")
        << QStringList{"--help", "--frobnicate"} << QStringList{} << 2 << QString() << "--frobnicate";
    QTest::newRow("an unknown long option") << QStringList{"--frobnicate"} << QStringList{} << 2 << QString()
                                            << QStringLiteral("^vantrel-effects：不认识的选项 --frobnicate（");
    QTest::newRow("an unknown word after one dash") << QStringList{"-frobnicate"} << QStringList{} << 2 << QString()
                                                    << QStringLiteral("不认识的选项 -frobnicate（");
    QTest::newRow("an argument it does not take")
        << QStringList{"page.htm"} << QStringList{} << 2 << QString() << QStringLiteral("不接受参数“page.htm”");
    QTest::newRow("a Qt option without its value")
        << QStringList{"-style"} << QStringList{} << 2 << QString() << QStringLiteral("选项 -style 后面缺少它的值");
    QTest::newRow("no display") << QStringList{} << QStringList{} << 1 << QString() << noDisplay;
    QTest::newRow("a display that does not answer")
        << QStringList{} << QStringList{"DISPLAY=:4711"} << 1 << QString() << noDisplay;
    // The Qt options are accepted, so the only failure left is the missing display, with exit 1
    // rather than 2.
    QTest::newRow("Qt's own options are Qt's: they pass, then no display")
        << QStringList{"-style", "fusion", "--reverse"} << QStringList{} << 1 << QString() << noDisplay;
    QTest::newRow("--help lists the page commands")
        << QStringList{"--help"} << QStringList{} << 0
        << QStringLiteral(
               "vantrel-effects insert 特效 网页.*vantrel-effects remove 特效 网页.*vantrel-effects list 网页")
        << QString();
    // A platform that does not exist is the mistake to name, whatever the display.
    QTest::newRow("a platform Qt does not have")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=nothing-such"} << 1 << QString()
        << QStringLiteral("QT_QPA_PLATFORM=nothing-such 指定的平台“nothing-such”不存在（可用的平台：.*xcb");
    // With DISPLAY set the bad platform is still what gets named, not the display.
    QTest::newRow("-platform bogus, with DISPLAY set")
        << QStringList{"-platform", "bogus"} << QStringList{"DISPLAY=:4711"} << 1 << QString()
        << QStringLiteral("^vantrel-effects：无法打开图形界面：选项 -platform bogus 指定的平台“bogus”不存在");
    QTest::newRow("-platform wins over the environment")
        << QStringList{"-platform", "bogus"} << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << QString()
        << QStringLiteral("选项 -platform bogus 指定的平台“bogus”不存在");
    QTest::newRow("a platform that exists, without its display")
        << QStringList{"-platform", "xcb"} << QStringList{} << 1 << QString() << noDisplay;
}

// The program runs in the test's own working folder; VANTREL_PROGRAM is a path supplied at build
// time.
void TestCommandLine::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    checkAnswer(run(QStringLiteral(VANTREL_PROGRAM), arguments, environment), exitCode, out, err);
}

// An empty "written" means the run must leave the working folder exactly as it found it; otherwise
// it names the one new entry the export creates.
void TestCommandLine::exportTool_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("written"); // what the run adds to its working folder

    const QString help = QStringLiteral("^用法：effects-export \\[选项\\] 输出文件夹\n");
    QTest::newRow("--help, not a folder named so") << QStringList{"--help"} << 0 << help << QString() << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << help << QString() << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringLiteral("^effects-export %1\n$").arg(QStringLiteral(VANTREL_VERSION))
                               << QString() << QString();
    // "--" ends option parsing, so -h becomes the output folder; the run succeeds and creates a
    // folder named -h.
    QTest::newRow("a folder named -h, after --")
        << QStringList{"--", "-h"} << 0 << QStringLiteral("132 个预览页") << QString() << QStringLiteral("-h");
    QTest::newRow("no folder") << QStringList{} << 2 << QString() << QStringLiteral("缺少参数 输出文件夹") << QString();
    QTest::newRow("an empty folder name")
        << QStringList{""} << 2 << QString() << QStringLiteral("输出文件夹 是空的") << QString();
    QTest::newRow("two folders") << QStringList{"a", "b"} << 2 << QString() << QStringLiteral("只接受一个")
                                 << QString();
    QTest::newRow("the file system's root")
        << QStringList{"/"} << 2 << QString() << QStringLiteral("根目录") << QString();
    // "/usr/.." is refused as the root too, so the tool compares the path after resolving "..".
    QTest::newRow("the root by another name")
        << QStringList{"/usr/.."} << 2 << QString() << QStringLiteral("根目录") << QString();
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << 2 << QString()
                                       << QStringLiteral("不认识的选项 --bogus") << QString();
    // afile is the empty file exportTool creates; the message names afile/by, the folder the tool
    // tries to write inside the output.
    QTest::newRow("a file where the folder should be")
        << QStringList{"afile"} << 1 << QString() << QStringLiteral("无法写入文件夹 afile/by：.*afile 不是文件夹")
        << QString();
    QTest::newRow("a folder under a file")
        << QStringList{"afile/out"} << 1 << QString()
        << QStringLiteral("无法写入文件夹 afile/out/by：.*afile 不是文件夹") << QString();
    QTest::newRow("a folder without write permission")
        << QStringList{"locked/out"} << 1 << QString()
        << QStringLiteral("无法写入文件夹 locked/out/by：没有写入 .*locked 的权限") << QString();
}

// Each row gets its own fresh temporary folder, so no row can see what an earlier one wrote.
void TestCommandLine::exportTool()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QString, written);
    // Permission bits do not stop root, so the locked row would write and fail for the wrong
    // reason.
    if (arguments.contains(QStringLiteral("locked/out")) && ::geteuid() == 0)
        QSKIP("root writes through any permission");

    // A working folder with the data folder in it, a file, and a folder no one may write to.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The working folder gets a link named by to the source data folder; it belongs to the
    // "before" listing, so it must still be there and unchanged afterwards.
    QVERIFY(QFile::link(QStringLiteral(VANTREL_SOURCE_DIR "/by"), work.filePath(QStringLiteral("by"))));
    QFile file(work.filePath(QStringLiteral("afile")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("locked")));
    // locked keeps read and search rights but loses write, so nothing can be created inside it.
    QVERIFY(
        QFile::setPermissions(work.filePath(QStringLiteral("locked")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The snapshot is taken after all setup, so only what the run adds shows up as a difference.
    const QStringList before = contents(work.path());

    const Run r = run(QStringLiteral(VANTREL_EXPORT), arguments, {}, work.path());
    // Write permission comes back before any check, because a failing QVERIFY returns at once and
    // would otherwise leave locked read-only.
    QFile::setPermissions(work.filePath(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    checkAnswer(r, exitCode, out, err);

    QStringList expected = before;
    // A successful export must add exactly the named folder, holding catalogue.json and the pages
    // under by.
    if (!written.isEmpty()) {
        expected << written;
        expected.sort();
        QVERIFY(QFile::exists(work.filePath(written + QStringLiteral("/catalogue.json"))));
        QVERIFY(QFile::exists(work.filePath(written + QStringLiteral("/by/Combo2-1.htm"))));
        // Every page has its text: a ready-made-page item has none of its own to write.
        const QDir by(work.filePath(written + QStringLiteral("/by")));
        for (const QFileInfo &page : by.entryInfoList({QStringLiteral("*.htm")}, QDir::Files))
            QVERIFY2(page.size() > 0, qPrintable(page.fileName()));
        // The 132 pages with a '-' in their names match the "132 个预览页" the -h row expects on
        // stdout.
        QCOMPARE(by.entryList({QStringLiteral("*-*.htm")}, QDir::Files).size(), 132);
    }
    QCOMPARE(contents(work.path()), expected);
    QVERIFY(contents(work.filePath(QStringLiteral("locked"))).isEmpty());
    // Nothing may land under /by, which is where the pages would go if the output path were taken
    // from the root instead of the working folder.
    QVERIFY(!QFile::exists(QStringLiteral("/by/Combo2-1.htm")));
}

// bash receives the export program as $0 and builds the argument itself with printf, so the child
// gets the raw byte; QProcess would have encoded a QString argument first.
void TestCommandLine::exportRefusesANameItCannotWrite()
{
    QTemporaryDir work;
    QVERIFY(QFile::link(QStringLiteral(VANTREL_SOURCE_DIR "/by"), work.filePath(QStringLiteral("by"))));
    // A name with a byte that is not UTF-8, as a shell passes it: QProcess would encode it.
    const Run r = run(
        QStringLiteral("/bin/bash"),
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf 'out\\377')\""), QStringLiteral(VANTREL_EXPORT)},
        {}, work.path());
    checkAnswer(r, 2, QString(), QStringLiteral("不是 UTF-8 文字"));
    // A refused name leaves only the by link behind: no folder is created under a mangled name.
    QCOMPARE(contents(work.path()), QStringList{QStringLiteral("by")});
}

// A 256 KiB tmpfs at disk holds part of the export and then fills up; the tool must report the
// full disk and remove what it created, while earlier.txt, which was there before, stays.
void TestCommandLine::exportToAFullDiskLeavesNothing()
{
    if (::geteuid() != 0)
        QSKIP("a real full file system needs root to mount one");
    QTemporaryDir work;
    QVERIFY(QFile::link(QStringLiteral(VANTREL_SOURCE_DIR "/by"), work.filePath(QStringLiteral("by"))));
    // Room for part of the data folder, then full.
    const QString disk = work.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=256k", "tmpfs", disk}) != 0)
        QSKIP("cannot mount a small file system here");
    QFile earlier(disk + QStringLiteral("/earlier.txt")); // someone's file, which stays
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("mine");
    earlier.close();
    const Run r = run(QStringLiteral(VANTREL_EXPORT), {QStringLiteral("disk/out")}, {}, work.path());
    // The listing is taken before unmounting, since afterwards disk would show only the empty
    // mount point.
    const QStringList left = contents(disk);
    // The file system is unmounted before any check, because a failing check returns and would
    // leave it mounted.
    QProcess::execute(QStringLiteral("umount"), {disk});
    checkAnswer(r, 1, QString(), QStringLiteral("磁盘已满.*新建的文件和文件夹都已删除"));
    QCOMPARE(left, QStringList{QStringLiteral("earlier.txt")});
}

namespace {

// The page uses CRLF line ends throughout; the round trip compares bytes, so removal must give
// back these exact line ends.
const QByteArray OwnPage = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Mine</title>\r\n"
                           "</head>\r\n<body>\r\n<p>Mine</p>\r\n</body>\r\n</html>\r\n";

// An unreadable or missing file gives an empty array, which never equals OwnPage, so a vanished
// page fails the comparisons.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the whole content was written; a short write counts as failure.
bool putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// pageChanged says whether page.htm must differ from OwnPage after the run; readonly.htm must stay
// equal to it in every row.
void TestCommandLine::pageCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<bool>("pageChanged");

    QTest::newRow("insert")
        << QStringList{"insert", "Combo2-11", "page.htm"} << 0
        << QStringLiteral("^已插入特效 Combo2-11（窗口状态栏中的跑马灯）：</body> 前 1 段，<body> 标签加上了 style；"
                          "已写入 .*page.htm，原来的网页备份为 .*page.htm.1.bak\n$")
        << QString() << true;
    // The selector is matched without regard to case, and the report prints the catalogue's own
    // spelling, Combo7-5.
    QTest::newRow("the selector in any case") << QStringList{"insert", "combo7-5", "page.htm"} << 0
                                              << QStringLiteral("^已插入特效 Combo7-5") << QString() << true;
    QTest::newRow("a ready-made page") << QStringList{"insert", "Combo4-17", "page.htm"} << 0
                                       << QStringLiteral("^已插入特效 Combo4-17（QQ菜单）") << QString() << true;
    QTest::newRow("list of a page without effects")
        << QStringList{"list", "page.htm"} << 0 << QStringLiteral("^网页 page.htm 中没有本程序插入的特效\n$")
        << QString() << false;
    QTest::newRow("remove what is not there")
        << QStringList{"remove", "Combo5-0", "page.htm"} << 1 << QString()
        << QStringLiteral("^vantrel-effects：page.htm：网页中没有特效 Combo5-0\n$") << false;
    QTest::newRow("an unknown item") << QStringList{"insert", "Combo5-99", "page.htm"} << 2 << QString()
                                     << QStringLiteral("没有特效“Combo5-99”") << false;
    QTest::newRow("a missing page") << QStringList{"insert", "Combo5-0", "nothing.htm"} << 2 << QString()
                                    << QStringLiteral("找不到网页 nothing.htm") << false;
    QTest::newRow("a folder") << QStringList{"insert", "Combo5-0", "."} << 2 << QString()
                              << QStringLiteral("是一个文件夹") << false;
    // The page exists but cannot be written, so this is exit 1, not the usage status 2.
    QTest::newRow("a read-only page") << QStringList{"insert", "Combo5-0", "readonly.htm"} << 1 << QString()
                                      << QStringLiteral("readonly.htm 是只读的") << false;
    QTest::newRow("a page too few") << QStringList{"insert", "Combo5-0"} << 2 << QString()
                                    << QStringLiteral("insert 后面要一个特效和一个网页") << false;
    QTest::newRow("list with --force") << QStringList{"list", "--force", "page.htm"} << 2 << QString()
                                       << QStringLiteral("list 不接受 --force") << false;
    QTest::newRow("an unknown option") << QStringList{"insert", "--fast", "Combo5-0", "page.htm"} << 2 << QString()
                                       << QStringLiteral("不认识的选项 fast") << false;
}

// Each row starts from fresh copies of OwnPage; DISPLAY points at a display that does not answer,
// and VANTREL_DATA_FOLDER points at the source data, so the page commands run without any display.
void TestCommandLine::pageCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, pageChanged);
    QTemporaryDir work;
    QVERIFY(putFile(work.filePath(QStringLiteral("page.htm")), OwnPage));
    QVERIFY(putFile(work.filePath(QStringLiteral("readonly.htm")), OwnPage));
    QVERIFY(QFile::setPermissions(work.filePath(QStringLiteral("readonly.htm")), QFileDevice::ReadOwner));
    // No display, and a display that does not answer is never asked.
    const Run r =
        run(QStringLiteral(VANTREL_PROGRAM), arguments,
            {QStringLiteral("DISPLAY=:4711"), QStringLiteral("VANTREL_DATA_FOLDER=" VANTREL_SOURCE_DIR "/by")},
            work.path());
    checkAnswer(r, exitCode, out, err);
    QCOMPARE(fileBytes(work.filePath(QStringLiteral("page.htm"))) != OwnPage, pageChanged);
    QCOMPARE(fileBytes(work.filePath(QStringLiteral("readonly.htm"))), OwnPage);
}

// These commands run with no extra environment, unlike the pageCommands rows that set
// VANTREL_DATA_FOLDER.
void TestCommandLine::pageCommandsRoundTrip()
{
    QTemporaryDir work;
    const QString page = work.filePath(QStringLiteral("page.htm"));
    QVERIFY(putFile(page, OwnPage));
    auto effects = [&](const QStringList &arguments) {
        return run(QStringLiteral(VANTREL_PROGRAM), arguments, {}, work.path());
    };
    QCOMPARE(effects({"insert", "Combo2-2", "page.htm"}).exitCode, 0);
    QCOMPARE(effects({"insert", "cb1-3", "page.htm"}).exitCode, 0);
    Run list = effects({"list", "page.htm"});
    QCOMPARE(list.exitCode, 0);
    // In the order the page holds them: cb1-3's head step stands first.
    QCOMPARE(list.out, QStringLiteral("cb1-3\t跟随鼠标的\"十字架\"\t已是最新\nCombo2-2\t定时关闭窗口\t已是最新\n"));
    // Inserting an item already there and unchanged succeeds without rewriting the page.
    const Run again = effects({"insert", "Combo2-2", "page.htm"});
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(QStringLiteral("已是最新，网页没有改动")), qPrintable(again.out));

    // An edited block is kept unless --force says otherwise.
    QByteArray edited = fileBytes(page);
    // Changing the inserted text by hand makes list report the block as edited since insertion.
    edited.replace("5000", "7000");
    QVERIFY(putFile(page, edited));
    QVERIFY(effects({"list", "page.htm"}).out.contains(QStringLiteral("已是最新，插入后被改动过")));
    // Without --force an edited block is not removed: exit 1, a message naming --force, and the
    // page bytes unchanged.
    const Run kept = effects({"remove", "Combo2-2", "page.htm"});
    QCOMPARE(kept.exitCode, 1);
    QVERIFY2(kept.err.contains(QStringLiteral("--force")), qPrintable(kept.err));
    QCOMPARE(fileBytes(page), edited);
    QCOMPARE(effects({"remove", "--force", "Combo2-2", "page.htm"}).exitCode, 0);
    // Once both effects are removed the page must be byte for byte OwnPage again, CRLF line ends
    // included.
    const Run last = effects({"remove", "cb1-3", "page.htm"});
    QCOMPARE(last.exitCode, 0);
    QVERIFY(last.out.startsWith(QStringLiteral("已去掉特效 cb1-3")));
    QCOMPARE(fileBytes(page), OwnPage);
}

// No QApplication is created in the test process: every check here runs another program as a
// child.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
