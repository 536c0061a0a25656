// The main window under the offscreen platform: its layout, choosing effects with real
// mouse and key events, the code view's exact text, hover feedback and dragging.

#include "app/main_window.h"
#include "catalog/effect_catalog.h"
#include "catalog/selection.h"
#include "desktop/picture_file.h"
#include "find/effect_role.h"
#include "find/search_palette.h"
#include "support/recording_desktop_services.h"
#include "support/test_util.h"
#include "widgets/code_view.h"
#include "widgets/look.h"
#include "widgets/picture_box.h"
#include "widgets/selector_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace vantrel;

namespace {

// Hover pictures of distinct sizes, so a test can tell which file a box shows.
const QMap<int, QSize> HoverSizes = {{3, {59, 22}}, {8, {63, 26}},  {4, {57, 21}},
                                     {7, {50, 18}}, {9, {104, 17}}, {11, {90, 30}}};

// Creates by/软件 under root and writes one image for each HoverSizes entry, named after its key.
// For example, key 8 becomes by/软件/8.gif at 63×26. Each image gets its own hue from key*30, and
// the largest key, 11, gives hue 330, inside QColor's 0–359 range.
void writeHoverPictures(const QString &root)
{
    // mkpath builds both folder levels in one call, so every save below has a folder to write
    // into.
    QDir(root).mkpath(QStringLiteral("by/软件"));
    for (auto it = HoverSizes.begin(); it != HoverSizes.end(); ++it) {
        QImage img(it.value(), QImage::Format_RGB32);
        img.fill(QColor::fromHsv(it.key() * 30, 200, 200));
        // Qt writes no GIF; the reader goes by content, so a PNG under the name does.
        img.save(root + QStringLiteral("/by/软件/%1.gif").arg(it.key()), "PNG");
    }
}

// Types like a keyboard; a Chinese character comes as a key event with its text, as an
// input method commits it.
void type(QWidget *target, const QString &text)
{
    // Goes through the text one UTF-16 unit at a time. An ASCII character is sent through keyClick
    // as its Latin-1 key. Any other character is sent as Key_unknown carrying the character as
    // event text, which is what a line edit inserts.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Reads the size of the picture the box holds, not the widget's own size. That is how the hover
// tests tell which HoverSizes file was loaded.
QSize shown(PictureBox *box)
{
    return box->pixmap().size();
}

} // namespace

// The offscreen tests for the main window. init and cleanup surround every slot, so each test
// starts in a fresh temporary folder with a new window and an emptied record of desktop calls.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // Rows added here are handed to layout() one at a time through QFETCH; the same _data naming
    // pairs the later data-driven tests.
    void layout_data();
    void layout();
    void stackingAndTabOrder();
    void openingState();
    void picturesKeptInTheirOwnColours();
    void chooseWithTheMouse();
    void chooseWithTheKeyboard();
    void sameItemTwiceOverwritesEdits();
    void typingChangesNothing();
    void leavingTheFieldChoosesNothingEitherWay_data();
    void leavingTheFieldChoosesNothingEitherWay();
    void indexNamingNoItem();
    void readyMadePageMessageComesLast();
    void codeViewRoundTripOfEveryText();
    void codeViewKeepsEveryCharacter();
    void editsLeaveThePageAlone();
    void pressOnSelectedTextNeverDrags();
    void hover();
    void hoverWithAMissingPicture();
    void pressOnTheBackgroundOnlyMovesTheWindow();
    void menuShowsTheWaysToAnEffectWithTheirKeys();
    void clicksReachTheirActions();
    void searchChoosesAsTheSelectorDoes_data();
    void searchChoosesAsTheSelectorDoes();
    void searchWindowKeys();
    void keyboardReachesEveryAction();
    void everyControlIsNamedForAScreenReader();

private:
    // Builds a snapshot of every selector and of the window's outputs, so two ways of reaching the
    // same choice can be compared as a whole.
    QStringList state();
    // The window exists only between init and cleanup; calling this outside a test slot
    // dereferences an empty pointer.
    MainWindow &w() { return *m_window; }
    // Looks up a descendant by object name; it returns null if no child of type T has that name.
    template <typename T = QWidget> T *child(const char *name) { return w().findChild<T *>(QString::fromLatin1(name)); }
    QComboBox *selector(const char *name) { return child<QComboBox>(name); }
    // Picks an item through the popup list with real mouse events, so the window reacts as it
    // would to a user.
    void choose(const char *selectorName, int index);

    // Holds the temporary folder for one test. The working directory is moved into it, so the
    // window's relative by/... paths resolve there.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    // Outlives every test, which is why init clears its calls and onMessage. The tests read calls
    // as text such as "open by\\1.htm" or "move Form1".
    RecordingDesktopServices m_desktop;
    // Created in init and destroyed first in cleanup, before the working directory is restored.
    std::unique_ptr<MainWindow> m_window;
};

// Any warning that begins with "SelectorBox:" fails the running test. This covers the data rows of
// leavingTheFieldChoosesNothingEitherWay as well.
void TestMainWindow::initTestCase()
{
    // The selectors' guard against typed text leans on QComboBox's internals; a Qt that
    // no longer has them must show up here, not only as a quieter fallback.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^SelectorBox:")));
}

