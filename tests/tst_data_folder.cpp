// Where the data folder is: a named one, the current directory's by for the program in its
// build tree, then the user's copy of the installed one, made on first start and brought up
// to date when an installation ships new files, without losing what the user changed.

#include "desktop/data_folder.h"
#include "desktop/data_folder_location.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A later installation: new bytes, or the same bytes, and, as a package or a rebuild gives
// them, a new time.
void reinstall(const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
}

QStringList filesUnder(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theCurrentDirectoryWins_data();
    void theCurrentDirectoryWins();
    void firstStartCopiesTheInstalledFolder();
    void startedInTheInstalledShareFolder();
    void installedProgramIgnoresTheCurrentDirectory();
    void aNamedFolderWins();
    void newInstallationRefreshesButKeepsTheWrittenPage();
    void reinstallKeepsWhatTheUserChanged_data();
    void reinstallKeepsWhatTheUserChanged();
    void installationsAreNoticedWithoutReadingEachStart_data();
    void installationsAreNoticedWithoutReadingEachStart();
    void failedRefreshKeepsTheOldCopyAndSaysWhy();
    void fullDiskLosesNothing_data();
    void fullDiskLosesNothing();
    void nothingAnywhereNamesEveryPlace_data();
    void nothingAnywhereNamesEveryPlace();
    void byPathsResolveUnderTheChosenFolder();
    void userDataFolderFollowsTheXdgRules_data();
    void userDataFolderFollowsTheXdgRules();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    DataFolderPlaces places() const
    {
        return {path("cwd"), path("prefix/share/vantrel-effects/by"), path("xdg/by"), {}, {}};
    }

    QString shipped(const QString &name) const { return path("prefix/share/vantrel-effects/by/" + name); }
    QString stamp() const { return path("xdg/shipped-files.stamp"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mounted;
};

void TestDataFolder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir().mkpath(path("cwd"));
    writeFile(path("prefix/share/vantrel-effects/by/32.gif"), "GIF89a one");
    writeFile(path("prefix/share/vantrel-effects/by/软件/3.gif"), "GIF89a three");
    writeFile(path("prefix/share/vantrel-effects/by/index1.htm"), "<p>one</p>");
}

void TestDataFolder::cleanup()
{
    useDataFolder({});
    if (!m_mounted.isEmpty())
        QProcess::execute(QStringLiteral("umount"), {m_mounted});
    m_mounted.clear();
    m_dir.reset();
}

void TestDataFolder::theCurrentDirectoryWins_data()
{
    QTest::addColumn<bool>("userCopyToo");
    QTest::newRow("over the installed copy") << false;
    QTest::newRow("over an existing user copy") << true;
}

void TestDataFolder::theCurrentDirectoryWins()
{
    QFETCH(bool, userCopyToo);
    if (userCopyToo)
        QDir().mkpath(path("xdg/by"));
    QDir().mkpath(path("cwd/by"));
    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("cwd/by"));
    QVERIFY(choice.problem.isEmpty());
    QCOMPARE(QFileInfo::exists(path("xdg/by/32.gif")), false); // nothing copied
}

void TestDataFolder::firstStartCopiesTheInstalledFolder()
{
    // A file by the name of the written page in the installed folder is not the user's page.
    writeFile(path("prefix/share/vantrel-effects/by/1.htm"), "installed page");
    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
    QCOMPARE(readFile(path("xdg/by/32.gif")), QByteArray("GIF89a one"));
    QCOMPARE(readFile(path("xdg/by/软件/3.gif")), QByteArray("GIF89a three"));
    QCOMPARE(readFile(path("xdg/by/index1.htm")), QByteArray("<p>one</p>"));
    QVERIFY(!QFileInfo::exists(path("xdg/by/1.htm")));
    QVERIFY(QFileInfo(path("xdg/by/32.gif")).isWritable());
}

void TestDataFolder::startedInTheInstalledShareFolder()
{
    DataFolderPlaces from = places();
    from.currentDir = path("prefix/share/vantrel-effects");
    const DataFolderChoice choice = chooseDataFolder(from);
    QCOMPARE(choice.folder, path("xdg/by"));
    QCOMPARE(readFile(path("xdg/by/32.gif")), QByteArray("GIF89a one"));
}

