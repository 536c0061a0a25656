#pragma once

// One program per session, and the desktop's own way in: the program owns its id (the desktop
// entry's name) on the session bus and answers org.freedesktop.Application there. A later start
// finds the name taken, calls Activate on its owner with its launch notice's id, and leaves; a
// desktop that starts programs through D-Bus (DBusActivatable=true) calls the same Activate, and
// the bus starts the program from its service file when none runs.
//
// Why D-Bus and not a socket of our own: the bus decides between starts at the same moment
// (one RequestName wins), a crashed run leaves nothing behind, only the user's own programs
// reach the user's session bus, and a desktop can activate the program without a second
// process. Qt's D-Bus module is loaded through Qt Gui anyway, and Qt connects to the session
// bus at start for accessibility, so the check costs one round trip to the bus: measured with
// ../shared/perf and bench_startup, about a millisecond (figures in the commit that made the
// change), no more than the socket, flock and poll code it replaced (386 + 82 lines).
//
// Where no session bus answers (a bare X server, a console login) the program says so on stderr
// and runs without the check. A name held by something that does not answer as this program
// would is said too, and the program runs.

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace vantrel {

class SingleInstance final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // busName: the program's id, which its desktop entry and service file carry.
    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QString busName = defaultBusName(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultBusName();
    // The object path of the id: example.vantrel.Effects -> /example/vantrel/Effects.
    static QString objectPath(const QString &busName);

    enum class Outcome {
        First,      // this start owns the name now and runs
        OtherShown, // another start runs and was asked to show its main window
        NoCheck,    // no session bus, or the name is held by a stranger: problem() says which; run
    };
    // launchId: this start's launch notice id, passed on to a running copy.
    Outcome check(const QByteArray &launchId);

    // What main() uses: check() with the launch id this process was started with. Says on
    // stderr why there was no check; false when another copy was shown.
    bool claim();

    QString problem() const { return m_problem; }

    // DESKTOP_STARTUP_ID, or XDG_ACTIVATION_TOKEN, as they were when the process started
    // (Qt's X11 support takes the former out of the environment when it connects).
    static QByteArray launchIdOfThisStart();
    // Activate's platform data for a launch id, as desktops send it: the id under both names,
    // since the receiver may run on X11 (a startup id) or Wayland (an activation token).
    static QVariantMap platformData(const QByteArray &launchId);
    // The launch id in Activate's platform data; empty when there is none or it cannot be one.
    static QByteArray launchIdIn(const QVariantMap &platformData);
    // The actions the desktop entry offers, by their names there.
    static const QStringList &actionNames();

signals:
    // launchId: the other start's launch notice id, empty when it had none. Once the
    // connected slots have shown the window, the notice is completed.
    void showRequested(const QByteArray &launchId);
    // One of the desktop entry's actions, chosen in the desktop's menu for the program.
    void actionRequested(const QString &name);

public slots:
    // org.freedesktop.Application, as the desktop calls it.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    // The program opens no files: an Open shows the main window as Activate does.
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    // The desktop entry's actions (search, gallery, picker); any other is refused.
    Q_SCRIPTABLE void ActivateAction(const QString &name, const QVariantList &parameter,
                                     const QVariantMap &platformData);

private:
    bool activateTheRunningOne(const QByteArray &launchId, QString &why);

    QDBusConnection m_bus;
    QString m_busName;
    QString m_problem;
    bool m_registered = false;
};

} // namespace vantrel
