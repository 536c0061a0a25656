// The gallery's tiles and pictures: which tiles a category and a text show, where the
// pictures are found, the stills (a picture, a missing one, a broken one), and that one tile
// at most plays, rests after its rounds and nothing plays or stays decoded once the window
// is closed. The keys, the pointer and the way in and out are in tst_keyboard_x11.

#include "catalog/effect_catalog.h"
#include "desktop/picture_file.h"
#include "desktop/picture_folder.h"
#include "find/gallery_model.h"
#include "find/gallery_window.h"
#include "find/picture_stills.h"
#include "support/test_util.h"

#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMovie>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

Q_DECLARE_METATYPE(PictureStills::State)
Q_DECLARE_METATYPE(PictureFileRead)

namespace {

QString keyOf(const QModelIndex &index)
{
    return index.data(SelectorRole).toString() + QLatin1Char('-') + index.data(IndexRole).toString();
}

int runningMovies(const QObject *window)
{
    int running = 0;
    for (const QMovie *movie : window->findChildren<QMovie *>())
        running += movie->state() == QMovie::Running;
    return running;
}

} // namespace

class TestGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void filter_data();
    void filter();
    void picturesFolderOfABuildAndAnInstallation();
    void stills_data();
    void stills();
    void releaseDropsStillsOnTheirWay();
    void pictureFileLimits_data();
    void pictureFileLimits();
    void hugePictureFileIsNeverRead();
    void oneTilePlaysThenRests();
    void closedGalleryPlaysNothingAndKeepsNoStill();

private:
    QTemporaryDir m_pictures;
    const EffectSearch m_search;
};

void TestGallery::initTestCase()
{
    // Three items with a moving picture, one with a broken file, the rest with none.
    const QString moving = QStringLiteral(VANTREL_SOURCE_DIR "/tests/fixtures/moving.webp");
    for (const char *key : {"cb1-0", "cb1-1", "cb1-2"})
        QVERIFY(QFile::copy(moving, m_pictures.filePath(QStringLiteral("%1.webp").arg(QLatin1String(key)))));
    QFile broken(m_pictures.filePath(QStringLiteral("cb1-3.webp")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("RIFF\x20\x00\x00\x00WEBPVP8 not a picture at all");
    broken.close();
    // A sparse file far larger than any picture: it takes no room on the disk, only read does it cost.
    QFile huge(m_pictures.filePath(QStringLiteral("cb1-5.webp")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(qint64(3) << 30));
    huge.close();
    usePicturesFolder(m_pictures.path());
}

void TestGallery::cleanupTestCase()
{
    usePicturesFolder({});
}

void TestGallery::filter_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");        // -1: any number above none
    QTest::addColumn<QString>("first");    // empty: no tile
    QTest::addColumn<QString>("onlyFrom"); // every tile from this category, or any
    QTest::addColumn<bool>("nearestOnly");
    const auto categories = EffectCatalog::instance().categories();
    const int clocks = int(categories[5].items.size());
    QTest::newRow("everything, in catalogue order") << -1 << "" << 135 << "cb1-0"
                                                    << "" << false;
    QTest::newRow("spaces are no filter") << -1 << "   " << 135 << "cb1-0"
                                          << "" << false;
    QTest::newRow("one category, in list order") << 5 << "" << clocks << "Combo6-0"
                                                 << "Combo6" << false;
    QTest::newRow("text, as search finds it") << -1 << "日历" << -1 << "Combo6-11"
                                              << "" << false;
    QTest::newRow("text within a category") << 6 << "youxi" << -1 << ""
                                            << "Combo7" << false;
    QTest::newRow("text found only in another category") << 0 << "日历" << 0 << ""
                                                         << "" << false;
    QTest::newRow("nothing found: the nearest names") << -1 << "shubao" << -1 << ""
                                                      << "cb1" << true;
}

void TestGallery::filter()
{
    QFETCH(int, category);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, onlyFrom);
    QFETCH(bool, nearestOnly);
    GalleryModel model(m_search);
    model.setFilter(category, text);
    if (count >= 0)
        QCOMPARE(model.rowCount(), count);
    else
        QVERIFY(model.rowCount() > 0);
    if (!first.isEmpty())
        QCOMPARE(keyOf(model.index(0)), first);
    QCOMPARE(model.nearestOnly(), nearestOnly);
    int previous = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        if (!onlyFrom.isEmpty())
            QCOMPARE(index.data(SelectorRole).toString(), onlyFrom);
        QVERIFY(!index.data(NameRole).toString().isEmpty());
        QVERIFY(!index.data(DescriptionRole).toString().isEmpty());
        QVERIFY(!index.data(CategoryRole).toString().isEmpty());
        QCOMPARE(model.rowOf(index.data(SelectorRole).toString(), index.data(IndexRole).toInt()), row);
        if (text.trimmed().isEmpty() && category >= 0) {
            QCOMPARE(index.data(IndexRole).toInt(), previous + 1);
            previous = index.data(IndexRole).toInt();
        }
    }
}

