#pragma once

// Where the keyboard goes when one of our windows closes or hides.
//
// The main window is the keyboard's home. When another window of ours that holds the
// keyboard (the search window, the about window, the colour picker, a message box, any window
// added later) closes or hides, the keyboard goes back to the window it came from: its parent
// window when it has a visible one, otherwise the home window. Window managers do not do this
// reliably: openbox keeps a hidden tool window as the active one and leaves the focus nowhere,
// so a keyboard user is stranded. One application-wide watcher does it for every window, so a
// new window follows the rule without doing anything.

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace vantrel {

class KeyboardHome final : public QObject {
    Q_OBJECT

public:
    // Makes home the keyboard's home for the rest of the program, or until home is destroyed.
    static void install(QWidget *home);
    static QWidget *home();

    // Raises and activates window, and asks again a few times while the window manager has
    // given the focus to nobody: a request can cross the manager's own focus change.
    static void handTo(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardHome(QWidget *home);
    void tryAgain();

    QPointer<QWidget> m_home;
    QPointer<QWidget> m_lastActive;
    QPointer<QWidget> m_target;
    int m_triesLeft = 0;
    QTimer m_retry;
};

} // namespace vantrel