void TestDataFolder::installedProgramIgnoresTheCurrentDirectory()
{
    // Started from a folder that holds someone else's by, the installed program (no current
    // directory among its places) still uses the user's own copy.
    QDir().mkpath(path("cwd/by"));
    DataFolderPlaces installed = places();
    installed.currentDir.clear();
    const DataFolderChoice choice = chooseDataFolder(installed);
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
}

void TestDataFolder::aNamedFolderWins()
{
    QDir().mkpath(path("cwd/by"));
    QDir().mkpath(path("mine"));
    DataFolderPlaces named = places();
    named.namedBy = path("mine");
    QCOMPARE(chooseDataFolder(named).folder, path("mine"));
    // A name that is no folder is said, and the usual choice goes on.
    named.namedBy = path("nowhere");
    const DataFolderChoice choice = chooseDataFolder(named);
    QCOMPARE(choice.folder, path("cwd/by"));
    QVERIFY2(choice.problem.contains(QDir::toNativeSeparators(path("nowhere"))), qPrintable(choice.problem));
}

void TestDataFolder::newInstallationRefreshesButKeepsTheWrittenPage()
{
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    writeFile(path("xdg/by/1.htm"), "my preview");
    writeFile(path("xdg/by/notes.txt"), "mine");
    // The same installation again: what the user changed stays, what they deleted comes back.
    writeFile(path("xdg/by/index1.htm"), "edited by hand");
    QVERIFY(QFile::remove(path("xdg/by/软件/3.gif")));
    QCOMPARE(chooseDataFolder(places()).notice, QString());
    QCOMPARE(readFile(path("xdg/by/index1.htm")), QByteArray("edited by hand"));
    QCOMPARE(readFile(path("xdg/by/软件/3.gif")), QByteArray("GIF89a three")); // a deleted one comes back

    // A new version ships a changed picture, a new page and, by mistake, a 1.htm.
    reinstall(shipped("32.gif"), "GIF89a one, redrawn");
    writeFile(shipped("index2.htm"), "<p>two</p>");
    writeFile(shipped("1.htm"), "installed page");
    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
    QCOMPARE(readFile(path("xdg/by/32.gif")), QByteArray("GIF89a one, redrawn"));
    QCOMPARE(readFile(path("xdg/by/index2.htm")), QByteArray("<p>two</p>"));
    QCOMPARE(readFile(path("xdg/by/1.htm")), QByteArray("my preview"));
    QCOMPARE(readFile(path("xdg/by/notes.txt")), QByteArray("mine"));
}

void TestDataFolder::reinstallKeepsWhatTheUserChanged_data()
{
    // The user may edit index1.htm; the next installation ships index1.htm (B) and 32.gif (A)
    // anew or not; the stamp of what was shipped to the user may be damaged on disk.
    QTest::addColumn<bool>("editB");
    QTest::addColumn<QByteArray>("newA"); // empty: as before
    QTest::addColumn<QByteArray>("newB");
    QTest::addColumn<QString>("stampFault"); // "", "missing", "empty", "corrupted", "cut short"
    QTest::addColumn<QByteArray>("userA");   // the user's copy afterwards
    QTest::addColumn<QByteArray>("userB");
    QTest::addColumn<QStringList>("beside"); // new versions put beside the user's files
    const QByteArray a = "GIF89a one", b = "<p>one</p>", edited = "<p>mine</p>", a2 = "GIF89a two", b2 = "<p>uno</p>";
    const QString newA = newVersionName("32.gif"), newB = newVersionName("index1.htm");
    QTest::newRow("A changed, B edited") << true << a2 << QByteArray() << "" << a2 << edited << QStringList();
    QTest::newRow("B changed, untouched") << false << QByteArray() << b2 << "" << a << b2 << QStringList();
    QTest::newRow("B changed, edited") << true << QByteArray() << b2 << "" << a << edited << QStringList{newB};
    QTest::newRow("same bytes, new times, B edited") << true << a << b << "" << a << edited << QStringList();
    QTest::newRow("stamp missing, nothing edited") << false << a2 << QByteArray() << "missing" << a << b
                                                   << QStringList{newA};
    QTest::newRow("stamp truncated to 0 bytes, B edited")
        << true << QByteArray() << QByteArray() << "empty" << a << edited << QStringList{newB};
    QTest::newRow("stamp corrupted, A and B changed, B edited")
        << true << a2 << b2 << "corrupted" << a << edited << QStringList{newA, newB};
    QTest::newRow("stamp cut short, A changed") << false << a2 << QByteArray() << "cut short" << a << b
                                                << QStringList{newA};
}

