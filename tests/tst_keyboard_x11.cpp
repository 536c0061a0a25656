// The keyboard over the whole program on a real X server with openbox (run through
// tests/x11/run_under_x.sh): whichever of our windows closes, and however, the window manager
// gives the main window the keyboard again and a real key reaches it; the about window and the
// colour picker are used from the keyboard; the main window's keys work in the search window;
// the gallery is used with real keys and the pointer, and reached from the tray menu and the
// search window.

#include "app/effects_app.h"
#include "app/launcher_window.h"
#include "catalog/selection.h"
#include "desktop/picture_folder.h"
#include "desktop/qt_desktop_services.h"
#include "find/gallery_model.h"
#include "find/gallery_window.h"
#include "find/picture_stills.h"
#include "find/search_palette.h"
#include "picker/colour_picker_controller.h"
#include "support/still_screen.h"
#include "support/test_util.h"
#include "support/x_active.h"
#include "support/x_round_trip.h"
#include "widgets/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMovie>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vantrel;

namespace {

QString run(const QString &program, const QStringList &args)
{
    // Asynchronously, so this process goes on answering the X server meanwhile.
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return QStringLiteral("<did not start>");
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000)
        QTest::qWait(20);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void xdotool(const QStringList &args)
{
    run(QStringLiteral("xdotool"), args);
}

// The window the window manager has made active, as pagers and task bars see it.
bool hasKeyboard(QWidget *w)
{
    return w && w->isVisible() && activeOnX() == w->winId() && QApplication::activeWindow() == w;
}

int runningMovies(const QObject *window)
{
    int running = 0;
    for (const QMovie *movie : window->findChildren<QMovie *>())
        running += movie->state() == QMovie::Running;
    return running;
}

// The tooltip on the screen, if one shows.
QWidget *visibleToolTip()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

// The middle of a tile, on the screen.
QPoint middleOf(QListView *tiles, int row)
{
    return tiles->viewport()->mapToGlobal(tiles->visualRect(tiles->model()->index(row, 0)).center());
}

void pointerTo(QPoint at)
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
}

// Whether the window is on the screen as X has it, whatever Qt believes.
bool mappedOnX(QWidget *w)
{
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
        xroundtrip::connection(), xcb_get_window_attributes(xroundtrip::connection(), xcb_window_t(w->winId())),
        nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// Asks the window manager to minimise the window, as a key of its own or a pager does.
void minimiseByTheWindowManager(QWidget *w)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(w->winId());
    message.type = xroundtrip::atom("WM_CHANGE_STATE");
    message.data.data32[0] = 3; // IconicState
    xcb_send_event(xroundtrip::connection(), false, xroundtrip::rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(xroundtrip::connection());
}

// Our windows in the window manager's stacking order, bottom first.
QList<WId> stackingOnX()
{
    xcb_connection_t *c = xroundtrip::connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, false, xroundtrip::rootWindow(), xroundtrip::atom("_NET_CLIENT_LIST_STACKING"),
                         XCB_ATOM_WINDOW, 0, 1024),
        nullptr);
    QList<WId> order;
    if (reply) {
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            order << WId(ids[i]);
        free(reply);
    }
    return order;
}

bool aboveOnX(QWidget *upper, QWidget *lower)
{
    const QList<WId> order = stackingOnX();
    return order.indexOf(upper->winId()) > order.indexOf(lower->winId()) && order.indexOf(lower->winId()) >= 0;
}

} // namespace

class TestKeyboardX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void closingHandsTheKeyboardBack_data();
    void closingHandsTheKeyboardBack();
    void galleryFromTheKeyboard();
    void galleryWithThePointer();
    void galleryFromTheTrayAndTheSearchWindow();
    void mainWindowMenu();
    void galleryStateRules();
    void launcherBringsBackAWindowMinimisedAsItsBoxCame();
    void oneMessageBoxAtATime();
    void launcherBringsABoxBackOverTheGallery();
    void closingAWindowOverABoxHandsTheKeyboardToTheBox();

