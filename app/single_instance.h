#pragma once

// One program per user and display. The first start listens on a Unix socket in the user's
// private runtime folder; a later start finds it, asks it to show its main window (passing
// on the launch notice's id, so the running one can end the desktop's busy cursor) and
// leaves. A socket left behind by a run that crashed answers no one, and is removed. A place
// that someone else holds is said, never passed over in silence.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace vantrel {

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    struct Places {
        // $XDG_RUNTIME_DIR: used when it is a folder of the user's own that no one else may enter.
        QString runtimeFolder;
        // Otherwise this one, created for the user alone (and checked, as it may be taken).
        QString fallbackFolder;
        // The socket's file name within the folder; the lock is the same name with ".lock".
        QString name;
    };
    // The places for this user and display. They do not follow TMPDIR, so starts with
    // different temporary folders still find each other.
    static Places standardPlaces();

    explicit SingleInstance(Places places = standardPlaces(), QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Outcome {
        First,      // this start listens now and runs
        OtherShown, // another start runs and was asked to show its main window
        PlaceTaken, // the socket's place is held by someone else: problem() says what
    };
    // launchId: this start's launch notice id, passed on to a running copy.
    Outcome check(const QByteArray &launchId);

    // What main() uses: check() with the launch id this process was started with. On
    // PlaceTaken it says why, on stderr and in a message box, and exitStatus() is 1.
    bool claim();
    int exitStatus() const { return m_exitStatus; }

    QString problem() const { return m_problem; }
    QString socketPath() const { return m_socketPath; }

    // DESKTOP_STARTUP_ID, or XDG_ACTIVATION_TOKEN, as they were when the process started
    // (Qt's X11 support takes the former out of the environment when it connects).
    static QByteArray launchIdOfThisStart();

signals:
    // launchId: the other start's launch notice id, empty when it had none. Once the
    // connected slots have shown the window, the notice is completed.
    void showRequested(const QByteArray &launchId);

private:
    class Client;

    bool choosePlace();
    bool askTheRunningOneToShow(const QByteArray &launchId);
    bool listen();
    void acceptClients();
    void handleRequest(const QByteArray &line);

    Places m_places;
    QString m_socketPath;
    QString m_problem;
    int m_exitStatus = 0;
    int m_listenFd = -1;
    // The socket file this process made, to remove only that one when it ends.
    unsigned long long m_socketInode = 0;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vantrel