// The order matters. Pictures and pages go into the folder first, then the working directory moves
// there, and only then is the window built, so whatever it reads at startup comes from this
// folder.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    writeHoverPictures(m_dir->path());
    // The ready-made pages, so choosing one opens it as in a whole data folder.
    for (const char *page : {"QQ菜单.htm", "Windows菜单.htm", "微软菜单.htm"}) {
        QFile f(m_dir->path() + QStringLiteral("/by/") + QString::fromUtf8(page));
        // QVERIFY returns from init on failure, so a page that cannot be written stops the setup
        // before the window is built.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<html></html>") > 0);
    }
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    // Clears calls left over from the previous test, because m_desktop is shared across the whole
    // run.
    m_desktop.calls.clear();
    m_desktop.onMessage = nullptr;
    m_window = std::make_unique<MainWindow>(m_desktop);
    m_window->showMainWindow();
    // Under the offscreen platform this still waits until the window counts as exposed, so
    // geometry and hover checks see a laid-out window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The window goes first because it may hold paths in the folder. The working directory is then
// moved out before the temporary folder is deleted.
void TestMainWindow::cleanup()
{
    m_window.reset();
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// Opens the popup, waits for it to show, and scrolls the row into view, since a long list such as
// Combo7's 25 items can be taller than the popup. It then clicks the row's centre and waits until
// the popup has closed.
void TestMainWindow::choose(const char *selectorName, int index)
{
    // Open the list and click the item, as a user does.
    QComboBox *box = selector(selectorName);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    // The row is the item index in the list; column 0 is the only column a combo box model shows.
    const QModelIndex mi = view->model()->index(index, 0);
    view->scrollTo(mi);
    const QRect r = view->visualRect(mi);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_VERIFY(!view->isVisible());
}

// Each row gives a child's object name, its geometry in window coordinates, and the first line of
// its tooltip. An empty tip means that first line is empty.
void TestMainWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Picture4 intro") << "Picture4" << QRect(208, 46, 119, 112) << "";
    QTest::newRow("Picture3 more") << "Picture3" << QRect(192, 200, 106, 19) << "得到更多的特效";
    QTest::newRow("Picture2 preview") << "Picture2" << QRect(70, 196, 60, 25) << "浏览当前特效";
    QTest::newRow("Picture1 copy") << "Picture1" << QRect(10, 196, 61, 24) << "复制当前特效代码";
    QTest::newRow("Combo7") << "Combo7" << QRect(16, 168, 137, 20) << "";
    QTest::newRow("Combo6") << "Combo6" << QRect(16, 144, 137, 20) << "";
    QTest::newRow("Combo5") << "Combo5" << QRect(16, 120, 137, 20) << "";
    QTest::newRow("Combo4") << "Combo4" << QRect(16, 96, 137, 20) << "";
    QTest::newRow("Combo3") << "Combo3" << QRect(16, 72, 137, 20) << "";
    QTest::newRow("Combo2") << "Combo2" << QRect(16, 48, 137, 20) << "";
    QTest::newRow("cb1") << "cb1" << QRect(16, 23, 137, 20) << "";
    QTest::newRow("Text1 code view") << "Text1" << QRect(171, 24, 217, 175) << "";
    QTest::newRow("Label1 exit") << "Label1" << QRect(363, 209, 25, 13) << "退出程序";
}

void TestMainWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, tip);
    QWidget *c = w().findChild<QWidget *>(name);
    QVERIFY(c);
    QCOMPARE(c->geometry(), geometry);
    // The fixed text first; a control with a key of its own names it on a second line.
    QCOMPARE(c->toolTip().section(QLatin1Char('\n'), 0, 0), tip);
    // Only the picture boxes are excluded from the colour check; every other listed control must
    // paint orange on black.
    if (!name.startsWith(QLatin1String("Picture"))) {
        QCOMPARE(c->palette().color(c->backgroundRole()), QColor(Qt::black));
        QCOMPARE(c->palette().color(c->foregroundRole()), look::orange);
    }
}

void TestMainWindow::stackingAndTabOrder()
{
    // The window sits at a fixed place and size, 400×231, with no frame and as a tool window.
    QCOMPARE(w().geometry(), QRect(197, 168, 400, 231));
    QVERIFY(w().windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w().windowFlags() & Qt::Tool);
    auto *picker = child<QLabel>("Label2");
    QCOMPARE(picker->pos(), QPoint(365, 11));
    QCOMPARE(picker->text(), QStringLiteral("取色"));
    QCOMPARE(picker->toolTip().section(QLatin1Char('\n'), 0, 0), QStringLiteral("16进制快速取色"));
    QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("退出"));

    // Children are drawn in creation order: bottom first.
    QStringList stacking;
    // children() lists objects in creation order, and prepending reverses it, so the list starts
    // with the last child created. Objects that are not widgets, and child windows such as popups,
    // are skipped.
    for (QObject *o : w().children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow())
            stacking.prepend(c->objectName());
    QCOMPARE(stacking, (QStringList{"Picture4", "Picture3", "Picture2", "Picture1", "Combo7", "Combo6", "Combo5",
                                    "Combo4", "Combo3", "Combo2", "cb1", "Text1", "Label2", "Label1"}));

    // cb1 is editable, so focus may sit on the combo box itself or on its inner line edit; either
    // one counts.
    QVERIFY(QApplication::focusWidget() == selector("cb1") ||
            QApplication::focusWidget() == selector("cb1")->lineEdit());
    QStringList tabs{QStringLiteral("cb1")};
    QWidget *at = selector("cb1");
    // Thirteen steps after cb1 give the 14 names expected. The inner loop skips widgets that take
    // no focus and widgets that are not direct children, such as the combos' line edits and the
    // code view's viewport. The chain is circular, so it always finds another stop.
    for (int i = 0; i < 13; ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus || at->parentWidget() != &w())
            at = at->nextInFocusChain();
        tabs << at->objectName();
    }
    // The two labels work as buttons, so the keyboard reaches them too.
    QCOMPARE(tabs, (QStringList{"cb1", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6", "Combo7", "Picture1",
                                "Picture2", "Text1", "Label1", "Picture3", "Picture4", "Label2"}));
}