private:
    QWidget *open(const QString &window);
    void waitForKeyboardInMain();
    // Escape empties a filter that holds text, and then closes the gallery.
    void closeGalleryWithEscape(GalleryWindow *gallery);
    bool galleryOverABox(QWidget *gallery, const std::function<void()> &whenOver,
                         const std::function<bool(QMessageBox *)> &back);
    // Checks that the main window shows the item as a choice in its selector does.
    void checkChosen(const QString &selector, int listIndex);

    QTemporaryDir m_pictures;
    QString m_oldCwd;
    QtDesktopServices m_desktop;
    StillScreen m_screen;
    std::unique_ptr<EffectsApp> m_app;
};

void TestKeyboardX11::initTestCase()
{
    QVERIFY(qgetenv("QT_QPA_PLATFORM") == "xcb");
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(VANTREL_SOURCE_DIR)); // the folder that holds by
    // Moving pictures for the first three cursor effects; the others have none.
    for (const char *key : {"cb1-0", "cb1-1", "cb1-2"})
        QVERIFY(QFile::copy(QStringLiteral(VANTREL_SOURCE_DIR "/tests/fixtures/moving.webp"),
                            m_pictures.filePath(QStringLiteral("%1.webp").arg(QLatin1String(key)))));
    usePicturesFolder(m_pictures.path());
    m_app = std::make_unique<EffectsApp>(m_desktop, m_screen);
    m_app->start();
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mainWindow() && m_app->mainWindow()->isVisible(), 10000);
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
    waitForKeyboardInMain();
}

void TestKeyboardX11::cleanupTestCase()
{
    m_app.reset();
    QDir::setCurrent(m_oldCwd);
}

void TestKeyboardX11::waitForKeyboardInMain()
{
    QTRY_VERIFY2_WITH_TIMEOUT(
        hasKeyboard(m_app->mainWindow()),
        qPrintable(QStringLiteral("active on X: 0x%1 (%3), main window 0x%2")
                       .arg(activeOnX(), 0, 16)
                       .arg(m_app->mainWindow()->winId(), 0, 16)
                       .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                         : QStringLiteral("none"))),
        10000);
}

// Opens a window from the main window with the keys a keyboard user has; nullptr when it
// did not open.
QWidget *TestKeyboardX11::open(const QString &window)
{
    MainWindow *main = m_app->mainWindow();
    if (window == QLatin1String("search")) {
        xdotool({"key", "ctrl+f"});
        const bool shown =
            QTest::qWaitFor([&] { return main->searchPalette() && main->searchPalette()->isVisible(); }, 10000);
        return shown ? main->searchPalette() : nullptr;
    }
    if (window == QLatin1String("gallery")) {
        xdotool({"key", "ctrl+g"});
        const bool shown = QTest::qWaitFor([&] { return main->gallery() && main->gallery()->isVisible(); }, 10000);
        return shown ? main->gallery() : nullptr;
    }
    if (window == QLatin1String("about")) {
        main->findChild<QWidget *>(QStringLiteral("Picture3"))->setFocus(Qt::TabFocusReason);
        xdotool({"key", "Return"});
        const bool shown = QTest::qWaitFor([&] { return m_app->about() && m_app->about()->isVisible(); }, 10000);
        return shown ? m_app->about() : nullptr;
    }
    xdotool({"key", "ctrl+shift+p"});
    const bool shown = QTest::qWaitFor([&] { return m_app->picker().window() != nullptr; }, 10000);
    return shown ? m_app->picker().window() : nullptr;
}