void TestDataFolder::reinstallKeepsWhatTheUserChanged()
{
    QFETCH(bool, editB);
    QFETCH(QByteArray, newA);
    QFETCH(QByteArray, newB);
    QFETCH(QString, stampFault);
    QFETCH(QByteArray, userA);
    QFETCH(QByteArray, userB);
    QFETCH(QStringList, beside);
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    const QByteArray goodStamp = readFile(stamp());
    QVERIFY(goodStamp.size() > 64);
    if (editB)
        writeFile(path("xdg/by/index1.htm"), "<p>mine</p>");
    if (!newA.isEmpty())
        reinstall(shipped("32.gif"), newA);
    if (!newB.isEmpty())
        reinstall(shipped("index1.htm"), newB);
    if (stampFault == "missing")
        QVERIFY(QFile::remove(stamp()));
    else if (stampFault == "empty")
        writeFile(stamp(), "");
    else if (stampFault == "corrupted") // one digit of a digest changed
        writeFile(stamp(), QByteArray(goodStamp).replace(goodStamp.indexOf('\n') + 5, 1, "x"));
    else if (stampFault == "cut short")
        writeFile(stamp(), goodStamp.left(goodStamp.size() / 2));

    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
    QCOMPARE(readFile(path("xdg/by/32.gif")), userA);
    QCOMPARE(readFile(path("xdg/by/index1.htm")), userB);
    QStringList expected = beside + QStringList{"32.gif", "index1.htm"};
    expected.sort();
    QCOMPARE(filesUnder(path("xdg/by")), expected);
    for (const QString &name : beside) {
        const QString original = name.startsWith("32") ? "32.gif" : "index1.htm";
        QCOMPARE(readFile(path("xdg/by/" + name)), readFile(shipped(original)));
        QVERIFY2(choice.notice.contains(QDir::toNativeSeparators(path("xdg/by/" + name))), qPrintable(choice.notice));
    }
    QCOMPARE(choice.notice.isEmpty(), beside.isEmpty());
    // Said once: the next start changes nothing and says nothing.
    const DataFolderChoice again = chooseDataFolder(places());
    QCOMPARE(again.notice, QString());
    QCOMPARE(readFile(path("xdg/by/32.gif")), userA);
    QCOMPARE(readFile(path("xdg/by/index1.htm")), userB);
    QCOMPARE(filesUnder(path("xdg/by")), expected);
}

void TestDataFolder::installationsAreNoticedWithoutReadingEachStart_data()
{
    QTest::addColumn<QString>("change");
    // A package replaces a file by renaming a new one over it; its size and time may be as before.
    QTest::newRow("replaced, same size and time") << "replaced";
    // A copy made by the previous version, whose stamp says nothing of the installed files' times.
    QTest::newRow("changed, stamp of the previous version") << "earlier stamp";
}

