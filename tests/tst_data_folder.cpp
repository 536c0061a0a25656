// Where the data folder is: the current directory's by first, then the user's copy of the
// installed one, made on first start and refreshed when the installed files change.

#include "desktop/data_folder.h"
#include "desktop/data_folder_location.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

// A later installation: new bytes and, as a package gives them, a new time.
void reinstall(const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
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
    void newInstallationRefreshesButKeepsTheWrittenPage();
    void failedRefreshKeepsTheOldCopyAndSaysWhy();
    void nothingAnywhereNamesEveryPlace_data();
    void nothingAnywhereNamesEveryPlace();
    void byPathsResolveUnderTheChosenFolder();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    DataFolderPlaces places() const { return {path("cwd"), path("prefix/share/vantrel-effects/by"), path("xdg/by")}; }

    std::unique_ptr<QTemporaryDir> m_dir;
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

void TestDataFolder::newInstallationRefreshesButKeepsTheWrittenPage()
{
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    writeFile(path("xdg/by/1.htm"), "my preview");
    writeFile(path("xdg/by/notes.txt"), "mine");
    // The same installation again: what the user changed stays, what they deleted comes back.
    writeFile(path("xdg/by/index1.htm"), "edited by hand");
    QVERIFY(QFile::remove(path("xdg/by/软件/3.gif")));
    QCOMPARE(chooseDataFolder(places()).folder, path("xdg/by"));
    QCOMPARE(readFile(path("xdg/by/index1.htm")), QByteArray("edited by hand"));
    QCOMPARE(readFile(path("xdg/by/软件/3.gif")), QByteArray("GIF89a three")); // a deleted one comes back

    // A new version ships a changed picture, a new page and, by mistake, a 1.htm.
    reinstall(path("prefix/share/vantrel-effects/by/32.gif"), "GIF89a one, redrawn");
    writeFile(path("prefix/share/vantrel-effects/by/index2.htm"), "<p>two</p>");
    writeFile(path("prefix/share/vantrel-effects/by/1.htm"), "installed page");
    const DataFolderChoice choice = chooseDataFolder(places());
    QCOMPARE(choice.folder, path("xdg/by"));
    QVERIFY2(choice.problem.isEmpty(), qPrintable(choice.problem));
    QCOMPARE(readFile(path("xdg/by/32.gif")), QByteArray("GIF89a one, redrawn"));
    QCOMPARE(readFile(path("xdg/by/index2.htm")), QByteArray("<p>two</p>"));
    QCOMPARE(readFile(path("xdg/by/index1.htm")), QByteArray("<p>one</p>")); // shipped files are the program's
    QCOMPARE(readFile(path("xdg/by/1.htm")), QByteArray("my preview"));
    QCOMPARE(readFile(path("xdg/by/notes.txt")), QByteArray("mine"));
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

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
