// The real colour picker on a real X server with a window manager: the test paints known
// colours on the screen, moves the real pointer with xdotool and reads the picker back.

#include "desktop/qt_desktop_services.h"
#include "picker/colour_picker_controller.h"
#include "picker/colour_picker_window.h"
#include "picker/qt_screen_sampler.h"
#include "support/x_round_trip.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <cmath>

using namespace vantrel;

namespace {

const QColor boardGrey(0x80, 0x80, 0x80);
const QColor black(0, 0, 0);

// A normal window with big squares of known colours, standing in for whatever is on screen;
// it also lies under the picker's place, so it can be raised against the picker.
class Board final : public QWidget {
public:
    QList<QColor> colours{QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0x00, 0x00, 0xFF),
                          QColor(0xFF, 0x80, 0x00), QColor(0x10, 0x20, 0x30)};

    static QRect square(int i) { return QRect(20 + i * 130, 250, 110, 100); }
    QPoint squareCentre(int i) const { return mapToGlobal(square(i).center()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), boardGrey);
        for (int i = 0; i < colours.size(); ++i)
            painter.fillRect(square(i), colours[i]);
    }
};

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        qWarning() << program << arguments << "did not finish";
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

qreal scale()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The screen pixel that stands inside one of our pixels. The test's screen starts at the
// origin, so scaling is a plain multiplication there.
QPoint devicePoint(QPoint desktopPos)
{
    const QPointF inside = (QPointF(desktopPos) + QPointF(0.5, 0.5)) * scale();
    return QPoint(static_cast<int>(std::floor(inside.x())), static_cast<int>(std::floor(inside.y())));
}

void movePointer(QPoint desktopPos)
{
    const QPoint device = devicePoint(desktopPos);
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(device.x()), QString::number(device.y())});
}

// What the screen shows there, read without the code under test.
QColor screenColourAt(QPoint desktopPos)
{
    const QImage whole = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint device = devicePoint(desktopPos);
    return whole.valid(device) ? QColor(whole.pixel(device)) : QColor();
}

QString windowState(QWidget *window)
{
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_STATE")});
}

// Client windows from bottom to top, as the window manager stacks them.
QList<WId> stacking()
{
    const QString line =
        run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    for (const QString &part : line.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << part.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// The real sampler, counting the picker's ticks: each tick asks where the pointer is once.
class CountingSampler final : public ScreenSampler {
public:
    QPoint cursorPos() override
    {
        ++ticks;
        return m_real.cursorPos();
    }
    std::optional<QColor> pixelAt(QPoint desktopPos) override { return m_real.pixelAt(desktopPos); }

    int ticks = 0;

private:
    QtScreenSampler m_real;
};

} // namespace

class TestColourPickerX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openingOnTopWithoutTaskbarButtonOrIcon();
    void readsTheScreen_data();
    void readsTheScreen();
    void restingPointerReadsNothing();
    void staysAboveAnActiveWindow();
    void dragsWithAnyButton_data();
    void dragsWithAnyButton();
    void doubleClickClosesAndReopensFresh();

private:
    ColourPickerWindow *picker() const { return qobject_cast<ColourPickerWindow *>(m_controller->window()); }
    QLabel *label() const { return picker()->findChild<QLabel *>(QStringLiteral("lblData")); }

    QtDesktopServices m_desktop;
    CountingSampler m_screen;

    // Lets the picker tick a few times, for checks that it did not react.
    bool waitForTicks(int count)
    {
        const int until = m_screen.ticks + count;
        return QTest::qWaitFor([&] { return m_screen.ticks >= until; }, 10000);
    }
    ColourPickerController *m_controller = nullptr;
    Board *m_board = nullptr;
};