void TestKeyboardX11::closingHandsTheKeyboardBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("closeWith"); // xdotool commands, one after the other
    QTest::newRow("search window, Escape") << "search"
                                           << "key Escape";
    QTest::newRow("search window, a choice") << "search"
                                             << "type wnl|key Return";
    QTest::newRow("gallery, Escape") << "gallery"
                                     << "key Escape";
    QTest::newRow("gallery, a choice") << "gallery"
                                       << "type wnl|key Return";
    QTest::newRow("gallery, Alt+F4") << "gallery"
                                     << "key alt+F4";
    QTest::newRow("about window, Alt+F4") << "about"
                                          << "key alt+F4";
    QTest::newRow("about window, Escape") << "about"
                                          << "key Escape";
    QTest::newRow("colour picker, Escape") << "picker"
                                           << "key Escape";
    QTest::newRow("colour picker, double-click") << "picker"
                                                 << "click --repeat 2 --delay 80 1";
}

void TestKeyboardX11::closingHandsTheKeyboardBack()
{
    QFETCH(QString, window);
    QFETCH(QString, closeWith);
    waitForKeyboardInMain();
    QPointer<QWidget> opened = open(window);
    QVERIFY(opened);
    // Opened from the keyboard, the window has it: the window manager made it active.
    QTRY_VERIFY2_WITH_TIMEOUT(hasKeyboard(opened), qPrintable(opened->objectName()), 10000);
    if (closeWith.startsWith(QLatin1String("click"))) {
        const QPoint middle = opened->mapToGlobal(opened->rect().center());
        xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y())});
    }
    for (const QString &command : closeWith.split(QLatin1Char('|'))) {
        xdotool(command.split(QLatin1Char(' ')));
        // What was typed is in the window's field before the next key is sent.
        if (command.startsWith(QLatin1String("type "))) {
            const QString typed = command.mid(5);
            QLineEdit *field = nullptr;
            if (auto *search = qobject_cast<SearchPalette *>(opened.data()))
                field = search->field();
            else if (auto *gallery = qobject_cast<GalleryWindow *>(opened.data()))
                field = gallery->field();
            QTRY_VERIFY_WITH_TIMEOUT(!field || field->text() == typed, 10000);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!opened || !opened->isVisible(), 10000);
    waitForKeyboardInMain();

    // And a real key reaches it: Ctrl+F opens the search window, Escape closes it again.
    xdotool({"key", "ctrl+f"});
    SearchPalette *search = m_app->mainWindow()->searchPalette();
    QTRY_VERIFY_WITH_TIMEOUT(search && hasKeyboard(search) && search->field()->hasFocus(), 10000);
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!search->isVisible(), 10000);
    waitForKeyboardInMain();
}

void TestKeyboardX11::closeGalleryWithEscape(GalleryWindow *gallery)
{
    if (!gallery->field()->text().isEmpty()) {
        xdotool({"key", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(gallery->field()->text().isEmpty(), 10000);
        QVERIFY(gallery->isVisible());
    }
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->isVisible(), 10000);
}

void TestKeyboardX11::checkChosen(const QString &selector, int listIndex)
{
    MainWindow *main = m_app->mainWindow();
    const SelectionOutcome outcome = selectEffect(selector.toStdString(), listIndex);
    auto *box = main->findChild<QComboBox *>(selector);
    QVERIFY(box);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), listIndex, 10000);
    QVERIFY(outcome.codeText);
    QCOMPARE(main->codeText(), qs(*outcome.codeText));
}