void TestDataFolder::installationsAreNoticedWithoutReadingEachStart()
{
    QFETCH(QString, change);
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    const QByteArray before = "GIF89a one", after = "GIF89a ONE";
    if (change == "replaced") {
        struct stat old {};
        QCOMPARE(::stat(qPrintable(shipped("32.gif")), &old), 0);
        writeFile(shipped("32.gif.new"), after);
        const struct timespec times[2] = {old.st_atim, old.st_mtim}; // to the nanosecond
        QCOMPARE(::utimensat(AT_FDCWD, qPrintable(shipped("32.gif.new")), times, 0), 0);
        QCOMPARE(::rename(qPrintable(shipped("32.gif.new")), qPrintable(shipped("32.gif"))), 0);
    } else {
        // The same stamp as the previous version wrote it: no line on the installed files.
        QList<QByteArray> lines = readFile(stamp()).split('\n');
        QVERIFY(lines.size() > 3 && lines[1].startsWith("installed "));
        lines.removeAt(1);
        lines[0] = "vantrel-effects shipped files 2";
        lines.removeLast(); // after the closing newline
        lines.removeLast(); // the closing line
        const QByteArray body = lines.join('\n') + '\n';
        writeFile(stamp(), body + "end " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n');
        reinstall(shipped("32.gif"), after);
    }
    QCOMPARE(readFile(path("xdg/by/32.gif")), before);
    const DataFolderChoice choice = chooseDataFolder(places());
    QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
    QCOMPARE(choice.notice, QString()); // untouched by the user: replaced, nothing put beside
    QCOMPARE(readFile(path("xdg/by/32.gif")), after);
    QCOMPARE(filesUnder(path("xdg/by")), (QStringList{"32.gif", "index1.htm"}));
    QVERIFY(readFile(stamp()).startsWith("vantrel-effects shipped files 3\ninstalled "));
}

void TestDataFolder::failedRefreshKeepsTheOldCopyAndSaysWhy()
{
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    // The new version ships a file where the user's copy has a folder of that name.
    QDir().mkpath(path("xdg/by/page.htm"));
    writeFile(path("prefix/share/vantrel-effects/by/page.htm"), "<p>page</p>");
    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.contains(QStringLiteral("没能更新")), qPrintable(choice.problem));
    QVERIFY2(choice.problem.contains(QDir::toNativeSeparators(path("xdg/by/page.htm"))), qPrintable(choice.problem));
    QCOMPARE(readFile(path("xdg/by/32.gif")), QByteArray("GIF89a one"));
}

void TestDataFolder::fullDiskLosesNothing_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("a changed shipped file") << "copy";
    QTest::newRow("a new version beside an edited file") << "beside";
    QTest::newRow("the stamp") << "stamp";
}

