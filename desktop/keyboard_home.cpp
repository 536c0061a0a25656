#include "desktop/keyboard_home.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcKeyboardHome, "vantrel.windows", QtWarningMsg)

namespace vantrel {

namespace {

KeyboardHome *instance = nullptr;

constexpr int RetryMs = 150;
constexpr int Retries = 6;

// A window the keyboard can be in and that we hand back from: not a menu, list or tooltip,
// which Qt closes and returns from itself, and not a notice, which never takes the keyboard.
bool holdsKeyboard(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus) && !w->testAttribute(Qt::WA_ShowWithoutActivating);
}

// The message box a window waits on, if any: the window cannot take the keyboard while it is
// up, and asking for it anyway races the box's own request (the window manager gives the box
// the keyboard, the program has already moved it to the window, and keys reach neither).
QWidget *boxOver(QWidget *window)
{
    QWidget *box = nullptr;
    // Its box, and a box that one waits on in turn: the innermost. Each is a child of the one
    // before, so the walk ends.
    for (QWidget *owner = window; owner;) {
        QWidget *next = nullptr;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            if (w != owner && w->isVisible() && w->isModal() && w->parentWidget() &&
                w->parentWidget()->window() == owner)
                next = w;
        if (next)
            box = next;
        owner = next;
    }
    // A box modal to the whole program waits over every window.
    if (!box)
        if (QWidget *modal = QApplication::activeModalWidget();
            modal && modal != window && modal->windowModality() == Qt::ApplicationModal)
            box = modal;
    return box;
}

} // namespace

KeyboardHome::KeyboardHome(QWidget *home) : QObject(home), m_home(home)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, &KeyboardHome::tryAgain);
    qApp->installEventFilter(this);
}

void KeyboardHome::install(QWidget *home)
{
    delete instance;
    instance = new KeyboardHome(home);
    connect(instance, &QObject::destroyed, [] { instance = nullptr; });
}

QWidget *KeyboardHome::home()
{
    return instance ? instance->m_home.data() : nullptr;
}

void KeyboardHome::handTo(QWidget *window)
{
    if (!window)
        return;
    if (QWidget *box = boxOver(window))
        window = box;
    qCDebug(lcKeyboardHome) << "hand the keyboard to" << window->windowTitle() << window->winId();
    window->raise();
    window->activateWindow();
    if (instance) {
        instance->m_target = window;
        instance->m_triesLeft = Retries;
        instance->m_retry.start();
    }
}

void KeyboardHome::tryAgain()
{
    QWidget *target = m_target;
    if (!target || !target->isVisible() || target->isActiveWindow() || m_triesLeft <= 0)
        return;
    // Another window of ours took the keyboard meanwhile (the user did something): leave it.
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return;
    --m_triesLeft;
    qCDebug(lcKeyboardHome) << "again: hand the keyboard to" << target->windowTitle() << target->winId();
    target->raise();
    target->activateWindow();
    m_retry.start();
}

bool KeyboardHome::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowActivate && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow())
        return false;
    // Qt lets go of a window's activation as it hides it, before the Hide event: remember
    // which window had the keyboard last.
    if (type == QEvent::WindowActivate) {
        qCDebug(lcKeyboardHome) << "active:" << w->windowTitle() << w->winId();
        m_lastActive = w;
        return false;
    }
    // Hide comes for close() too, and for a window deleted while shown; a spontaneous one is
    // the window manager minimising the window, which moves the keyboard itself.
    if (event->spontaneous() || w == m_home || w != m_lastActive || !holdsKeyboard(w))
        return false;
    if (QWidget *active = QApplication::activeWindow(); active && active != w)
        return false;
    QWidget *parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QPointer<QWidget> back = parent && parent->isVisible() ? parent : m_home.data();
    // After the window's own hiding is done (a close handler may still be running), and only
    // to a window that is still shown: a hidden main window stays hidden, and exit finds
    // nothing to do.
    QMetaObject::invokeMethod(
        this,
        [back] {
            if (back && back->isVisible() && !(back->windowState() & Qt::WindowMinimized))
                handTo(back);
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace vantrel