// Before any choice, every selector shows its design title, holds exactly the catalog's items, and
// is editable.
void TestMainWindow::openingState()
{
    const auto &catalog = EffectCatalog::instance();
    for (const auto &c : catalog.categories()) {
        QComboBox *box = w().findChild<QComboBox *>(qs(c.selector));
        QCOMPARE(box->currentText(), qs(c.designTitle));
        QCOMPARE(box->count(), int(c.items.size()));
        QCOMPARE(box->itemText(0), qs(c.items[0].name));
        QCOMPARE(box->isEditable(), true);
    }
    // With nothing chosen, the code and the page are both empty and the intro picture is still
    // showing.
    QVERIFY(w().codeText().isEmpty());
    QVERIFY(w().previewPage().isEmpty());
    QVERIFY(child("Picture4")->isVisible());
    QCOMPARE(child<QLabel>("Label1")->palette().color(QPalette::WindowText), look::orange);
}

void TestMainWindow::picturesKeptInTheirOwnColours()
{
    // The window's background, a GIF, at one byte a pixel, drawn exactly as its 32-bit pixels.
    const QImage gif = readPicture(QStringLiteral(":/art/background.gif"));
    // The catalog image is converted to an indexed image with a colour table; the next line
    // requires that format.
    const QImage kept = withColourTable(gif);
    QCOMPARE(kept.format(), QImage::Format_Indexed8);
    // Paints a picture onto one fixed opaque colour. Comparing the results compares what appears
    // on screen, including transparent pixels, rather than how the two images store their pixels.
    const auto over = [](const QImage &picture) {
        QImage canvas(picture.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(QColor(0x12, 0x34, 0x56));
        QPainter(&canvas).drawImage(0, 0, picture);
        return canvas;
    };
    QCOMPARE(over(kept), over(gif));
    // One colour more than a table holds: kept as it was.
    QImage many(257, 1, QImage::Format_ARGB32);
    // Red is x%256 and green is x/256, so x 0–255 give red 0–255 with green 0, and x 256 gives red
    // 0 with green 1. That is 257 distinct colours, one more than a 256-entry table holds.
    for (int x = 0; x < many.width(); ++x)
        many.setPixel(x, 0, qRgba(x % 256, x / 256, 0, 255));
    QCOMPARE(withColourTable(many), many);
}

void TestMainWindow::chooseWithTheMouse()
{
    // The expected code and page come from selectEffect on the same selector and index.
    // Dereferencing codeText and previewPage here relies on that choice producing both.
    choose("Combo2", 15);
    const SelectionOutcome o = selectEffect("Combo2", 15);
    QCOMPARE(w().codeText(), qs(*o.codeText));
    QCOMPARE(w().previewPage(), qs(*o.previewPage));
    // Choosing any item hides the intro picture. The other selectors fall back to their titles,
    // which is what the Combo5 and Combo6 checks show.
    QVERIFY(!child("Picture4")->isVisible());
    QCOMPARE(selector("Combo2")->currentText(), QStringLiteral("关闭窗口的按钮"));
    QCOMPARE(selector("Combo5")->currentText(), QStringLiteral("媒体图片声音特效"));
    QCOMPARE(selector("Combo6")->currentText(), QStringLiteral("时间日期特效"));
    QCOMPARE(selector("Combo7")->count(), 25); // nothing inserted

    // A choice in another selector sends Combo2 back to its title and leaves Combo6 with the text
    // checked below, while the code follows the new choice.
    choose("Combo7", 24);
    QCOMPARE(selector("Combo6")->currentText(), QStringLiteral("时间特效"));
    QCOMPARE(selector("Combo2")->currentText(), QStringLiteral("窗体特效"));
    QCOMPARE(w().codeText(), qs(*selectEffect("Combo7", 24).codeText));
}

// On a focused selector with no current item, each Down press moves one item further and chooses
// it at once. cb1 meanwhile keeps its title.
void TestMainWindow::chooseWithTheKeyboard()
{
    QComboBox *box = selector("Combo3");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(w().codeText(), qs(*selectEffect("Combo3", 0).codeText));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(w().codeText(), qs(*selectEffect("Combo3", 1).codeText));
    QCOMPARE(selector("cb1")->currentText(), QStringLiteral("鼠标特效"));

    // Once its title is back, nothing is current: Down starts again at the first item.
    choose("Combo3", 5);
    choose("cb1", 0);
    // Choosing in cb1 left Combo3 with index -1, so the next Down starts again from row 0.
    QCOMPARE(box->currentIndex(), -1);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(w().codeText(), qs(*selectEffect("Combo3", 0).codeText));
    QCOMPARE(box->currentText(), QStringLiteral("打字效果文字"));
}

// Choosing the item that is already chosen still reloads its code over the edit, while the page
// string stays the same.
void TestMainWindow::sameItemTwiceOverwritesEdits()
{
    choose("Combo6", 9);
    const QString page = w().previewPage();
    w().findChild<CodeView *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("edited"));
    choose("Combo6", 9);
    QCOMPARE(w().codeText(), qs(*selectEffect("Combo6", 9).codeText));
    QCOMPARE(w().previewPage(), page);
}