void TestDataFolder::fullDiskLosesNothing()
{
    QFETCH(QString, write);
    if (::geteuid() != 0)
        QSKIP("a real full file system needs root to mount one");
    // The user's data folder on a small file system of its own.
    QDir().mkpath(path("xdg"));
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", path("xdg")}) != 0)
        QSKIP("cannot mount a small file system here");
    m_mounted = path("xdg");
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    if (write == "beside")
        writeFile(path("xdg/by/index1.htm"), "<p>mine</p>");
    if (write == "stamp")
        writeFile(stamp(), ""); // damaged: every file is level, only the stamp is written again
    else
        reinstall(shipped("index1.htm"), "<p>one, again</p>");
    const QByteArray userB = readFile(path("xdg/by/index1.htm")), oldStamp = readFile(stamp());
    // Fill the disk to its last byte.
    {
        QFile filler(path("xdg/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.contains(QStringLiteral("磁盘已满")), qPrintable(choice.problem));
    QVERIFY(choice.notice.isEmpty());
    QCOMPARE(readFile(path("xdg/by/index1.htm")), userB);
    QCOMPARE(readFile(stamp()), oldStamp);
    QCOMPARE(filesUnder(path("xdg/by")), (QStringList{"32.gif", "index1.htm"}));
    QCOMPARE(filesUnder(path("xdg")), (QStringList{"filler", "shipped-files.stamp"})); // no temporary file

    // With room again, the next start finishes the work.
    QVERIFY(QFile::remove(path("xdg/filler")));
    const DataFolderChoice later = chooseDataFolder(places());
    QVERIFY2(later.problem.isEmpty(), qPrintable(later.problem));
    if (write == "copy")
        QCOMPARE(readFile(path("xdg/by/index1.htm")), QByteArray("<p>one, again</p>"));
    if (write == "beside")
        QCOMPARE(readFile(path("xdg/by/" + newVersionName("index1.htm"))), QByteArray("<p>one, again</p>"));
    QVERIFY(readFile(stamp()).size() > 64);
}

void TestDataFolder::nothingAnywhereNamesEveryPlace_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("userPlaceSays");
    QTest::newRow("no installed copy") << false << QStringLiteral("不存在");
    // The user's data folder cannot be made: a file stands where a folder must go.
    QTest::newRow("user copy cannot be made") << true << QStringLiteral("无法建立");
}

void TestDataFolder::nothingAnywhereNamesEveryPlace()
{
    QFETCH(bool, installed);
    QFETCH(QString, userPlaceSays);
    if (!installed)
        QVERIFY(QDir(path("prefix")).removeRecursively());
    writeFile(path("xdg"), "a file, not a folder");
    const DataFolderChoice choice = chooseDataFolder(places());
    QVERIFY(choice.folder.isEmpty());
    for (const QString &place : {path("cwd/by"), path("xdg/by"), path("prefix/share/vantrel-effects/by")})
        QVERIFY2(choice.problem.contains(QDir::toNativeSeparators(place)), qPrintable(choice.problem));
    QVERIFY2(choice.problem.contains(QStringLiteral("复制代码不受影响")), qPrintable(choice.problem));
    QVERIFY2(choice.problem.contains(userPlaceSays), qPrintable(choice.problem));
}

void TestDataFolder::byPathsResolveUnderTheChosenFolder()
{
    const QString current = QDir::current().absoluteFilePath(QStringLiteral("by/软件/3.gif"));
    QCOMPARE(dataFolderPath(QStringLiteral("by\\软件\\3.gif")), current);
    useDataFolder(path("xdg/by"));
    QCOMPARE(dataFolderPath(QStringLiteral("by\\软件\\3.gif")), path("xdg/by/软件/3.gif"));
    QCOMPARE(dataFolderPath(QStringLiteral("by\\1.htm")), path("xdg/by/1.htm"));
    QCOMPARE(dataFolderPath(QStringLiteral("by")), path("xdg/by"));
    useDataFolder({});
    QCOMPARE(dataFolderPath(QStringLiteral("by\\软件\\3.gif")), current);
}

void TestDataFolder::userDataFolderFollowsTheXdgRules_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("userBy"); // empty: none
    QTest::addColumn<QString>("said");   // why there is none

    const QString underHome = QStringLiteral("/home/ann/.local/share/vantrel-effects/by");
    QTest::newRow("an absolute XDG_DATA_HOME") << QByteArray("/data/ann/") << QByteArray("/home/ann")
                                               << QStringLiteral("/data/ann/vantrel-effects/by") << QString();
    QTest::newRow("none set: under HOME") << QByteArray() << QByteArray("/home/ann") << underHome << QString();
    // Taken as it stands, it would make a new copy under every folder the program starts in.
    QTest::newRow("a relative XDG_DATA_HOME is ignored")
        << QByteArray("mydata") << QByteArray("/home/ann") << underHome << QString();
    QTest::newRow("a dot is relative too") << QByteArray("./") << QByteArray("/home/ann") << underHome << QString();
    QTest::newRow("no HOME is said, never /.local")
        << QByteArray() << QByteArray() << QString() << QStringLiteral("HOME 没有设置");
    QTest::newRow("no HOME and a relative XDG_DATA_HOME")
        << QByteArray("mydata") << QByteArray() << QString() << QStringLiteral("HOME 没有设置");
    QTest::newRow("a relative HOME") << QByteArray() << QByteArray("ann") << QString()
                                     << QStringLiteral("HOME 的值“ann”不是绝对路径");
    QTest::newRow("XDG_DATA_HOME needs no HOME")
        << QByteArray("/data/ann") << QByteArray() << QStringLiteral("/data/ann/vantrel-effects/by") << QString();
}

void TestDataFolder::userDataFolderFollowsTheXdgRules()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QByteArray, home);
    QFETCH(QString, userBy);
    QFETCH(QString, said);
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME"), oldHome = qgetenv("HOME");
    const auto setOrUnset = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    setOrUnset("XDG_DATA_HOME", xdgDataHome);
    setOrUnset("HOME", home);
    // An ignored value is said on stderr; nothing else is.
    if (!xdgDataHome.isEmpty() && !xdgDataHome.startsWith('/'))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("XDG_DATA_HOME.*不是绝对路径")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const DataFolderPlaces places = standardDataFolderPlaces();
    setOrUnset("XDG_DATA_HOME", oldXdg);
    setOrUnset("HOME", oldHome);

    QCOMPARE(places.userBy, userBy);
    if (!userBy.isEmpty())
        return;
    QVERIFY2(places.userWhy.contains(said), qPrintable(places.userWhy));
    // And the start that finds no data folder anywhere says it.
    const DataFolderChoice choice = chooseDataFolder({path("cwd"), path("nowhere"), places.userBy, {}, places.userWhy});
    QVERIFY(choice.folder.isEmpty());
    QVERIFY2(choice.problem.contains(places.userWhy), qPrintable(choice.problem));
    QVERIFY2(!choice.problem.contains(QStringLiteral("/.local")), qPrintable(choice.problem));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
