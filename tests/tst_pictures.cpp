// The effects' moving pictures against the pages they were taken from: every item has one, Qt
// decodes it as a picture that moves through at least three different frames, none of its
// frames showed a file path or file name, and it was taken from the page the item has now. On
// a fault it names each item and the command that renews exactly those; it also prints how much
// of each picture's frame ever changes.

#include "support/picture_check.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

const QString sourceDir = QStringLiteral(VANTREL_SOURCE_DIR);

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), qPrintable(path));
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QStringList keysOf(const QList<PictureFault> &faults)
{
    QStringList keys;
    for (const PictureFault &f : faults)
        keys << f.key;
    return keys;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void everyItemHasACurrentMovingPicture();
    void faultsNameTheirItems_data();
    void faultsNameTheirItems();
};

// The real catalogue, as effects-export writes it now, against the committed pictures.
void TestPictures::everyItemHasACurrentMovingPicture()
{
    QVERIFY2(QImageReader::supportedImageFormats().contains("webp"),
             "Qt reads no WebP here: install qt6-image-formats-plugins (tools/setup-debian.sh)");
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess exporter;
    exporter.setWorkingDirectory(sourceDir);
    exporter.start(QStringLiteral(VANTREL_EXPORT), {out.path()});
    QVERIFY2(exporter.waitForFinished(120000) && exporter.exitCode() == 0,
             qPrintable(QString::fromUtf8(exporter.readAllStandardError())));

    const PictureCheck check = checkPictures(out.path(), sourceDir + QStringLiteral("/pictures"));
    QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
    QCOMPARE(check.items, 135);
    // How much of each picture moves: a picture whose effect is a thin strip in an empty frame
    // shows up at the top of this list.
    QList<PictureCheck::Share> shares = check.shares;
    std::sort(shares.begin(), shares.end(), [](const auto &a, const auto &b) { return a.share < b.share; });
    QString table = QStringLiteral("Share of each picture's frame that ever changes, smallest first:\n");
    for (const auto &s : shares)
        table += QStringLiteral("  %1 %2 %3\n")
                     .arg(QString::number(s.share * 100, 'f', 0) + QLatin1Char('%'), -4)
                     .arg(s.key, s.name);
    std::fputs(qUtf8Printable(table), stderr);
    if (!check.faults.isEmpty()) {
        // The whole list, which may be longer than a failure message holds.
        std::fputs(qUtf8Printable(QStringLiteral("%1 of %2 pictures need renewing:\n%3")
                                      .arg(check.faults.size())
                                      .arg(check.items)
                                      .arg(describeFaults(check.faults))),
                   stderr);
        QFAIL(qPrintable(QStringLiteral("%1 pictures need renewing (listed above, with the command that renews them)")
                             .arg(check.faults.size())));
    }
    // They ship in the package: all of them together stay small.
    QVERIFY2(check.totalBytes <= 8 * 1024 * 1024,
             qPrintable(QStringLiteral("the pictures take %1 bytes, more than 8 MiB").arg(check.totalBytes)));
}

// A small export of three items (one a ready-made page) and pictures that were current for it,
// then one thing changed: only the item it touches is named, with the command for it.
void TestPictures::faultsNameTheirItems_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QString>("why");

    QTest::newRow("nothing changed") << QString() << QStringList() << QString();
    QTest::newRow("an item's text changed") << "page" << QStringList{QStringLiteral("sel-1")} << "has changed";
    QTest::newRow("a ready-made page changed") << "external" << QStringList{QStringLiteral("other-0")} << "has changed";
    QTest::newRow("a picture is missing") << "no picture" << QStringList{QStringLiteral("sel-0")} << "no picture";
    QTest::newRow("an item is not in the manifest") << "no entry" << QStringList{QStringLiteral("sel-1")}
                                                    << "not in the manifest";
    QTest::newRow("a picture is still") << "still" << QStringList{QStringLiteral("sel-0")} << "does not move";
    QTest::newRow("a picture is damaged") << "damaged" << QStringList{QStringLiteral("sel-1")} << "cannot";
    QTest::newRow("a picture of two frames") << "two frames" << QStringList{QStringLiteral("sel-0")} << "fewer than three";
    QTest::newRow("a frame shows a build folder's address") << "address" << QStringList{QStringLiteral("sel-1")}
                                                            << "file:///tmp/build/export/by/page.htm";
    QTest::newRow("a drawn tab shows a page's file name") << "file name" << QStringList{QStringLiteral("other-0")}
                                                         << "Combo2-3.htm";
}