void TestKeyboardX11::galleryFromTheKeyboard()
{
    waitForKeyboardInMain();
    QPointer<GalleryWindow> gallery = static_cast<GalleryWindow *>(open(QStringLiteral("gallery")));
    QVERIFY(gallery);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery) && gallery->tiles()->hasFocus(), 10000);
    pointerTo({1270, 790}); // off every tile
    QListView *tiles = gallery->tiles();
    gallery->field()->clear();

    // Typing, with the keyboard on the tiles, filters them; the best match is current and plays.
    xdotool({"type", "shubiao"});
    QTRY_COMPARE_WITH_TIMEOUT(gallery->field()->text(), QStringLiteral("shubiao"), 10000);
    QVERIFY(tiles->hasFocus());
    const int shown = tiles->model()->rowCount();
    QCOMPARE(std::size_t(shown), EffectSearch().find("shubiao").size());
    QVERIFY2(shown >= 7, qPrintable(QString::number(shown)));
    QCOMPARE(tiles->currentIndex().row(), 0);

    // The keys move the current tile: three tiles to a row.
    const int across = tiles->viewport()->width() / tiles->gridSize().width();
    QCOMPARE(across, 3);
    const auto press = [&](const char *key, int row) {
        xdotool({"key", QLatin1String(key)});
        QTRY_COMPARE_WITH_TIMEOUT(tiles->currentIndex().row(), row, 10000);
    };
    press("Right", 1);
    press("Down", 1 + across);
    press("Left", across);
    press("Up", 0);
    press("End", shown - 1);
    press("Home", 0);
    xdotool({"key", "Next"}); // Page Down: at least a row further
    QTRY_VERIFY_WITH_TIMEOUT(tiles->currentIndex().row() >= across, 10000);
    press("Prior", 0);

    // Only the current tile plays; Enter chooses it as its selector would.
    press("Right", 1);
    const QString selector = tiles->currentIndex().data(SelectorRole).toString();
    const int listIndex = tiles->currentIndex().data(IndexRole).toInt();
    if (QFile::exists(pictureFile(selector, listIndex))) {
        QTRY_COMPARE_WITH_TIMEOUT(gallery->playingTile(), tiles->currentIndex(), 10000);
        QCOMPARE(runningMovies(gallery), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(runningMovies(gallery), 0, 10000);
    }
    xdotool({"key", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->isVisible(), 10000);
    checkChosen(selector, listIndex);
    waitForKeyboardInMain();
    // Closed, nothing plays and no still is kept.
    QCOMPARE(runningMovies(gallery), 0);
    QCOMPARE(gallery->stills().count(), 0);
}

void TestKeyboardX11::galleryWithThePointer()
{
    waitForKeyboardInMain();
    pointerTo({1270, 790});
    QPointer<GalleryWindow> gallery = static_cast<GalleryWindow *>(open(QStringLiteral("gallery")));
    QVERIFY(gallery);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery), 10000);
    gallery->field()->clear();
    QListView *tiles = gallery->tiles();
    QCOMPARE(tiles->currentIndex().row(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(gallery->playingTile().row(), 0, 10000);

    // The tile under the pointer plays instead of the current one; one plays at a time.
    pointerTo(middleOf(tiles, 2));
    QTRY_COMPARE_WITH_TIMEOUT(gallery->playingTile().row(), 2, 10000);
    QCOMPARE(runningMovies(gallery), 1);
    QCOMPARE(tiles->currentIndex().row(), 0);
    // Over a tile with no picture, nothing plays.
    pointerTo(middleOf(tiles, 4));
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->playing(), 10000);
    QCOMPARE(runningMovies(gallery), 0);

    // A click chooses.
    const QString selector = tiles->model()->index(4, 0).data(SelectorRole).toString();
    const int listIndex = tiles->model()->index(4, 0).data(IndexRole).toInt();
    xdotool({"click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->isVisible(), 10000);
    checkChosen(selector, listIndex);
    waitForKeyboardInMain();
    QCOMPARE(runningMovies(gallery), 0);
    pointerTo({1270, 790});
}

void TestKeyboardX11::galleryFromTheTrayAndTheSearchWindow()
{
    waitForKeyboardInMain();
    MainWindow *main = m_app->mainWindow();
    // The tray menu's entry, with the main window hidden.
    main->hide();
    m_app->trayMenu()->findChild<QAction *>(QStringLiteral("trayGallery"))->trigger();
    QPointer<GalleryWindow> gallery = main->gallery();
    QTRY_VERIFY_WITH_TIMEOUT(main->isVisible() && gallery && hasKeyboard(gallery), 10000);
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->isVisible(), 10000);
    waitForKeyboardInMain();

    // The gallery key in the search window takes what was typed there along.
    xdotool({"key", "ctrl+f"});
    SearchPalette *search = main->searchPalette();
    QTRY_VERIFY_WITH_TIMEOUT(search && hasKeyboard(search) && search->field()->hasFocus(), 10000);
    xdotool({"type", "youxi"});
    QTRY_COMPARE_WITH_TIMEOUT(search->field()->text(), QStringLiteral("youxi"), 10000);
    xdotool({"key", "ctrl+g"});
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery) && !search->isVisible(), 10000);
    QCOMPARE(gallery->field()->text(), QStringLiteral("youxi"));
    QVERIFY(gallery->tiles()->model()->rowCount() >= 8);
    QCOMPARE(gallery->tiles()->model()->index(0, 0).data(SelectorRole).toString(), QStringLiteral("Combo7"));
    closeGalleryWithEscape(gallery);
    waitForKeyboardInMain();

    // And its button, clicked.
    xdotool({"key", "ctrl+f"});
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(search), 10000);
    QAbstractButton *button = search->galleryButton();
    QVERIFY(button->isVisible());
    pointerTo(button->mapToGlobal(button->rect().center()));
    xdotool({"click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery) && !search->isVisible(), 10000);
    closeGalleryWithEscape(gallery);
    waitForKeyboardInMain();
    pointerTo({1270, 790});
}

void TestKeyboardX11::mainWindowMenu()
{
    waitForKeyboardInMain();
    MainWindow *main = m_app->mainWindow();
    QMenu *menu = main->contextMenu();
    // A right click on the background opens the window's menu, and the window stays put.
    const QPoint before = main->pos();
    pointerTo(main->mapToGlobal(QPoint(390, 5)));
    xdotool({"click", "3"});
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    QCOMPARE(main->pos(), before);
    // The first entry, from the keyboard: the search window.
    xdotool({"key", "Down"});
    QTRY_VERIFY_WITH_TIMEOUT(menu->activeAction() == menu->actions().value(0), 10000);
    xdotool({"key", "Return"});
    SearchPalette *search = main->searchPalette();
    QTRY_VERIFY_WITH_TIMEOUT(search && hasKeyboard(search) && search->field()->hasFocus(), 10000);
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!search->isVisible(), 10000);
    waitForKeyboardInMain();

    // On a picture, which keeps its clicks to itself, and then a click on the gallery's entry.
    auto *copy = main->findChild<QWidget *>(QStringLiteral("Picture1"));
    pointerTo(copy->mapToGlobal(QPoint(4, 4)));
    xdotool({"click", "3"});
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    QAction *gallery = menu->findChild<QAction *>(QStringLiteral("menuGallery"));
    pointerTo(menu->mapToGlobal(menu->actionGeometry(gallery).center()));
    xdotool({"click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(main->gallery() && hasKeyboard(main->gallery()), 10000);
    closeGalleryWithEscape(main->gallery());
    waitForKeyboardInMain();
    pointerTo({1270, 790});
}

void TestKeyboardX11::galleryStateRules()
{
    waitForKeyboardInMain();
    pointerTo({1270, 790});
    QPointer<GalleryWindow> gallery = static_cast<GalleryWindow *>(open(QStringLiteral("gallery")));
    QVERIFY(gallery);
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery) && gallery->tiles()->hasFocus(), 10000);
    QLineEdit *field = gallery->field();
    QListView *tiles = gallery->tiles();
    gallery->categories()->setCurrentIndex(0);
    field->clear();

    // Reopened, the last filter is selected and typing replaces it instead of adding to it.
    xdotool({"type", "xuehu"});
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("xuehu"), 10000);
    xdotool({"key", "alt+F4"}); // closed, not emptied as Escape would
    QTRY_VERIFY_WITH_TIMEOUT(!gallery->isVisible(), 10000);
    waitForKeyboardInMain();
    QVERIFY(open(QStringLiteral("gallery")));
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery), 10000);
    QCOMPARE(field->text(), QStringLiteral("xuehu"));
    QCOMPARE(field->selectedText(), QStringLiteral("xuehu"));
    xdotool({"type", "snow"});
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("snow"), 10000);
    QCOMPARE(tiles->model()->rowCount(), 1);

    // Ctrl+A selects the filter, with the keyboard on the tiles.
    QVERIFY(tiles->hasFocus());
    xdotool({"key", "ctrl+a"});
    QTRY_COMPARE_WITH_TIMEOUT(field->selectedText(), QStringLiteral("snow"), 10000);
    xdotool({"type", "xuehua"});
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("xuehua"), 10000);

    // With the keyboard on the category list the letters still go to the filter: the list
    // would take them as a search among its own items and drop them.
    gallery->categories()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(gallery->categories()->hasFocus(), 10000);
    xdotool({"type", "snow"});
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("xuehuasnow"), 10000);
    QCOMPARE(gallery->categories()->currentIndex(), 0);
    field->setText(QStringLiteral("xuehua"));
    tiles->setFocus();

    // A category with nothing for the text says what the others hold and offers them.
    gallery->categories()->setCurrentIndex(1); // the cursor effects
    QTRY_COMPARE_WITH_TIMEOUT(tiles->model()->rowCount(), 0, 10000);
    QVERIFY(gallery->showAllButton()->isVisible());
    QVERIFY2(gallery->countLabel()->text().contains(QStringLiteral("其他类别有 1 个")),
             qPrintable(gallery->countLabel()->text()));
    tiles->setFocus();
    xdotool({"key", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(gallery->categories()->currentIndex(), 0, 10000);
    QCOMPARE(tiles->model()->rowCount(), 1);
    QVERIFY(!gallery->showAllButton()->isVisible());
    QVERIFY(gallery->isVisible());

    // Escape empties the filter first; every effect is back.
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(field->text().isEmpty(), 10000);
    QVERIFY(gallery->isVisible());
    QCOMPARE(tiles->model()->rowCount(), 135);

    // Page Down moves by a page of tiles, not a row.
    QTRY_VERIFY_WITH_TIMEOUT(tiles->hasFocus(), 10000);
    QCOMPARE(tiles->currentIndex().row(), 0);
    const int across = tiles->viewport()->width() / tiles->gridSize().width();
    const int down = std::max(1, tiles->viewport()->height() / tiles->gridSize().height());
    xdotool({"key", "Next"});
    QTRY_COMPARE_WITH_TIMEOUT(tiles->currentIndex().row(), across * down, 10000);
    xdotool({"key", "Prior"});
    QTRY_COMPARE_WITH_TIMEOUT(tiles->currentIndex().row(), 0, 10000);

    // The scrollbar shows on black: orange in its handle.
    const QImage bar = tiles->verticalScrollBar()->grab().toImage();
    int orange = 0;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            orange += bar.pixelColor(x, y) == look::orange;
    QVERIFY2(orange > 50, qPrintable(QString::number(orange)));

    // A tile's tooltip stays clear of the picture that plays under the pointer.
    const QRect first = tiles->visualRect(tiles->model()->index(0, 0));
    pointerTo(tiles->viewport()->mapToGlobal(first.center() - QPoint(0, first.height() / 4)));
    QWidget *tip = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tip = visibleToolTip()) != nullptr, 10000);
    const QRect picture(tiles->viewport()->mapToGlobal(first.topLeft()), QSize(first.width(), first.height() * 3 / 5));
    QVERIFY2(!tip->geometry().intersects(picture),
             qPrintable(
                 QStringLiteral("tip at %1,%2; picture bottom %3").arg(tip->x()).arg(tip->y()).arg(picture.bottom())));
    pointerTo({1270, 790});

    // Wider, the tiles spread over the width instead of leaving a band at the right.
    const QSize size = gallery->size();
    const int narrowView = tiles->viewport()->width();
    gallery->resize(size.width() + 300, size.height());
    QTRY_VERIFY_WITH_TIMEOUT(tiles->viewport()->width() > narrowView + 200, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(tiles->viewport()->width() - (tiles->viewport()->width() / tiles->gridSize().width()) *
                                                              tiles->gridSize().width() <
                                 tiles->viewport()->width() / tiles->gridSize().width(),
                             10000);
    gallery->resize(size);

    closeGalleryWithEscape(gallery);
    waitForKeyboardInMain();
}