void TestGallery::picturesFolderOfABuildAndAnInstallation()
{
    // This build tree: the checkout it was made from.
    QCOMPARE(picturesFolderFor(QStringLiteral(VANTREL_BINARY_DIR)),
             QDir::cleanPath(QStringLiteral(VANTREL_SOURCE_DIR "/pictures")));
    // An installation, under any prefix: beside the data folder.
    QTemporaryDir prefix;
    QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
    QCOMPARE(picturesFolderFor(prefix.filePath(QStringLiteral("bin"))),
             prefix.filePath(QStringLiteral("share/vantrel-effects/pictures")));
}

void TestGallery::stills_data()
{
    QTest::addColumn<int>("listIndex"); // in cb1
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<PictureStills::State>("state");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("a picture") << 0 << 1.0 << PictureStills::State::Ready << QSize(240, 150);
    QTest::newRow("a picture, screen at scale 2") << 1 << 2.0 << PictureStills::State::Ready << QSize(480, 300);
    QTest::newRow("a broken file") << 3 << 1.0 << PictureStills::State::Unreadable << QSize(0, 0);
    QTest::newRow("no file") << 4 << 1.0 << PictureStills::State::Missing << QSize(0, 0);
    QTest::newRow("a file far larger than any picture") << 5 << 1.0 << PictureStills::State::TooLarge << QSize(0, 0);
}

void TestGallery::stills()
{
    QFETCH(int, listIndex);
    QFETCH(qreal, ratio);
    QFETCH(PictureStills::State, state);
    QFETCH(QSize, pixels);
    PictureStills stills(QSize(240, 150));
    QSignalSpy ready(&stills, &PictureStills::ready);
    QCOMPARE(stills.still(QStringLiteral("cb1"), listIndex, ratio).state, PictureStills::State::Loading);
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(ready.first().at(1).toInt(), listIndex);
    const PictureStills::Still still = stills.still(QStringLiteral("cb1"), listIndex, ratio);
    QCOMPARE(still.state, state);
    QCOMPARE(still.pixmap.size(), pixels);
    if (!pixels.isEmpty())
        QCOMPARE(still.pixmap.deviceIndependentSize(), QSizeF(240, 150));
    QCOMPARE(PictureStills::problemText(still.state).isEmpty(), state == PictureStills::State::Ready);
}

void TestGallery::releaseDropsStillsOnTheirWay()
{
    PictureStills stills(QSize(240, 150));
    for (int i = 0; i < 3; ++i)
        stills.still(QStringLiteral("cb1"), i, 1.0);
    stills.release();
    stills.waitForDecoding();
    QCOMPARE(stills.count(), 0);
    QCOMPARE(stills.bytes(), 0);
    // Asked again, it is decoded again.
    stills.still(QStringLiteral("cb1"), 0, 1.0);
    stills.waitForDecoding();
    QCOMPARE(stills.still(QStringLiteral("cb1"), 0, 1.0).state, PictureStills::State::Ready);
    QCOMPARE(stills.bytes(), 240 * 150 * 4);
}

void TestGallery::pictureFileLimits_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("abandonAfter"); // pieces read before the reader is told to stop; -1 never
    QTest::addColumn<PictureFileRead>("outcome");
    QTest::newRow("the largest size read") << MostPictureFileBytes << -1 << PictureFileRead::Read;
    QTest::newRow("a byte more") << MostPictureFileBytes + 1 << -1 << PictureFileRead::TooLarge;
    QTest::newRow("abandoned before the first piece") << qint64(1) << 0 << PictureFileRead::Abandoned;
    QTest::newRow("abandoned halfway") << MostPictureFileBytes / 2 << 3 << PictureFileRead::Abandoned;
}

