#include "picker/colour_picker_window.h"

#include "desktop/accessible_role.h"
#include "desktop/desktop_services.h"
#include "desktop/task_bar.h"
#include "picker/portal_colour_pick.h"
#include "picker/screen_sampler.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>

namespace vantrel {

namespace {

const QColor openingBackground(0xC0, 0xC0, 0xC0);
const QColor openingSwatch(0x00, 0x00, 0x00);

// A plain block of one colour inside a flat black line. Painted by hand rather than with a
// style sheet, as its colour changes with nearly every tick.
class ColourSwatch final : public QWidget {
public:
    using QWidget::QWidget;

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour = openingSwatch;
};

// The label is 48 pixels wide inside its line; the largest font with which both the widest
// colour text and the unreadable text fit, so neither is ever cut off.
QFont fittingFont(QFont font, int room)
{
    const QString hexDigits = QStringLiteral("0123456789ABCDEF");
    for (int pixels = 12; pixels > 7; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int widestDigit = 0;
        for (QChar digit : hexDigits)
            widestDigit = std::max(widestDigit, metrics.horizontalAdvance(digit));
        const int widestColour = metrics.horizontalAdvance(QLatin1Char('#')) + 6 * widestDigit;
        if (widestColour <= room && metrics.horizontalAdvance(ColourPickerWindow::unreadableText()) <= room)
            break;
    }
    return font;
}

} // namespace

ColourPickerWindow::ColourPickerWindow(DesktopServices &desktop, ScreenSampler &sampler, QPoint &lastCursorPos)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_desktop(desktop), m_sampler(sampler),
      m_lastCursorPos(lastCursorPos)
{
    setObjectName(QStringLiteral("Formqs"));
    keepOffTaskBar(this);
    setWindowTitle(QStringLiteral("取色"));
    setAccessibleRole(this, QAccessible::Window);
    setAccessibleDescription(QStringLiteral("显示鼠标指针下的颜色；可以拖动，双击或按 Esc 关闭"));
    // Reopening must show a fresh picker, so a closed one is gone for good.
    setAttribute(Qt::WA_DeleteOnClose);
    // Its tooltips are for whoever points at it, whichever of our windows is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(clientSize);
    move(openingPlace);
    QPalette background = palette();
    background.setColor(QPalette::Window, openingBackground);
    setPalette(background);
    setAutoFillBackground(true);

    const QString hint = QStringLiteral("可以拖动，双击退出。");

    m_data = new QLabel(this);
    m_data->setObjectName(QStringLiteral("lblData"));
    m_data->setGeometry(0, 0, 50, 16);
    m_data->setAlignment(Qt::AlignCenter);
    // Named in the selector so the rule stays off the tooltip, which Qt styles from here too.
    m_data->setStyleSheet(
        QStringLiteral("QLabel#lblData { color: #00C000; background-color: #000000; border: 1px solid #000000; }"));
    m_data->setFont(fittingFont(m_data->font(), 48));
    m_data->setToolTip(hint);

    auto *swatch = new ColourSwatch(this);
    swatch->setObjectName(QStringLiteral("Picture1"));
    swatch->setGeometry(0, 16, 50, 16);
    swatch->setToolTip(hint);
    swatch->setAccessibleName(QStringLiteral("颜色样本"));
    setAccessibleRole(swatch, QAccessible::Graphic);
    m_swatch = swatch;

    m_data->installEventFilter(this);
    m_swatch->installEventFilter(this);

    // The picker sits on top from the moment it appears, not one step later.
    m_desktop.KeepOnTop(this);

    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &ColourPickerWindow::tick);
    if (m_sampler.canReadScreen())
        m_timer.start();
    else
        QTimer::singleShot(0, this, &ColourPickerWindow::askThePortal); // once the window is there
}

QString ColourPickerWindow::colourText(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

QString ColourPickerWindow::unreadableText()
{
    return QStringLiteral("无法取色");
}

QString ColourPickerWindow::portalText()
{
    return QStringLiteral("请取色");
}

QColor ColourPickerWindow::swatchColour() const
{
    return static_cast<const ColourSwatch *>(m_swatch)->colour();
}

void ColourPickerWindow::tick()
{
    // Each step on its own guard: whatever one throws, the picker and the program go on.
    QPoint pointer;
    try {
        pointer = m_sampler.cursorPos();
    } catch (...) {
        // Without the pointer's place there is nothing honest to show; the next tick tries again.
        return;
    }
    // A resting pointer costs nothing: no screen read, no repaint.
    if (pointer == m_lastCursorPos)
        return;
    m_lastCursorPos = pointer;

    std::optional<QColor> colour;
    try {
        colour = m_sampler.pixelAt(pointer);
    } catch (...) {
        colour.reset();
    }
    if (!colour && !m_sampler.canReadScreen()) {
        askThePortal();
        return;
    }
    try {
        if (colour && colour->isValid())
            showColour(*colour);
        else
            // Say so, and leave the swatch alone: painting it black would claim black was read.
            m_data->setText(unreadableText());
    } catch (...) {
        // Nothing is left half-done that the next position cannot put right.
    }
}

void ColourPickerWindow::showColour(const QColor &colour)
{
    m_data->setText(colourText(colour));
    static_cast<ColourSwatch *>(m_swatch)->setColour(colour);
    QPalette background = palette();
    background.setColor(QPalette::Window, colour);
    setPalette(background);
}

void ColourPickerWindow::askThePortal()
{
    m_timer.stop();
    if (!m_portal) {
        m_portal = new PortalColourPick(this);
        connect(m_portal, &PortalColourPick::picked, this, &ColourPickerWindow::showColour);
        connect(m_portal, &PortalColourPick::cancelled, this, [this] {
            if (m_data->text() == portalText())
                m_data->setText(unreadableText());
        });
        connect(m_portal, &PortalColourPick::failed, this, [this](const QString &why) {
            m_data->setText(unreadableText());
            // After the answer has been handled: the message box runs an event loop of its own.
            QTimer::singleShot(0, this, [this, why] { m_desktop.ShowMessage(this, why); });
        });
    }
    if (m_portal->picking())
        return;
    m_data->setText(portalText());
    const QString hint = QStringLiteral("可以拖动，双击退出；按空格键或回车键再取一次。");
    m_data->setToolTip(hint);
    m_swatch->setToolTip(hint);
    QString parent;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        parent = QStringLiteral("x11:%1").arg(winId(), 0, 16);
    m_portal->pick(parent);
}

bool ColourPickerWindow::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        dropIcon();
    } else if (event->type() == QEvent::ApplicationWindowIconChange) {
        dropIcon();
    }
    return handled;
}

void ColourPickerWindow::dropIcon()
{
    // No icon, not even the program's. QWidget hands the program's icon to the native window
    // of every window without one of its own, when it creates it and whenever the program's
    // icon changes; an empty icon set on the QWindow itself reaches the window system as "none".
    if (QWindow *handle = windowHandle())
        handle->setIcon(QIcon());
}

bool ColourPickerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_data || watched == m_swatch) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Any button drags the picker, not only the left one.
            m_desktop.BeginWindowMove(this);
            return true;
        case QEvent::MouseButtonDblClick:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ColourPickerWindow::keyPressEvent(QKeyEvent *event)
{
    // The keyboard's way to close it, as a double-click is the mouse's.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Where the portal picks, the keyboard's way to pick again.
    if (m_portal && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        askThePortal();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColourPickerWindow::closeEvent(QCloseEvent *event)
{
    m_timer.stop();
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace vantrel