QTEST_MAIN(TestKeyboardX11)
void TestKeyboardX11::launcherBringsBackAWindowMinimisedAsItsBoxCame()
{
    waitForKeyboardInMain();
    QWidget *main = m_app->mainWindow();
    QWidget *launcher = m_app->launcher();
    // The window manager hears "minimise the window" before the box is mapped, as when a box
    // comes up just as the user minimises its window: the box is then up on its own.
    enum { Waiting, LauncherClicked, Back, GaveUp } step = Waiting;
    bool boxAloneSeen = false;
    QElapsedTimer waited;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || step == Back || step == GaveUp)
            return;
        if (!waited.isValid())
            waited.start();
        if (step == Waiting && mappedOnX(box) && !mappedOnX(main)) {
            boxAloneSeen = true;
            const QPoint at = launcher->mapToGlobal(launcher->rect().center());
            QProcess::startDetached(QStringLiteral("xdotool"),
                                    {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
            step = LauncherClicked;
            waited.restart();
        } else if (step == LauncherClicked && mappedOnX(main) && mappedOnX(box)) {
            step = Back;
            box->accept();
        } else if (waited.elapsed() > 20000) {
            step = GaveUp; // out of reach: the box is ended here, and the test fails below
            box->accept();
        }
    });
    poll.start(50);
    QTimer::singleShot(0, this, [&] {
        minimiseByTheWindowManager(main);
        m_desktop.ShowMessage(main, QStringLiteral("代码过多，请在浏览特效时查看源码。"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(step == Back || step == GaveUp, 60000);
    poll.stop();
    QVERIFY2(boxAloneSeen, "the box never stood on its own: the window manager minimised it with its window");
    QCOMPARE(step, Back);
    waitForKeyboardInMain(); // and the keyboard is back in the window once the box has gone
}

#include "tst_keyboard_x11.moc"

void TestKeyboardX11::oneMessageBoxAtATime()
{
    // Beside the about window and the colour picker: a box closed by Return there once took the
    // program down (the key still being handed round when the box was deleted).
    waitForKeyboardInMain();
    QPointer<QWidget> picker = open(QStringLiteral("picker"));
    QVERIFY(picker);
    m_app->showAbout();
    QPointer<QWidget> about = m_app->about();
    QVERIFY(about && QTest::qWaitForWindowExposed(about));
    QWidget *main = m_app->mainWindow();
    const QString tooLong = QStringLiteral("代码过多，请在浏览特效时查看源码。");
    const QString other = QStringLiteral("无法打开特效预览页面。");
    // While a box waits for its OK, the same message comes again and then another one, as from
    // choices made in the gallery: never two boxes, the newest one answers its Return, and
    // every box is gone after it.
    enum { First, Again, Other, Closing, Done } step = First;
    int mostShown = 0;
    QString lastText;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        QList<QMessageBox *> shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                shown << box;
        mostShown = std::max<int>(mostShown, shown.size());
        if (step == Done)
            return;
        if (waited.elapsed() > 60000) { // out of reach: ended here, and the test fails below
            for (QMessageBox *box : shown)
                box->done(QMessageBox::Ok);
            return;
        }
        QMessageBox *box = shown.isEmpty() ? nullptr : shown.last();
        // Each message from a call of its own, as choices come, not from inside this watch.
        if (step == First && box && !hasKeyboard(box) && waited.elapsed() > 3000)
            box->activateWindow(); // as a click on it would, where the window manager left it behind
        if (step == First && box && hasKeyboard(box)) {
            step = Again;
            QTimer::singleShot(0, this, [&] { m_desktop.ShowMessage(main, tooLong); });
        } else if (step == Again) {
            step = Other;
            QTimer::singleShot(0, this, [&] { m_desktop.ShowMessage(main, other); });
        } else if (step == Other && box && box->text() == other && hasKeyboard(box)) {
            step = Closing;
            lastText = box->text();
            xdotool({"key", "Return"});
        } else if (step == Closing && shown.isEmpty()) {
            step = Done;
        }
    });
    poll.start(50);
    QTimer::singleShot(0, this, [&] { m_desktop.ShowMessage(main, tooLong); });
    QTRY_VERIFY_WITH_TIMEOUT(step == Done || waited.elapsed() > 60000, 70000);
    poll.stop();
    QCOMPARE(mostShown, 1);
    QCOMPARE(lastText, other);
    QCOMPARE(step, Done); // one Return ended them all
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(main), 10000);
    if (picker)
        picker->close();
    if (about)
        about->close();
    waitForKeyboardInMain();
}