void TestColourPickerX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Stacking, moving and the task bar are the window manager's business: without one
    // running, those checks would say nothing about the picker.
    QTRY_VERIFY2(run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")})
                     .contains(QStringLiteral("_NET_ACTIVE_WINDOW")),
                 "no EWMH window manager on this display");
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's icon, of a size nobody else uses, must not end up on the picker.
    QPixmap icon(20, 20);
    icon.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(icon));

    m_board = new Board;
    m_board->setWindowTitle(QStringLiteral("board"));
    m_board->setGeometry(60, 60, 700, 400);
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));

    m_controller = new ColourPickerController(m_desktop, m_screen);
    m_controller->open();
    QVERIFY(picker());
    QVERIFY(QTest::qWaitForWindowExposed(picker()));

    // The squares are really on the screen where we think they are.
    for (int i = 0; i < m_board->colours.size(); ++i)
        QTRY_COMPARE(screenColourAt(m_board->squareCentre(i)), m_board->colours[i]);
}

void TestColourPickerX11::cleanupTestCase()
{
    delete m_controller;
    delete m_board;
}

void TestColourPickerX11::openingOnTopWithoutTaskbarButtonOrIcon()
{
    QCOMPARE(picker()->geometry(), QRect(599, 183, 50, 32));
    QTRY_VERIFY(windowState(picker()).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    QVERIFY(windowState(picker()).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    QVERIFY(!windowState(m_board).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    // The window manager may hang a default icon of its own on a window without one; what
    // matters is that the program's icon is not there.
    const auto icon = [](QWidget *window) {
        return run(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_ICON")});
    };
    QVERIFY(icon(m_board).contains(QStringLiteral("Icon (20 x 20)")));
    QVERIFY2(!icon(picker()).contains(QStringLiteral("Icon (20 x 20)")), qPrintable(icon(picker()).left(100)));
    // Borderless: the window manager adds no frame around it.
    QCOMPARE(picker()->frameGeometry(), picker()->geometry());
}

void TestColourPickerX11::readsTheScreen_data()
{
    QTest::addColumn<int>("square");
    QTest::addColumn<QString>("text");

    QTest::newRow("red square reads #FF0000") << 0 << "#FF0000";
    QTest::newRow("green square reads #00FF00") << 1 << "#00FF00";
    QTest::newRow("blue square reads #0000FF") << 2 << "#0000FF";
    QTest::newRow("orange square reads #FF8000") << 3 << "#FF8000";
    QTest::newRow("dark square keeps its leading zeros, #102030") << 4 << "#102030";
    QTest::newRow("the picker's own black label reads #000000") << -1 << "#000000";
}

void TestColourPickerX11::readsTheScreen()
{
    QFETCH(int, square);
    QFETCH(QString, text);

    const QPoint target = square >= 0 ? m_board->squareCentre(square) : picker()->mapToGlobal(QPoint(1, 1));
    movePointer(target);
    QTRY_COMPARE_WITH_TIMEOUT(label()->text(), text, 3000);
    // And the swatch shows it on the real screen.
    const QColor colour(text);
    QCOMPARE(picker()->swatchColour(), colour);
    QTRY_COMPARE(screenColourAt(picker()->mapToGlobal(QPoint(25, 24))), colour);
}

void TestColourPickerX11::restingPointerReadsNothing()
{
    const QPoint centre = m_board->squareCentre(0);
    movePointer(centre);
    QTRY_COMPARE(label()->text(), QStringLiteral("#FF0000"));

    // The screen changes under the resting pointer: the picker does not look again.
    m_board->colours[0] = QColor(0x00, 0x00, 0xFF);
    m_board->update();
    QTRY_COMPARE(screenColourAt(centre), QColor(0x00, 0x00, 0xFF));
    QVERIFY(waitForTicks(6));
    QCOMPARE(label()->text(), QStringLiteral("#FF0000"));

    // One pixel further it does.
    movePointer(centre + QPoint(1, 0));
    QTRY_COMPARE_WITH_TIMEOUT(label()->text(), QStringLiteral("#0000FF"), 3000);

    m_board->colours[0] = QColor(0xFF, 0x00, 0x00);
    m_board->update();
    QTRY_COMPARE(screenColourAt(centre), QColor(0xFF, 0x00, 0x00));
}

void TestColourPickerX11::staysAboveAnActiveWindow()
{
    QVERIFY(m_board->frameGeometry().contains(picker()->geometry()));
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(m_board->winId())});
    m_board->raise();
    m_board->activateWindow();
    QTRY_VERIFY(m_board->isActiveWindow());
    QVERIFY(xroundtrip::windowManager()); // restacked, and drawn

    const QList<WId> order = stacking();
    QVERIFY(order.contains(m_board->winId()));
    QVERIFY(order.contains(picker()->winId()));
    QVERIFY(order.indexOf(picker()->winId()) > order.indexOf(m_board->winId()));
    // And on the screen the picker's black label is in front of the board's grey.
    QCOMPARE(screenColourAt(picker()->mapToGlobal(QPoint(1, 1))), black);
    QCOMPARE(screenColourAt(picker()->mapToGlobal(QPoint(1, -3))), boardGrey);
}

void TestColourPickerX11::dragsWithAnyButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("grip");

    QTest::newRow("left button on the label drags it") << 1 << QPoint(25, 8);
    QTest::newRow("right button on the swatch drags it") << 3 << QPoint(25, 24);
    QTest::newRow("middle button on the label drags it") << 2 << QPoint(25, 8);
}

void TestColourPickerX11::dragsWithAnyButton()
{
    QFETCH(int, button);
    QFETCH(QPoint, grip);

    const QPoint start = picker()->pos();
    const QPoint from = devicePoint(picker()->mapToGlobal(grip));
    const QPoint by(40, 30);
    const QPoint to = from + (QPointF(by) * scale()).toPoint();
    const QString xdotool = QStringLiteral("xdotool");
    // Each step reaches the picker, and the window manager, before the next.
    run(xdotool, {"mousemove", QString::number(from.x()), QString::number(from.y())});
    QVERIFY(xroundtrip::server());
    run(xdotool, {"mousedown", QString::number(button)});
    QVERIFY(xroundtrip::server() && xroundtrip::windowManager());
    run(xdotool, {"mousemove", QString::number(to.x()), QString::number(to.y())});
    QVERIFY(xroundtrip::server() && xroundtrip::windowManager());
    run(xdotool, {"mouseup", QString::number(button)});
    QTRY_COMPARE_WITH_TIMEOUT(picker()->pos(), start + by, 3000);
    QVERIFY(picker()->isVisible());
}

void TestColourPickerX11::doubleClickClosesAndReopensFresh()
{
    QPointer<ColourPickerWindow> first = picker();
    const QPoint target = first->mapToGlobal(QPoint(25, 8));
    movePointer(target);
    QTRY_VERIFY(!label()->text().isEmpty());

    run(QStringLiteral("xdotool"), {"click", "--repeat", "2", "--delay", "80", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->window(), 3000);
    QTRY_VERIFY(!first);

    // Opened again with the pointer resting where the last picker left it: fresh looks, its
    // place, on top, and nothing read until the pointer moves.
    m_controller->open();
    QVERIFY(picker());
    QVERIFY(QTest::qWaitForWindowExposed(picker()));
    QCOMPARE(picker()->geometry(), QRect(599, 183, 50, 32));
    QTRY_VERIFY(windowState(picker()).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    QVERIFY(waitForTicks(6));
    QCOMPARE(label()->text(), QString());
    QTRY_COMPARE(screenColourAt(picker()->mapToGlobal(QPoint(25, 24))), black);

    movePointer(m_board->squareCentre(3));
    QTRY_COMPARE_WITH_TIMEOUT(label()->text(), QStringLiteral("#FF8000"), 3000);
}

QTEST_MAIN(TestColourPickerX11)
#include "tst_colour_picker_x11.moc"