// Typed text, Enter, Tab and the wheel must choose nothing. cb1's earlier choice of item 2 must
// survive all of them, no desktop call may be made, and no item may be added.
void TestMainWindow::typingChangesNothing()
{
    choose("cb1", 2);
    const QString code = w().codeText(), page = w().previewPage();
    // Even an item's exact name followed by Enter chooses nothing.
    QComboBox *box = selector("Combo7");
    // Selecting all first makes the typed "Dots" replace the title instead of joining it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Dots"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->currentText(), QStringLiteral("Dots"));
    // Nor does leaving the field, or the wheel over a box.
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    QVERIFY(!box->hasFocus() && !box->lineEdit()->hasFocus());
    QCOMPARE(box->currentIndex(), -1);
    // Builds one wheel notch downward, with an angle delta of -120, no buttons and no modifiers,
    // and sends it straight to Combo6.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(selector("Combo6"), &wheel);
    QCOMPARE(selector("Combo6")->currentIndex(), -1);
    QCOMPARE(w().codeText(), code);
    QCOMPARE(w().previewPage(), page);
    QCOMPARE(selector("cb1")->currentText(), QStringLiteral("又一种鼠标特效"));
    QCOMPARE(box->count(), 25);
    QVERIFY(m_desktop.calls.isEmpty());
}

void TestMainWindow::leavingTheFieldChoosesNothingEitherWay_data()
{
    // Runs the same check under both guard modes. Together with the warning guard from
    // initTestCase, the connection-cutting mode must also work without warning.
    QTest::addColumn<SelectorBox::TypedTextGuard>("guard");
    QTest::newRow("QComboBox's connections cut") << SelectorBox::TypedTextGuard::CutQtConnections;
    QTest::newRow("fallback: the field leaves silently") << SelectorBox::TypedTextGuard::SilentFocusOut;
}

// Uses a standalone SelectorBox in a plain window, with a line edit below it so Tab has somewhere
// to go.
void TestMainWindow::leavingTheFieldChoosesNothingEitherWay()
{
    QFETCH(SelectorBox::TypedTextGuard, guard);
    QWidget window;
    auto *box = new SelectorBox(&window, guard);
    box->addItems({QStringLiteral("Snow"), QStringLiteral("Dots")});
    box->showTitle(QStringLiteral("title"));
    auto *next = new QLineEdit(&window);
    next->move(0, 40);
    window.show();
    // Waits until the window is active so key and focus events reach the box as they would on a
    // desktop.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // These spies record every activation and every index change. Both must stay at zero through
    // typing, Enter and Tab.
    QSignalSpy activated(box, &QComboBox::activated);
    QSignalSpy changed(box, &QComboBox::currentIndexChanged);

    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Dots"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QStringLiteral("Dots"));
    QCOMPARE(activated.count(), 0);
    QCOMPARE(changed.count(), 0);
}

// Applies an outcome for index -1 directly. Code, page, the other selectors' texts and the desktop
// record must all be left as the cb1 choice set them.
void TestMainWindow::indexNamingNoItem()
{
    choose("cb1", 0);
    const QString code = w().codeText(), page = w().previewPage();
    w().ApplySelectionOutcome(QStringLiteral("Combo4"), selectEffect("Combo4", -1));
    QCOMPARE(w().codeText(), code);
    QCOMPARE(w().previewPage(), page);
    QCOMPARE(selector("cb1")->currentText(), QStringLiteral("鼠标特效"));
    QVERIFY(m_desktop.calls.isEmpty());
}

// onMessage runs while the message call is in progress. By then the code view must already show
// TooMuchCodeNotice, the page must be empty, the intro hidden, and cb1 back at its title.
void TestMainWindow::readyMadePageMessageComesLast()
{
    choose("cb1", 0);
    bool checked = false;
    m_desktop.onMessage = [&] {
        // While the box is up, everything else of the choice is done.
        QCOMPARE(w().codeText(), qs(TooMuchCodeNotice));
        QVERIFY(w().previewPage().isEmpty());
        QVERIFY(!child("Picture4")->isVisible());
        QCOMPARE(selector("cb1")->currentText(), QStringLiteral("鼠标特效"));
        checked = true;
    };
    // The open succeeds only if the by folder exists, and the temporary QFile closes at the end of
    // this statement.
    QVERIFY(QFile(QStringLiteral("by/微软菜单.htm")).open(QIODevice::WriteOnly)); // the page is there
    choose("Combo4", 23);
    QVERIFY(checked);
    // The message is recorded before the page is opened. The path uses a backslash separator, as
    // in "by\\微软菜单.htm".
    QCOMPARE(m_desktop.calls, (QStringList{QStringLiteral("message ") + qs(TooMuchCodeNotice),
                                           QStringLiteral("open by\\微软菜单.htm")}));
    // After it, another item makes the page non-empty again.
    choose("Combo4", 0);
    QVERIFY(!w().previewPage().isEmpty());
}

// Feeds every catalog code text through the view and reads it back. A failure message names the
// selector and item index.
void TestMainWindow::codeViewRoundTripOfEveryText()
{
    auto *view = w().findChild<CodeView *>(QStringLiteral("Text1"));
    for (const auto &c : EffectCatalog::instance().categories()) {
        for (const auto &item : c.items) {
            const QString text = qs(*selectEffect(c.selector, item.index).codeText);
            view->setCodeText(text);
            QVERIFY2(view->codeText() == text,
                     qPrintable(qs(c.selector) + QLatin1Char(' ') + QString::number(item.index)));
        }
    }
}

// Mixes a tab, a no-break space, doubled spaces, runs of CRLF, an ideographic space and a last
// line with no ending, all of which must come back unchanged.
void TestMainWindow::codeViewKeepsEveryCharacter()
{
    auto *view = w().findChild<CodeView *>(QStringLiteral("Text1"));
    const QString tricky = QStringLiteral("\t<a>\u00A0x  \r\n\r\n\r\n  y\u3000\r\nlast line without an end");
    view->setCodeText(tricky);
    QCOMPARE(view->codeText(), tricky);
    // 578 characters is far wider than the 217-pixel view, so the line wraps on screen.
    const QString longLine = QString(578, QLatin1Char('x')) + QStringLiteral("\r\n");
    view->setCodeText(longLine);
    QCOMPARE(view->codeText(), longLine); // wrapped on screen, one line in the text
}