// A box over the main window, then the gallery brought over both (a click on it); then
// `whenOver` acts, and the run ends once `back` holds (a Return or an accept done by `back`
// itself). False when it gave up, the box closed so nothing stays out of reach.
bool TestKeyboardX11::galleryOverABox(QWidget *gallery, const std::function<void()> &whenOver,
                                      const std::function<bool(QMessageBox *)> &back)
{
    enum { BoxUp, GalleryOver, Acted, Back, GaveUp } step = BoxUp;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || step == Back || step == GaveUp)
            return;
        if (waited.elapsed() > 40000) {
            step = GaveUp;
            box->accept();
        } else if (step == BoxUp && mappedOnX(box) && hasKeyboard(box)) {
            step = GalleryOver;
            gallery->raise();
            gallery->activateWindow();
        } else if (step == GalleryOver && aboveOnX(gallery, box) && hasKeyboard(gallery)) {
            step = Acted;
            whenOver();
        } else if (step == Acted && back(box)) {
            step = Back;
        }
    });
    poll.start(50);
    QTimer::singleShot(0, this, [&] {
        m_desktop.ShowMessage(m_app->mainWindow(), QStringLiteral("代码过多，请在浏览特效时查看源码。"));
    });
    const bool done =
        QTest::qWaitFor([&] { return step == GaveUp || (step == Back && !QApplication::activeModalWidget()); }, 60000);
    poll.stop();
    return done && step == Back;
}

