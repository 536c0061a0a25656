// The colour picker on Qt's offscreen platform: a fake screen under a real picker window.

#include "support/recording_desktop_services.h"
#include "picker/colour_picker_controller.h"
#include "picker/colour_picker_window.h"
#include "picker/qt_screen_sampler.h"
#include "support/fake_screen_sampler.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QtTest>

using namespace vantrel;

namespace {

// One thing that happens to the picker or to the screen under it.
struct Step {
    enum Kind { Paint, PointTo, Tick, DoubleClickLabel, Open, DragWindowTo, PointerFails, PointerWorks };
    Kind kind;
    QPoint at;
    FakePixel pixel;
};
using Script = QList<Step>;

Step paint(int x, int y, QColor colour)
{
    return {Step::Paint, {x, y}, {FakePixel::Colour, colour}};
}
Step unreadableAt(int x, int y)
{
    return {Step::Paint, {x, y}, {FakePixel::Unreadable, {}}};
}
Step throwingAt(int x, int y)
{
    return {Step::Paint, {x, y}, {FakePixel::Throws, {}}};
}
Step pointTo(int x, int y)
{
    // The fake screen reports this point as the pointer from now on, but nothing is read until the
    // next tick.
    return {Step::PointTo, {x, y}, {}};
}
Step tick()
{
    return {Step::Tick, {}, {}};
}
Step doubleClickLabel()
{
    return {Step::DoubleClickLabel, {}, {}};
}
Step openPicker()
{
    return {Step::Open, {}, {}};
}
Step dragWindowTo(int x, int y)
{
    return {Step::DragWindowTo, {x, y}, {}};
}
Step pointerFails()
{
    return {Step::PointerFails, {}, {}};
}
Step pointerWorks()
{
    return {Step::PointerWorks, {}, {}};
}

const QColor black(0, 0, 0);
const QColor lightGrey(0xC0, 0xC0, 0xC0);
const QColor red(0xFF, 0, 0);
const QColor green(0, 0xFF, 0);
const QColor blue(0, 0, 0xFF);
const QColor orange(0xFF, 0x80, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor small(0x01, 0x02, 0x03);
// The place every newly made picker starts at, matching the geometry checked in openingLooks; a
// drag moves only the current window, and a reopened one comes back here.
const QPoint openingPlace(599, 183);

QLabel *dataLabel(QWidget *picker)
{
    return picker->findChild<QLabel *>(QStringLiteral("lblData"));
}
QWidget *swatch(QWidget *picker)
{
    return picker->findChild<QWidget *>(QStringLiteral("Picture1"));
}
// The colour the swatch shows on screen, well inside its line.
QColor shownSwatchColour(QWidget *picker)
{
    // The swatch widget spans 0,16 to 49,31 inside the 50 by 32 window, so 25,24 is its centre,
    // well clear of the black line at its edge.
    return picker->grab().toImage().pixelColor(25, 24);
}

} // namespace

// Registering the script type lets QTest::addColumn and QFETCH carry a whole Script through a
// QVariant.
Q_DECLARE_METATYPE(Script)

class TestColourPicker : public QObject {
    Q_OBJECT

private slots:
    void sampling_data();
    void sampling();
    void mouse_data();
    void mouse();
    void openingLooks();
    void realSamplerOffEveryScreen();
    void portalPicksWhereTheScreenCannotBeRead_data();
    void portalPicksWhereTheScreenCannotBeRead();
    void cleanupTestCase();

private:
    // One dbus-daemon for the whole run, started by the first portal row that needs it and killed
    // in cleanupTestCase.
    QProcess m_bus;
};

// Each row runs a script against a fresh controller and fake screen, then checks what the window
// shows, which points were read, the controller's kept pointer position, the window's place and
// how many windows were made.
void TestColourPicker::sampling_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("swatchColour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QList<QPoint>>("reads");
    QTest::addColumn<QPoint>("lastCursorPos");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("pickersMade");

    using Points = QList<QPoint>;
    const QPoint p(10, 10);
    // A colour row paints 10,10, points there and ticks once, so there is one read at p, and the
    // label, the swatch and the window background all take the colour.
    const auto colourRow = [&](const char *name, QColor colour, const QString &text) {
        QTest::newRow(name) << Script{paint(10, 10, colour), pointTo(10, 10), tick()} << text << colour << colour
                            << Points{p} << p << openingPlace << 1;
    };
    colourRow("pure red reads #FF0000, red first", red, "#FF0000");
    colourRow("pure green reads #00FF00", green, "#00FF00");
    colourRow("pure blue reads #0000FF, blue last", blue, "#0000FF");
    colourRow("white reads #FFFFFF", white, "#FFFFFF");
    colourRow("black read is #000000, not an empty label", black, "#000000");
    colourRow("the selectors' orange reads #FF8000", orange, "#FF8000");
    // Each component is written as two hex digits, so 0x01, 0x02, 0x03 gives #010203 rather than
    // #123.
    colourRow("small components keep their leading zeros", small, "#010203");

    // A read happens only when the pointer differs from the last position, so the blue painted
    // under the resting pointer is never read.
    QTest::newRow("a resting pointer is read once, even when the screen changes under it")
        << Script{paint(10, 10, red), pointTo(10, 10), tick(), tick(), paint(10, 10, blue), tick(), tick()} << "#FF0000"
        << red << red << Points{p} << p << openingPlace << 1;
    QTest::newRow("a move along x only is sampled")
        << Script{paint(10, 10, red), paint(11, 10, blue), pointTo(10, 10), tick(), pointTo(11, 10), tick()}
        << "#0000FF" << blue << blue << Points{p, {11, 10}} << QPoint(11, 10) << openingPlace << 1;
    QTest::newRow("a move along y only is sampled")
        << Script{paint(10, 10, red), paint(10, 11, green), pointTo(10, 10), tick(), pointTo(10, 11), tick()}
        << "#00FF00" << green << green << Points{p, {10, 11}} << QPoint(10, 11) << openingPlace << 1;
    // The controller starts with its last position at 0,0 (checked in sampling), so a pointer
    // already there counts as not moved: nothing is read, the label stays empty and the background
    // stays light grey.
    QTest::newRow("first opening with the pointer at 0,0 stays empty until it moves")
        << Script{paint(0, 0, red), pointTo(0, 0), tick(), tick()} << "" << black << lightGrey << Points{}
        << QPoint(0, 0) << openingPlace << 1;
    QTest::newRow("the pointer leaving 0,0 is sampled")
        << Script{paint(0, 0, red), paint(0, 1, orange), pointTo(0, 0), tick(), pointTo(0, 1), tick()} << "#FF8000"
        << orange << orange << Points{{0, 1}} << QPoint(0, 1) << openingPlace << 1;

    const QString unreadable = ColourPickerWindow::unreadableText();
    QTest::newRow("an unreadable pixel says so and keeps the swatch")
        << Script{paint(10, 10, red), pointTo(10, 10), tick(), unreadableAt(20, 20), pointTo(20, 20), tick()}
        << unreadable << red << red << Points{p, {20, 20}} << QPoint(20, 20) << openingPlace << 1;
    // The background stays light grey and the swatch black because no colour was ever read; only
    // the label changes, to the unreadable text.
    QTest::newRow("an unreadable first pixel leaves the opening black, not a black read")
        << Script{unreadableAt(20, 20), pointTo(20, 20), tick()} << unreadable << black << lightGrey << Points{{20, 20}}
        << QPoint(20, 20) << openingPlace << 1;
    QTest::newRow("a resting pointer on an unreadable pixel is not read again")
        << Script{unreadableAt(20, 20), pointTo(20, 20), tick(), tick(), tick()} << unreadable << black << lightGrey
        << Points{{20, 20}} << QPoint(20, 20) << openingPlace << 1;
    // The throwing read at 20,20 is still recorded in reads, and because the position was taken,
    // the move to 21,20 triggers a fresh read.
    QTest::newRow("a failing screen read counts as unreadable and the next move reads again")
        << Script{throwingAt(20, 20), pointTo(20, 20), tick(), paint(21, 20, green), pointTo(21, 20), tick()}
        << "#00FF00" << green << green << Points{{20, 20}, {21, 20}} << QPoint(21, 20) << openingPlace << 1;
    // While pointer reads throw, ticks neither read the screen nor change the kept position; once
    // they work again, the first tick sees 10,10 as a move away from 0,0 and reads it once.
    QTest::newRow("a failing pointer read changes nothing and the picker goes on")
        << Script{paint(10, 10, red), pointerFails(), pointTo(10, 10), tick(), tick(), pointerWorks(), tick()}
        << "#FF0000" << red << red << Points{p} << p << openingPlace << 1;

    // The double-click destroys the window but the controller keeps 10,10; the new window starts
    // at openingPlace, not 300,400, and since the pointer has not moved it reads nothing; two
    // windows were made, each raised once.
    QTest::newRow("reopening after a double-click: empty, black, at its place, position kept")
        << Script{paint(10, 10, red), pointTo(10, 10), tick(), dragWindowTo(300, 400),
                  doubleClickLabel(), openPicker(),    tick(), tick()}
        << "" << black << lightGrey << Points{p} << p << openingPlace << 2;
    QTest::newRow("reopened picker samples once the pointer moves on from the kept position")
        << Script{paint(10, 10, red), pointTo(10, 10),     tick(),          doubleClickLabel(),
                  openPicker(),       paint(10, 12, blue), pointTo(10, 12), tick()}
        << "#0000FF" << blue << blue << Points{p, {10, 12}} << QPoint(10, 12) << openingPlace << 2;
    // A second open while a window exists reuses it, so the dragged position 300,400 and the red
    // display survive and only one window was made.
    QTest::newRow("opening again while open changes nothing: same picker, place and display")
        << Script{paint(10, 10, red), pointTo(10, 10), tick(), dragWindowTo(300, 400), openPicker(), openPicker()}
        << "#FF0000" << red << red << Points{p} << p << QPoint(300, 400) << 1;
}

void TestColourPicker::sampling()
{
    QFETCH(Script, script);

    RecordingDesktopServices desktop;
    FakeScreenSampler screen;
    ColourPickerController controller(desktop, screen);
    QCOMPARE(controller.lastCursorPos(), QPoint(0, 0));
    controller.open();

    for (const Step &step : script) {
        // Fetched again on every step, because a double-click or a reopening replaces the window
        // the controller holds.
        auto *picker = qobject_cast<ColourPickerWindow *>(controller.window());
        switch (step.kind) {
        case Step::Paint:
            // Pixels not painted here are left to the fake sampler's own default.
            screen.pixels[{step.at.x(), step.at.y()}] = step.pixel;
            break;
        case Step::PointTo:
            screen.pointer = step.at;
            break;
        case Step::Tick:
            // Steps that act on the window fail the row if no window is open at that point in the
            // script.
            QVERIFY(picker);
            picker->tick();
            break;
        case Step::DoubleClickLabel:
            QVERIFY(picker);
            QTest::mouseDClick(dataLabel(picker), Qt::LeftButton);
            // A double-click closes the picker at once: the controller no longer holds a window.
            QVERIFY(!controller.window());
            break;
        case Step::Open:
            controller.open();
            break;
        case Step::DragWindowTo:
            QVERIFY(picker);
            picker->move(step.at);
            break;
        case Step::PointerFails:
            screen.pointerThrows = true;
            break;
        case Step::PointerWorks:
            screen.pointerThrows = false;
            break;
        }
    }

    QWidget *picker = controller.window();
    QVERIFY(picker);
    QTEST(dataLabel(picker)->text(), "label");
    QTEST(shownSwatchColour(picker), "swatchColour");
    QTEST(picker->palette().color(QPalette::Window), "background");
    QTEST(screen.reads, "reads");
    QTEST(controller.lastCursorPos(), "lastCursorPos");
    QTEST(picker->pos(), "place");
    // Each new window asks the desktop once to raise the window named Formqs, so counting those
    // calls counts the windows made.
    QTEST(int(desktop.calls.count(QStringLiteral("top Formqs"))), "pickersMade");
    QVERIFY(picker->isVisible());
}

// Any button pressed on either child widget starts a drag, and a left double-click on either one
// closes the picker.
void TestColourPicker::mouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("left press on the label drags") << "lblData" << Qt::LeftButton << false;
    QTest::newRow("right press on the label drags") << "lblData" << Qt::RightButton << false;
    QTest::newRow("middle press on the label drags") << "lblData" << Qt::MiddleButton << false;
    QTest::newRow("left press on the swatch drags") << "Picture1" << Qt::LeftButton << false;
    QTest::newRow("right press on the swatch drags") << "Picture1" << Qt::RightButton << false;
    QTest::newRow("middle press on the swatch drags") << "Picture1" << Qt::MiddleButton << false;
    QTest::newRow("double-click on the label closes") << "lblData" << Qt::LeftButton << true;
    QTest::newRow("double-click on the swatch closes") << "Picture1" << Qt::LeftButton << true;
}