// Typing into the code view changes codeText, while the page chosen with Combo5 item 0 stays as it
// was.
void TestMainWindow::editsLeaveThePageAlone()
{
    choose("Combo5", 0);
    const QString page = w().previewPage();
    auto *view = w().findChild<CodeView *>(QStringLiteral("Text1"));
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("typed"));
    QVERIFY(w().codeText().contains(QStringLiteral("typed")));
    QCOMPARE(w().previewPage(), page);
}

// Selects all the text, presses inside the selection at position 2, and moves right in four
// 10-pixel steps before releasing 40 pixels away. If the old selection were picked up and dragged,
// the text would change. Instead a short new selection appears and the text is unchanged.
void TestMainWindow::pressOnSelectedTextNeverDrags()
{
    auto *view = w().findChild<CodeView *>(QStringLiteral("Text1"));
    view->setCodeText(QStringLiteral("first line of the code\r\nsecond line of the code\r\n"));
    view->selectAll();
    QTextCursor third(view->document());
    third.setPosition(2);
    const QPoint from = view->cursorRect(third).center();
    const QPoint to = from + QPoint(40, 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(view->viewport(), from + QPoint(10 * step, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    // The press began a new selection where it was, instead of picking the old one up.
    QVERIFY(view->textCursor().hasSelection());
    // The bound of 12 is far below the length of the whole selected text, so the old select-all
    // selection cannot still be in place.
    QVERIFY(view->textCursor().selectedText().size() < 12);
    QCOMPARE(view->codeText(), QStringLiteral("first line of the code\r\nsecond line of the code\r\n"));
}

// The first three picture boxes form a row that changes together on hover. Copy shows 3 or 8,
// preview 4 or 7, and more 9 or 11. The exit label turns red while hovered and reset purple once
// the background or the code view is reached.
void TestMainWindow::hover()
{
    auto *copy = child<PictureBox>("Picture1");
    auto *preview = child<PictureBox>("Picture2");
    auto *more = child<PictureBox>("Picture3");
    auto *exit = child<QLabel>("Label1");
    // The size before any hover, checked at the end against picture 8 so the first hover
    // comparison really tells the two apart.
    const QSize builtInCopy = shown(copy);

    // Over the copy button, then straight onto the preview button.
    QTest::mouseMove(copy, QPoint(5, 5));
    QCOMPARE(shown(copy), HoverSizes[8]);
    // The copy box grows to two pixels wider and taller than its picture; the preview box below
    // keeps its 60×25.
    QCOMPARE(copy->size(), HoverSizes[8] + QSize(2, 2)); // sizes itself to the picture
    QCOMPARE(shown(preview), HoverSizes[4]);
    QCOMPARE(exit->palette().color(QPalette::WindowText), look::orange);
    QTest::mouseMove(preview, QPoint(5, 5));
    QCOMPARE(shown(copy), HoverSizes[3]);
    QCOMPARE(shown(preview), HoverSizes[7]);
    QCOMPARE(preview->size(), QSize(60, 25)); // keeps its size

    // Over a selector, the intro picture or the picker label: nothing changes.
    QTest::mouseMove(copy, QPoint(5, 5));
    // Moving over these widgets leaves the copy box showing picture 8, the state from the hover
    // just before.
    for (const char *name : {"Combo3", "Picture4", "Label2"}) {
        QTest::mouseMove(child(name), QPoint(3, 3));
        QCOMPARE(shown(copy), HoverSizes[8]);
    }
    // The more-effects button changes only itself.
    QTest::mouseMove(more, QPoint(5, 5));
    QCOMPARE(shown(more), HoverSizes[11]);
    QCOMPARE(more->size(), HoverSizes[11] + QSize(2, 2));
    QCOMPARE(shown(copy), HoverSizes[8]);
    QCOMPARE(exit->palette().color(QPalette::WindowText), look::orange);

    QTest::mouseMove(exit, QPoint(3, 3));
    QCOMPARE(exit->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(shown(copy), HoverSizes[8]);

    // The background, or the code view: the reset row, purple for good.
    QTest::mouseMove(&w(), QPoint(390, 5));
    QCOMPARE(exit->palette().color(QPalette::WindowText), MainWindow::ResetPurple);
    QCOMPARE(shown(copy), HoverSizes[3]);
    QCOMPARE(shown(preview), HoverSizes[4]);
    QCOMPARE(shown(more), HoverSizes[9]);
    QVERIFY(builtInCopy != HoverSizes[8]);
    QTest::mouseMove(exit, QPoint(3, 3));
    QTest::mouseMove(w().findChild<CodeView *>(QStringLiteral("Text1"))->viewport(), QPoint(20, 20));
    QCOMPARE(exit->palette().color(QPalette::WindowText), MainWindow::ResetPurple);
}

// Removes picture 8 so hovering over copy finds no file. The copy box keeps what it showed, and
// the rest of the row still updates.
void TestMainWindow::hoverWithAMissingPicture()
{
    QVERIFY(QFile::remove(QStringLiteral("by/软件/8.gif")));
    auto *copy = child<PictureBox>("Picture1");
    const QSize before = shown(copy);
    QTest::mouseMove(copy, QPoint(5, 5));
    QCOMPARE(shown(copy), before);                                 // left as it was
    QCOMPARE(shown(child<PictureBox>("Picture2")), HoverSizes[4]); // the row goes on
    // With the whole by folder gone, the reset row still turns the exit label purple.
    QVERIFY(QDir(QStringLiteral("by")).removeRecursively());
    QTest::mouseMove(&w(), QPoint(390, 5));
    QCOMPARE(child<QLabel>("Label1")->palette().color(QPalette::WindowText), MainWindow::ResetPurple);
}

// A right press and release on each control must record nothing. The loop after it then shows that
// only a press on the background records a window move.
void TestMainWindow::pressOnTheBackgroundOnlyMovesTheWindow()
{
    // A right click may open a menu; closing whichever popup is active keeps it from swallowing
    // the next test step.
    const auto closeMenu = [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    };
    for (const char *name : {"Picture4", "Label1", "Label2", "cb1", "Text1", "Picture1", "Picture2", "Picture3"}) {
        QWidget *c = child(name);
        // Mouse events for the code view go to its viewport, where it receives them, not to the
        // view's frame.
        QWidget *target = name == QLatin1String("Text1") ? w().findChild<CodeView *>()->viewport() : c;
        QTest::mousePress(target, Qt::RightButton, {}, QPoint(2, 2));
        QTest::mouseRelease(target, Qt::RightButton, {}, QPoint(2, 2));
        closeMenu();
        QVERIFY2(m_desktop.calls.isEmpty(), name);
    }
    // Any button on the background moves the window; a right click that moved nothing opens
    // the window's menu as well (tst_keyboard_x11 clicks it for real, tst_desktop_x11 drags).
    for (const auto button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&w(), button, {}, QPoint(390, 5));
        QTest::mouseRelease(&w(), button, {}, QPoint(390, 5));
        // Only the right button leaves the window's context menu as the active popup.
        QCOMPARE(QApplication::activePopupWidget() == w().contextMenu(), button == Qt::RightButton);
        closeMenu();
    }
    // Three buttons on the background give exactly three move calls, one for each button.
    QCOMPARE(m_desktop.calls, QStringList(3, QStringLiteral("move Form1")));
}

void TestMainWindow::menuShowsTheWaysToAnEffectWithTheirKeys()
{
    // Asked for anywhere but the code view and the selectors' fields, which keep their own.
    const auto ask = [](QWidget *where) {
        // Builds a context-menu request with a mouse reason at 2,2 in the widget, with the
        // matching global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), where->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(where, &event);
    };
    for (const char *name : {"Picture4", "Label1", "Picture1"}) {
        ask(child(name));
        QVERIFY2(w().contextMenu()->isVisible(), name);
        w().contextMenu()->close();
    }
    // The code view keeps its own menu, so the window's menu stays hidden. Whatever popup the view
    // opened is closed before the actions are read.
    ask(w().findChild<CodeView *>()->viewport());
    QVERIFY(!w().contextMenu()->isVisible());
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();

    QStringList texts;
    // Reads the menu's actions in order, writing a separator as "|" and each other action by its
    // text, which carries its key after a tab.
    for (QAction *a : w().contextMenu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
    QCOMPARE(texts, (QStringList{"搜索特效\tCtrl+F", "特效画廊\tCtrl+G", "插入到网页…\tCtrl+I", "网页中的特效…\tCtrl+L",
                                 "|", "复制代码\tCtrl+Shift+C", "浏览特效\tF5", "16进制快速取色\tCtrl+Shift+P"}));
    // The keys shown are the keys that work.
    QCOMPARE(MainWindow::searchKey().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+F"));
    QCOMPARE(MainWindow::galleryKey().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+G"));
    w().contextMenu()->findChild<QAction *>(QStringLiteral("menuSearch"))->trigger();
    // QTRY_VERIFY polls, so the palette may appear after the trigger returns.
    QTRY_VERIFY(w().searchPalette() && w().searchPalette()->isVisible());
    w().searchPalette()->hide();
    QSignalSpy picker(&w(), &MainWindow::colourPickerRequested);
    w().contextMenu()->findChild<QAction *>(QStringLiteral("menuPicker"))->trigger();
    QCOMPARE(picker.count(), 1);
}

// Clicking copy with nothing chosen shows the nothing-selected notice. After a choice, copy
// records a clipboard call with the chosen code and preview records an open call. More, picker and
// exit each emit their signal exactly once.
void TestMainWindow::clicksReachTheirActions()
{
    QSignalSpy about(&w(), &MainWindow::aboutRequested);
    QSignalSpy picker(&w(), &MainWindow::colourPickerRequested);
    QSignalSpy exit(&w(), &MainWindow::exitRequested);
    QTest::mouseClick(child("Picture1"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w().notices().nothingSelected()->isVisible()); // nothing chosen yet
    choose("Combo2", 15);
    QTest::mouseClick(child("Picture1"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_desktop.calls.last(), QStringLiteral("clipboard ") + qs(*selectEffect("Combo2", 15).codeText));
    QTest::mouseClick(child("Picture2"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_desktop.calls.last(), QStringLiteral("open by\\1.htm"));
    QTest::mouseClick(child("Picture3"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(child("Label2"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(child("Label1"), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(about.count(), 1);
    QCOMPARE(picker.count(), 1);
    QCOMPARE(exit.count(), 1);
}

// For each category's selector, records its name, text, current index and line-edit cursor
// position. It then adds the code, the page, the intro's visibility as 0 or 1, and every recorded
// desktop call, so any difference in either route shows up in one comparison.
QStringList TestMainWindow::state()
{
    QStringList s;
    for (const auto &c : EffectCatalog::instance().categories()) {
        QComboBox *box = selector(c.selector.data());
        s << QStringLiteral("%1 %2 %3 %4")
                 .arg(box->objectName(), box->currentText())
                 .arg(box->currentIndex())
                 .arg(box->lineEdit()->cursorPosition());
    }
    s << w().codeText() << w().previewPage() << QString::number(child("Picture4")->isVisible());
    return s + m_desktop.calls;
}

// typed is what goes into the search field, and downs is the number of Down presses before Enter.
// For example, one Down with "关闭窗口" picks the second hit, which must equal Combo2 item 2.
void TestMainWindow::searchChoosesAsTheSelectorDoes_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::newRow("first hit") << "Combo2" << 15 << "关闭窗口" << 0;
    QTest::newRow("second hit") << "Combo2" << 2 << "关闭窗口" << 1;
    QTest::newRow("ready-made page") << "Combo4" << 17 << "qqcd" << 0;
    QTest::newRow("same selector as before") << "cb1" << 10 << "shubiaoyoujiandeyinpingbu" << 0;
}

// Reaches the choice through the selector, takes a snapshot, then calls cleanup and init inside
// the test for a fresh window, folder and desktop record. It then reaches the same choice through
// the Ctrl+F palette and requires an identical snapshot.
void TestMainWindow::searchChoosesAsTheSelectorDoes()
{
    QFETCH(QString, selector);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(int, downs);
    // Both start from a chosen item elsewhere, so titles have to come back.
    choose("cb1", 3);
    // The selector names are plain ASCII, so the Latin-1 conversion keeps them exactly.
    choose(selector.toLatin1().constData(), index);
    const QStringList bySelector = state();

    cleanup();
    init();
    choose("cb1", 3);
    // The window has to be active before Ctrl+F, otherwise the key may not reach its shortcut.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    QTest::keyClick(&w(), Qt::Key_F, Qt::ControlModifier);
    SearchPalette *palette = w().searchPalette();
    QVERIFY(palette && palette->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(palette));
    // Focus moves to the field only after the palette becomes active, so this is polled.
    QTRY_VERIFY(palette->field()->hasFocus());
    type(palette->field(), typed);
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(palette->field(), Qt::Key_Down);
    QTest::keyClick(palette->field(), Qt::Key_Return);
    QVERIFY(!palette->isVisible());
    QCOMPARE(state(), bySelector);
}

// Drives the search palette through its field alone. Each result row holds a name on the first
// line and details on the second.
void TestMainWindow::searchWindowKeys()
{
    w().openSearch();
    SearchPalette *palette = w().searchPalette();
    QListView *list = palette->results();
    const QAbstractItemModel *rows = list->model();
    // Reads a result row's display text, its name and details, from column 0.
    auto row = [&](int i) { return rows->index(i, 0).data().toString(); };
    type(palette->field(), QStringLiteral("菜单"));
    QVERIFY(rows->rowCount() > 5);
    // The first result is highlighted as soon as results appear.
    QCOMPARE(palette->highlighted().row(), 0);
    // The field has the keyboard, and it alone: the highlighted row is not the list's current.
    QVERIFY(!list->currentIndex().isValid());
    QCOMPARE(row(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("QQ菜单"));
    QVERIFY(row(0).section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("菜单特效　")));
    // Up on the first row does not wrap, and two Downs from row 0 land on row 2.
    QTest::keyClick(palette->field(), Qt::Key_Up); // stays on the first
    QCOMPARE(palette->highlighted().row(), 0);
    QTest::keyClick(palette->field(), Qt::Key_Down);
    QTest::keyClick(palette->field(), Qt::Key_Down);
    QCOMPARE(palette->highlighted().row(), 2);
    QVERIFY(!list->currentIndex().isValid());

    // A code hit shows the line that holds the word, cut so the word is in view.
    palette->field()->setText(QStringLiteral("<script"));
    QVERIFY(rows->rowCount() > 10);
    QVERIFY(row(0).section(QLatin1Char('\n'), 1).contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    palette->field()->setText(QStringLiteral("相册"));
    int codeRows = 0;
    // Looks only at rows whose kind is 代码. For each, it takes the text after "行：" on the second
    // line and requires "相册" to start within its first 15 characters.
    for (int i = 0; i < rows->rowCount(); ++i) {
        if (rows->index(i, 0).data(KindRole).toString() != QStringLiteral("代码"))
            continue;
        ++codeRows;
        const QString line = row(i).section(QLatin1Char('\n'), 1).section(QStringLiteral("行："), 1);
        QVERIFY2(line.indexOf(QStringLiteral("相册")) >= 0 && line.indexOf(QStringLiteral("相册")) <= 14,
                 qPrintable(line));
    }
    QVERIFY(codeRows > 0);

    // A word for what it does finds it, and the row says which word; a screen reader hears the
    // kind of match with the name.
    palette->field()->setText(QStringLiteral("calendar"));
    // The second line holds the category, the matched keyword in 「」, and a description.
    QCOMPARE(row(0), QStringLiteral("万年历\n时间日期特效　「calendar」可以翻月份的日历"));
    QCOMPARE(rows->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("万年历（关键词相符）\n时间日期特效　「calendar」可以翻月份的日历"));

    // A sentence: the effect with every word first; one with some of them says which.
    palette->field()->setText(QStringLiteral("网页背景下雪"));
    // The effect that contains every word of the sentence comes first. The next row names the
    // words it matched after "含：".
    QCOMPARE(row(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("雪景特效背景"));
    QVERIFY2(row(1).section(QLatin1Char('\n'), 1).contains(QStringLiteral("含：背景　")), qPrintable(row(1)));

    // Nothing found: one row says so, and Enter chooses nothing.
    palette->field()->setText(QStringLiteral("qqqzzzxxjj"));
    // A query with no match yields one message row. Down and Enter then leave the palette open and
    // choose nothing, so the code stays empty.
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(row(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("没有找到“qqqzzzxxjj”"));
    QTest::keyClick(palette->field(), Qt::Key_Down);
    QTest::keyClick(palette->field(), Qt::Key_Return);
    QVERIFY(palette->isVisible());
    QVERIFY(w().codeText().isEmpty());
    // One letter off: the nearest names follow, the first of them ready for Enter.
    palette->field()->setText(QStringLiteral("shubao"));
    QVERIFY(rows->rowCount() > 1);
    // Row 0 is the message, so the highlight starts at row 1. The accessible text adds （相近） to the
    // name.
    QCOMPARE(palette->highlighted().row(), 1);
    QTest::keyClick(palette->field(), Qt::Key_Up); // the message row cannot be chosen
    QCOMPARE(palette->highlighted().row(), 1);
    QCOMPARE(rows->index(1, 0).data(Qt::AccessibleTextRole).toString().section(QLatin1Char('\n'), 0, 0),
             rows->index(1, 0).data(NameRole).toString() + QStringLiteral("（相近）"));
    QVERIFY(row(1).contains(QStringLiteral("鼠标")));

    // Escape closes; opening again keeps the query, selected, for typing over.
    QTest::keyClick(palette->field(), Qt::Key_Escape);
    QVERIFY(!palette->isVisible());
    w().openSearch();
    // Reopening keeps the previous query with all of it selected, so typing replaces it.
    QCOMPARE(palette->field()->selectedText(), QStringLiteral("shubao"));

    // A click on a row chooses it.
    palette->field()->setText(QStringLiteral("万年历"));
    // A click on the first row chooses 万年历 at once: the palette closes, Combo6 shows the name, and
    // no desktop call is made.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows->index(0, 0)).center());
    QVERIFY(!palette->isVisible());
    QCOMPARE(w().codeText(), qs(*selectEffect("Combo6", 11).codeText));
    QCOMPARE(selector("Combo6")->currentText(), QStringLiteral("万年历"));
    QVERIFY(m_desktop.calls.isEmpty());
}

// Every action is reachable from the keyboard. The focused picture buttons answer Space, Return
// and keypad Enter, the labels answer Space and Return, and the global keys work from inside the
// code view.
void TestMainWindow::keyboardReachesEveryAction()
{
    QSignalSpy about(&w(), &MainWindow::aboutRequested);
    QSignalSpy picker(&w(), &MainWindow::colourPickerRequested);
    QSignalSpy exit(&w(), &MainWindow::exitRequested);
    QVERIFY(QTest::qWaitForWindowActive(&w()));

    // Space and Enter on a focused picture button act as a click.
    w().setCodeText(QStringLiteral("a\r\n"));
    child("Picture1")->setFocus();
    QTest::keyClick(child("Picture1"), Qt::Key_Space);
    QCOMPARE(m_desktop.calls, QStringList{QStringLiteral("clipboard a\r\n")});
    child("Picture2")->setFocus();
    QTest::keyClick(child("Picture2"), Qt::Key_Return);
    QCOMPARE(m_desktop.calls.last(), QStringLiteral("open by\\1.htm"));
    child("Picture3")->setFocus();
    QTest::keyClick(child("Picture3"), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(about.count(), 1);

    // Tab leaves the code view and types nothing into it.
    auto *code = w().findChild<CodeView *>(QStringLiteral("Text1"));
    code->setFocus();
    // Tab must move focus out of the code view, to Label1, which follows Text1 in the tab order,
    // without inserting a tab character.
    QTest::keyClick(code, Qt::Key_Tab);
    QCOMPARE(w().codeText(), QStringLiteral("a\r\n"));
    QCOMPARE(QApplication::focusWidget(), child("Label1"));

    // The two labels: Space on the picker label, Enter on the exit label.
    QTest::keyClick(child("Label2"), Qt::Key_Space);
    QTest::keyClick(child("Label1"), Qt::Key_Return);
    QCOMPARE(picker.count(), 1);
    QCOMPARE(exit.count(), 1);
    // The spies are cleared so the global-key pass below must add exactly one more picker and one
    // more exit signal.
    picker.clear();
    exit.clear();

    // The keys, from inside the code view, where Ctrl+C copies only a selection.
    m_desktop.calls.clear();
    code->setFocus();
    // Sends copy, preview, picker and exit in turn to the code view. Only copy and preview record
    // desktop calls, and the text must stay "a\r\n".
    for (const QKeySequence &key :
         {MainWindow::copyKey(), MainWindow::previewKey(), MainWindow::colourPickerKey(), MainWindow::exitKey()})
        QTest::keySequence(code, key);
    QCOMPARE(m_desktop.calls, (QStringList{QStringLiteral("clipboard a\r\n"), QStringLiteral("open by\\1.htm")}));
    QCOMPARE(picker.count(), 1);
    QCOMPARE(exit.count(), 1);
    QCOMPARE(w().codeText(), QStringLiteral("a\r\n"));
    // The second tooltip line names the key that works, Ctrl+Shift+C for copy and F5 for preview.
    QVERIFY(child("Picture1")->toolTip().endsWith(QStringLiteral("\nCtrl+Shift+C")));
    QVERIFY(child("Picture2")->toolTip().endsWith(QStringLiteral("\nF5")));
}

void TestMainWindow::everyControlIsNamedForAScreenReader()
{
    QCOMPARE(child("Picture1")->accessibleName(), QStringLiteral("复制代码"));
    QCOMPARE(child("cb1")->accessibleName(), QStringLiteral("鼠标特效"));
    QSet<QString> names;
    // Every direct child widget that is not its own window needs both an accessible name and an
    // accessible description.
    for (QWidget *c : w().findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow())
            continue;
        QVERIFY2(!c->accessibleName().isEmpty() && !c->accessibleDescription().isEmpty(), qPrintable(c->objectName()));
        names.insert(c->accessibleName());
    }
    // Fourteen distinct names match the 14 controls in the stacking list, so no two controls share
    // a name.
    QCOMPARE(names.size(), 14); // no two alike
}

// QTEST_MAIN builds the QApplication and runs every private slot, and the moc include supplies the
// Q_OBJECT code for this class.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