void TestKeyboardX11::launcherBringsABoxBackOverTheGallery()
{
    waitForKeyboardInMain();
    QPointer<QWidget> gallery = open(QStringLiteral("gallery"));
    QVERIFY(gallery);
    // The launcher must bring the box back on top, where its OK can be reached.
    const bool back = galleryOverABox(
        gallery,
        [&] {
            const QPoint at = m_app->launcher()->mapToGlobal(m_app->launcher()->rect().center());
            QProcess::startDetached(QStringLiteral("xdotool"),
                                    {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        },
        [&](QMessageBox *box) {
            if (!aboveOnX(box, gallery) || !hasKeyboard(box))
                return false;
            box->accept();
            return true;
        });
    QVERIFY(back);
    waitForKeyboardInMain(); // the box's window has the keyboard once the box has gone
    QCOMPARE(open(QStringLiteral("gallery")), gallery.data());
    QTRY_VERIFY_WITH_TIMEOUT(hasKeyboard(gallery), 10000);
    closeGalleryWithEscape(static_cast<GalleryWindow *>(gallery.data()));
    waitForKeyboardInMain();
}

void TestKeyboardX11::closingAWindowOverABoxHandsTheKeyboardToTheBox()
{
    waitForKeyboardInMain();
    QPointer<QWidget> gallery = open(QStringLiteral("gallery"));
    QVERIFY(gallery);
    // Closing the gallery hands the keyboard back, and the main window cannot take it while
    // its box is up: the box does, and a Return closes it.
    const bool back = galleryOverABox(
        gallery, [&] { gallery->close(); },
        [&](QMessageBox *box) {
            if (gallery->isVisible() || !hasKeyboard(box))
                return false;
            QProcess::startDetached(QStringLiteral("xdotool"), {"key", "Return"});
            return true;
        });
    QVERIFY(back);
    waitForKeyboardInMain();
}