void TestPictures::faultsNameTheirItems()
{
    QFETCH(QString, change);
    QFETCH(QStringList, named);
    QFETCH(QString, why);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString exportDir = dir.filePath(QStringLiteral("export"));
    const QString pictures = dir.filePath(QStringLiteral("pictures"));
    writeFile(exportDir + QStringLiteral("/catalogue.json"), R"({"categories": [
        {"selector": "sel", "items": [{"index": 0, "name": "甲", "externalPage": null},
                                      {"index": 1, "name": "乙", "externalPage": null}]},
        {"selector": "other", "items": [{"index": 0, "name": "丙", "externalPage": "by\\ready.htm"}]}]})");
    const QList<std::pair<QString, QString>> pages{{QStringLiteral("sel-0"), QStringLiteral("by/sel-0.htm")},
                                                   {QStringLiteral("sel-1"), QStringLiteral("by/sel-1.htm")},
                                                   {QStringLiteral("other-0"), QStringLiteral("by/ready.htm")}};
    QFile moving(sourceDir + QStringLiteral("/pictures/cb1-0.webp"));
    QVERIFY(moving.open(QIODevice::ReadOnly));
    const QByteArray picture = moving.readAll();
    QJsonObject manifest;
    for (const auto &[key, page] : pages) {
        const QByteArray text = "<p>" + key.toUtf8() + "</p>\r\n";
        writeFile(exportDir + QLatin1Char('/') + page, text);
        writeFile(QStringLiteral("%1/%2.webp").arg(pictures, key), picture);
        manifest[key] = QJsonObject{{QStringLiteral("picture"), key + QStringLiteral(".webp")},
                                    {QStringLiteral("page"), sha256(text)}};
    }

    if (change == QLatin1String("page"))
        writeFile(exportDir + QStringLiteral("/by/sel-1.htm"), "<p>sel-1 changed</p>\r\n");
    else if (change == QLatin1String("external"))
        writeFile(exportDir + QStringLiteral("/by/ready.htm"), "<p>a new version</p>\r\n");
    else if (change == QLatin1String("no picture"))
        QVERIFY(QFile::remove(pictures + QStringLiteral("/sel-0.webp")));
    else if (change == QLatin1String("no entry"))
        manifest.remove(QStringLiteral("sel-1"));
    else if (change == QLatin1String("still"))
        QVERIFY(QImage(480, 300, QImage::Format_RGB32).save(pictures + QStringLiteral("/sel-0.webp"), "webp"));
    else if (change == QLatin1String("two frames"))
        QVERIFY(QFile::remove(pictures + QStringLiteral("/sel-0.webp")) &&
                QFile::copy(sourceDir + QStringLiteral("/tests/fixtures/two_frames.webp"),
                            pictures + QStringLiteral("/sel-0.webp")));
    else if (change == QLatin1String("address"))
        manifest[QStringLiteral("sel-1")] = QJsonObject{
            {QStringLiteral("picture"), QStringLiteral("sel-1.webp")},
            {QStringLiteral("page"), manifest[QStringLiteral("sel-1")][QStringLiteral("page")]},
            {QStringLiteral("shows"), QStringLiteral("新窗口 file:///tmp/build/export/by/page.htm 420 × 300")}};
    else if (change == QLatin1String("file name"))
        manifest[QStringLiteral("other-0")] = QJsonObject{
            {QStringLiteral("picture"), QStringLiteral("other-0.webp")},
            {QStringLiteral("page"), manifest[QStringLiteral("other-0")][QStringLiteral("page")]},
            {QStringLiteral("shows"), QStringLiteral("Combo2-3.htm 看看浏览器的标签页")}};
    else if (change == QLatin1String("damaged"))
        writeFile(pictures + QStringLiteral("/sel-1.webp"), picture.left(picture.size() / 3));
    writeFile(pictures + QStringLiteral("/manifest.json"), QJsonDocument(manifest).toJson());

    const PictureCheck check = checkPictures(exportDir, pictures);
    QVERIFY2(check.error.isEmpty(), qPrintable(check.error));
    QCOMPARE(check.items, 3);
    QCOMPARE(keysOf(check.faults), named);
    if (!named.isEmpty()) {
        QVERIFY2(check.faults.first().why.contains(why), qPrintable(check.faults.first().why));
        const QString said = describeFaults(check.faults);
        QVERIFY2(said.contains(QStringLiteral("bash tools/pictures/renew.sh %1\n").arg(named.join(QLatin1Char(' ')))),
                 qPrintable(said));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