void TestGallery::pictureFileLimits()
{
    QFETCH(qint64, size);
    QFETCH(int, abandonAfter);
    QFETCH(PictureFileRead, outcome);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("p.webp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
    file.close();
    int asked = 0;
    QByteArray bytes;
    QCOMPARE(readPictureFile(file.fileName(), bytes, [&] { return abandonAfter >= 0 && asked++ >= abandonAfter; }),
             outcome);
    QCOMPARE(bytes.size(), outcome == PictureFileRead::Read ? size : 0);
    if (outcome == PictureFileRead::Abandoned)
        QCOMPARE(asked, abandonAfter + 1); // it stopped at once, not at the end of the file
}

void TestGallery::hugePictureFileIsNeverRead()
{
    const qint64 before = statusKiB("VmHWM");
    if (before < 0)
        QSKIP("no /proc/self/status here to tell the peak memory");
    {
        PictureStills stills(QSize(240, 150));
        stills.still(QStringLiteral("cb1"), 5, 1.0);
        stills.waitForDecoding();
        QCOMPARE(stills.still(QStringLiteral("cb1"), 5, 1.0).state, PictureStills::State::TooLarge);
    }
    {
        // The tile of the huge file current: it shows its problem and plays nothing.
        GalleryWindow gallery(nullptr);
        gallery.open(QStringLiteral(""));
        GalleryModel &model = *static_cast<GalleryModel *>(gallery.tiles()->model());
        gallery.tiles()->setCurrentIndex(model.index(model.rowOf(QStringLiteral("cb1"), 5)));
        QVERIFY(!gallery.playing());
        gallery.close();
    }
    QVERIFY2(statusKiB("VmHWM") - before < 64 * 1024,
             qPrintable(QStringLiteral("peak memory grew by %1 KiB").arg(statusKiB("VmHWM") - before)));
}

void TestGallery::oneTilePlaysThenRests()
{
    GalleryWindow gallery(nullptr);
    gallery.open(QString(""));
    QListView *tiles = gallery.tiles();
    // The current tile plays: the first, which has a picture.
    QVERIFY(gallery.playing());
    QCOMPARE(gallery.playingTile(), tiles->currentIndex());
    QCOMPARE(runningMovies(&gallery), 1);
    // Another current tile takes over; one without a picture plays nothing.
    tiles->setCurrentIndex(tiles->model()->index(1, 0));
    QCOMPARE(gallery.playingTile().row(), 1);
    QCOMPARE(runningMovies(&gallery), 1);
    tiles->setCurrentIndex(tiles->model()->index(4, 0));
    QVERIFY(!gallery.playing());
    QCOMPARE(runningMovies(&gallery), 0);
    // After its rounds the picture rests on its first frame, and stays at rest.
    tiles->setCurrentIndex(tiles->model()->index(2, 0));
    QPointer<QMovie> movie = gallery.playing();
    QVERIFY(movie);
    const int frameCount = movie->frameCount();
    QCOMPARE(frameCount, 4);
    QSignalSpy frames(movie.data(), &QMovie::frameChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!gallery.playing(), 10000);
    // Every frame of every round after the first frame it started on, then the first frame
    // once more, where it rests.
    QCOMPARE(frames.count(), GalleryWindow::PlayRounds * frameCount);
    QTRY_VERIFY(!movie); // gone, with its timer
    QCOMPARE(runningMovies(&gallery), 0);
    tiles->setCurrentIndex(tiles->model()->index(2, 0));
    QVERIFY(!gallery.playing());
    // Filtering makes the first match current, and it plays.
    gallery.field()->setText(QStringLiteral("不同样式的鼠标指针"));
    QCOMPARE(keyOf(tiles->currentIndex()), QStringLiteral("cb1-1"));
    QCOMPARE(gallery.playingTile(), tiles->currentIndex());
}

void TestGallery::closedGalleryPlaysNothingAndKeepsNoStill()
{
    GalleryWindow gallery(nullptr);
    gallery.open(QString(""));
    QVERIFY(QTest::qWaitForWindowExposed(&gallery));
    gallery.grab(); // paints the tiles, which asks for their stills
    gallery.stills().waitForDecoding();
    QVERIFY(gallery.stills().count() >= 4);
    QVERIFY(gallery.stills().bytes() > 0);
    QVERIFY(gallery.playing());
    gallery.hide();
    QVERIFY(!gallery.playing());
    QCOMPARE(runningMovies(&gallery), 0);
    QCOMPARE(gallery.stills().count(), 0);
    // Open again: the same tile current, playing again.
    gallery.open();
    QCOMPARE(gallery.playingTile(), gallery.tiles()->currentIndex());
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