void TestColourPicker::mouse()
{
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, doubleClick);

    RecordingDesktopServices desktop;
    FakeScreenSampler screen;
    ColourPickerController controller(desktop, screen);
    controller.open();
    // A QPointer turns null once the widget is destroyed, so the checks below stay valid whether
    // the closed window is already gone or only hidden.
    QPointer<QWidget> picker = controller.window();
    QVERIFY(picker);
    QWidget *target = picker->findChild<QWidget *>(control);
    QVERIFY(target);

    if (doubleClick) {
        QTest::mouseDClick(target, button);
        QVERIFY(!controller.window());
        QVERIFY(!picker || !picker->isVisible());
        // The closed window goes away for good, so the next opening is a fresh one.
        QTRY_VERIFY(!picker);
    } else {
        QTest::mousePress(target, button);
        // A press alone asks the desktop to move the window, after the raise made when it opened;
        // the release then leaves the same window open and visible.
        QCOMPARE(desktop.calls, QStringList({"top Formqs", "move Formqs"}));
        QTest::mouseRelease(target, button);
        QCOMPARE(controller.window(), picker.data());
        QVERIFY(picker->isVisible());
    }
}

void TestColourPicker::openingLooks()
{
    RecordingDesktopServices desktop;
    FakeScreenSampler screen;
    ColourPickerController controller(desktop, screen);
    QVERIFY(!controller.window());
    controller.open();
    QWidget *picker = controller.window();
    QVERIFY(picker);

    // Made topmost once, while it was being made; nothing else asked of the desktop.
    QCOMPARE(desktop.calls, QStringList({"top Formqs"}));

    QCOMPARE(picker->objectName(), "Formqs");
    QVERIFY(picker->isWindow());
    QVERIFY(!picker->parentWidget());
    // The window is 50 by 32: a 16-pixel label on top of a 16-pixel swatch, as the child
    // geometries below show.
    QCOMPARE(picker->geometry(), QRect(599, 183, 50, 32));
    QVERIFY(picker->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(picker->windowType(), Qt::Tool);
    QCOMPARE(picker->palette().color(QPalette::Window), lightGrey);

    QLabel *label = dataLabel(picker);
    QWidget *picture = swatch(picker);
    QVERIFY(label);
    QVERIFY(picture);
    QCOMPARE(label->geometry(), QRect(0, 0, 50, 16));
    QCOMPARE(picture->geometry(), QRect(0, 16, 50, 16));
    QCOMPARE(label->text(), "");
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->toolTip(), "可以拖动，双击退出。");
    QCOMPARE(picture->toolTip(), "可以拖动，双击退出。");
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(picture->cursor().shape(), Qt::ArrowCursor);

    // As drawn: black label and black swatch, each inside a flat black line.
    const QImage opening = picker->grab().toImage();
    // Corners and centres of both halves, label rows 0 to 15 and swatch rows 16 to 31, all black
    // before any read.
    for (QPoint at : {QPoint(0, 0), QPoint(25, 8), QPoint(49, 15), QPoint(0, 16), QPoint(25, 24), QPoint(49, 31)})
        QCOMPARE(opening.pixelColor(at), black);

    // A colour shows as green text on black, centred, whole; the swatch keeps a black line.
    screen.pixels[{5, 5}] = {FakePixel::Colour, QColor(0x80, 0x80, 0xFF)};
    screen.pointer = QPoint(5, 5);
    qobject_cast<ColourPickerWindow *>(picker)->tick();
    const QImage shown = picker->grab().toImage();
    int greenPixels = 0;
    int left = 50;
    int right = -1;
    // Every label pixel must have no red or blue, so the text is drawn only in shades of green on
    // black; pixels with green above 0x60 count as text and set its left and right edges.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 50; ++x) {
            const QColor c = shown.pixelColor(x, y);
            QVERIFY2(c.red() == 0 && c.blue() == 0,
                     qPrintable(QStringLiteral("label pixel %1,%2 is %3").arg(x).arg(y).arg(c.name())));
            if (c.green() > 0x60) {
                ++greenPixels;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // More than 20 strong green pixels means some text was actually drawn.
    QVERIFY(greenPixels > 20);
    // Centred means the gap on the left roughly equals the gap on the right: left 8 and right 42
    // give gaps of 8 and 7, a difference of 1, within the 3 allowed.
    QVERIFY2(std::abs(left - (49 - right)) <= 3, "text not centred");
    QCOMPARE(shown.pixelColor(0, 16), black);
    QCOMPARE(shown.pixelColor(49, 31), black);
    QCOMPARE(shown.pixelColor(25, 24), QColor(0x80, 0x80, 0xFF));
    const QFontMetrics metrics(label->font());
    // The widest hex text and the unreadable text must each fit within 48 of the label's 50
    // pixels, so neither is clipped.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("#DDDDDD")) <= 48);
    QVERIFY(metrics.horizontalAdvance(ColourPickerWindow::unreadableText()) <= 48);

    // Program exit closes it.
    controller.close();
    QVERIFY(!controller.window());
    QVERIFY(!picker->isVisible());
}

// Reads the real screen, not the fake one, at a point far off any screen, and expects no colour
// rather than a made-up one.
void TestColourPicker::realSamplerOffEveryScreen()
{
    QtScreenSampler sampler;
    QVERIFY(!sampler.pixelAt(QPoint(-100000, -100000)).has_value());
}

void TestColourPicker::portalPicksWhereTheScreenCannotBeRead_data()
{
    // How the screen turns out unreadable, what the portal stand-in answers ("" when no portal
    // runs), and what the picker then shows and says.
    QTest::addColumn<bool>("fromTheStart");
    QTest::addColumn<QStringList>("portal");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("swatchColour");
    QTest::addColumn<QString>("message"); // empty: none

    // Each portal component is a fraction of 255: 0.2, 0.4 and 0.6 give 51, 102 and 153, that is
    // 0x33, 0x66, 0x99.
    const QStringList colour{"0.2", "0.4", "0.6"};
    const QColor picked(0x33, 0x66, 0x99);
    QTest::newRow("Wayland: the portal's colour, as web pages write it")
        << true << colour << "#336699" << picked << QString();
    QTest::newRow("an X server whose grab comes back empty") << false << colour << "#336699" << picked << QString();
    QTest::newRow("pure red through the portal") << true << QStringList{"1", "0", "0"} << "#FF0000" << red << QString();
    // A cancel leaves the label at the unreadable text and posts no desktop message.
    QTest::newRow("the user cancels: nothing claimed, nothing said")
        << true << QStringList{"cancel"} << ColourPickerWindow::unreadableText() << black << QString();
    QTest::newRow("the portal fails: said") << true << QStringList{"fail"} << ColourPickerWindow::unreadableText()
                                            << black << QStringLiteral("桌面门户没有给出颜色");
    QTest::newRow("no portal: said in Chinese") << true << QStringList{} << ColourPickerWindow::unreadableText()
                                                << black << QStringLiteral("xdg-desktop-portal）没有应答");
}

void TestColourPicker::portalPicksWhereTheScreenCannotBeRead()
{
    QFETCH(bool, fromTheStart);
    QFETCH(QStringList, portal);
    QFETCH(QString, label);
    QFETCH(QColor, swatchColour);
    QFETCH(QString, message);
    // A session bus of the test's own, for the program's one connection to it.
    if (m_bus.state() == QProcess::NotRunning) {
        // With --print-address=1 the daemon writes its bus address on standard output, which is
        // read as one line and exported, so later bus connections in this process use the private
        // bus.
        m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        QVERIFY2(m_bus.waitForStarted(10000), qPrintable(m_bus.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 30000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
    }
    QProcess standIn;
    standIn.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray said; // what the stand-in has printed so far
    // readAllStandardOutput drains what it returns, so the output is gathered in said to count a
    // word across calls, for example ready once and PickColor once, then twice.
    const auto standInSaid = [&](const QByteArray &what) {
        said += standIn.readAllStandardOutput();
        return said.count(what);
    };
    if (!portal.isEmpty()) {
        standIn.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(VANTREL_SOURCE_DIR "/tests/support/portal_stand_in.py")} + portal);
        // The script's arguments are its scripted answer; waiting for ready means its service is
        // on the bus before the picker opens.
        QTRY_VERIFY_WITH_TIMEOUT(standInSaid("ready") == 1, 30000);
    }

    RecordingDesktopServices desktop;
    FakeScreenSampler screen;
    // When fromTheStart is false, the screen stays readable until the branch below turns it off
    // after one good read.
    screen.readable = !fromTheStart;
    ColourPickerController picker(desktop, screen);
    picker.open();
    QWidget *window = picker.window();
    QVERIFY(window);
    if (!fromTheStart) {
        // It samples as ever until a read of the screen comes back empty.
        screen.pixels[{10, 10}] = {FakePixel::Colour, red};
        screen.pointer = {10, 10};
        static_cast<ColourPickerWindow *>(window)->tick();
        QCOMPARE(dataLabel(window)->text(), QStringLiteral("#FF0000"));
        screen.readable = false;
        screen.pointer = {11, 10};
        static_cast<ColourPickerWindow *>(window)->tick();
        // The earlier red read keeps the swatch when the screen later fails, so a row expecting
        // black expects red here instead.
        swatchColour = swatchColour == black ? red : swatchColour;
    }
    // The portal's answer arrives asynchronously, so the label is polled for up to 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(dataLabel(window)->text(), label, 30000);
    const auto *pickerWindow = static_cast<ColourPickerWindow *>(window);
    QCOMPARE(pickerWindow->swatchColour(), swatchColour);
    if (message.isEmpty()) {
        // Messages are desktop calls containing message; a row with no expected text requires none
        // at all, and the full call list is printed if one turns up.
        QVERIFY2(desktop.calls.filter(QStringLiteral("message")).isEmpty(), qPrintable(desktop.calls.join('\n')));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.calls.filter(QStringLiteral("message")).isEmpty(), 10000);
        QVERIFY2(desktop.calls.filter(QStringLiteral("message")).constFirst().contains(message),
                 qPrintable(desktop.calls.join('\n')));
    }
    if (!portal.isEmpty()) {
        // Asked once, and Space asks again.
        QCOMPARE(standInSaid("PickColor"), 1);
        // Space on the window asks the portal again, raising the count of PickColor seen to 2.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(standInSaid("PickColor"), 2, 30000);
        // Killing the script and waiting for it leaves nothing running to answer the next row.
        standIn.kill();
        standIn.waitForFinished();
    }
    picker.close();
}

void TestColourPicker::cleanupTestCase()
{
    // Stops the shared bus daemon started by the first portal row, and waits so it is gone before
    // the run ends.
    m_bus.kill();
    m_bus.waitForFinished();
}

// QTEST_MAIN creates the QApplication that the widgets, grab() and mouse events need.
QTEST_MAIN(TestColourPicker)
#include "tst_colour_picker.moc"
