#include "app/single_instance.h"

#include "desktop/launch_notice.h"
#include "desktop/program_identity.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

#include <cstdio>
#include <utility>

namespace vantrel {

namespace {

// How long a later start waits for the running one to answer: it may still be starting on a
// busy machine, and it answers only once its event loop runs.
constexpr int AnswerMs = 15000;
const QString ApplicationInterface = QStringLiteral("org.freedesktop.Application");

// Read before main(): by the time the program looks, Qt's X11 support has taken
// DESKTOP_STARTUP_ID out of the environment, to end the notice with its first window.
const QByteArray LaunchIdAtStart = [] {
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    return startupId.isEmpty() ? qgetenv("XDG_ACTIVATION_TOKEN") : startupId;
}();

void say(const QString &text)
{
    std::fprintf(stderr, "vantrel-effects: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString busName, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_busName(std::move(busName))
{
}

SingleInstance::~SingleInstance()
{
    if (!m_registered)
        return;
    m_bus.unregisterObject(objectPath(m_busName));
    m_bus.interface()->unregisterService(m_busName);
}

QString SingleInstance::defaultBusName()
{
    return QLatin1String(DesktopFileId);
}

QString SingleInstance::objectPath(const QString &busName)
{
    QString path = QLatin1Char('/') + busName;
    path.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

QByteArray SingleInstance::launchIdOfThisStart()
{
    return LaunchIdAtStart;
}

QVariantMap SingleInstance::platformData(const QByteArray &launchId)
{
    if (!isPlausibleLaunchId(launchId))
        return {};
    const QString id = QString::fromUtf8(launchId);
    return {{QStringLiteral("desktop-startup-id"), id}, {QStringLiteral("activation-token"), id}};
}

QByteArray SingleInstance::launchIdIn(const QVariantMap &platformData)
{
    // On X11 the startup id is the one the desktop waits on; a Wayland desktop sends a token.
    for (const char *key : {"desktop-startup-id", "activation-token"}) {
        const QVariant value = platformData.value(QLatin1String(key));
        if (value.metaType() != QMetaType::fromType<QString>())
            continue;
        const QByteArray id = value.toString().toUtf8();
        if (isPlausibleLaunchId(id))
            return id;
    }
    return {};
}

SingleInstance::Outcome SingleInstance::check(const QByteArray &launchId)
{
    if (!m_bus.isConnected()) {
        const QDBusError error = m_bus.lastError();
        m_problem = QStringLiteral("找不到会话总线（D-Bus）%1，这次不检查是否已有一份程序在运行")
                        .arg(error.isValid() ? QStringLiteral("：") + error.message() : QString());
        return Outcome::NoCheck;
    }
    // The object first, so that whoever finds the name taken can call it at once.
    const QString path = objectPath(m_busName);
    if (!m_bus.registerObject(path, ApplicationInterface, this, QDBusConnection::ExportScriptableSlots)) {
        m_problem = QStringLiteral("无法在会话总线上登记 %1，这次不检查是否已有一份程序在运行").arg(path);
        return Outcome::NoCheck;
    }
    // Twice at most: a running copy may end between finding its name and calling it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> owned = m_bus.interface()->registerService(
            m_busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (!owned.isValid()) {
            m_problem = QStringLiteral("会话总线没有让本程序使用名字 %1（%2），这次不检查是否已有一份程序在运行")
                            .arg(m_busName, owned.error().message());
            break;
        }
        if (owned.value() == QDBusConnectionInterface::ServiceRegistered) {
            m_registered = true;
            return Outcome::First;
        }
        QString why;
        if (activateTheRunningOne(launchId, why)) {
            m_bus.unregisterObject(path);
            return Outcome::OtherShown;
        }
        m_problem = why;
        if (!why.isEmpty())
            break;
    }
    m_bus.unregisterObject(path);
    return Outcome::NoCheck;
}

bool SingleInstance::activateTheRunningOne(const QByteArray &launchId, QString &why)
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_busName, objectPath(m_busName), ApplicationInterface,
                                                       QStringLiteral("Activate"));
    call << platformData(launchId);
    // Not started by the bus should the owner have just left: this start runs instead.
    call.setAutoStartService(false);
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, AnswerMs);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return true;
    const QString error = answer.errorName();
    if (error == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return false; // gone in between: why stays empty, try again
    if (error == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        error == QStringLiteral("org.freedesktop.DBus.Error.Timeout")) {
        // It runs, it is only slow (or hangs): a second copy would not help.
        say(QStringLiteral("已有一份程序在运行，但它没有回应。"));
        return true;
    }
    why = QStringLiteral("会话总线上的名字 %1 被另一个程序占用（它对 Activate 的回答是 %2），"
                         "这次不检查是否已有一份程序在运行")
              .arg(m_busName, error);
    return false;
}

bool SingleInstance::claim()
{
    switch (check(launchIdOfThisStart())) {
    case Outcome::First:
        return true;
    case Outcome::OtherShown:
        return false;
    case Outcome::NoCheck:
        say(m_problem + QStringLiteral("。"));
        return true;
    }
    return true;
}

void SingleInstance::Activate(const QVariantMap &platformData)
{
    const QByteArray launchId = launchIdIn(platformData);
    // Under Wayland the token lets the window come to the front; Qt hands it to the compositor.
    handOnActivationToken(launchId);
    emit showRequested(launchId);
    // The window is in front now: the desktop may stop showing that the program is starting.
    completeLaunchNotice(launchId);
}

void SingleInstance::Open(const QStringList &, const QVariantMap &platformData)
{
    Activate(platformData);
}

const QStringList &SingleInstance::actionNames()
{
    static const QStringList names{QStringLiteral("search"), QStringLiteral("gallery"), QStringLiteral("picker")};
    return names;
}

void SingleInstance::ActivateAction(const QString &name, const QVariantList &, const QVariantMap &platformData)
{
    if (!actionNames().contains(name)) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("没有名为“%1”的动作").arg(name));
        return;
    }
    const QByteArray launchId = launchIdIn(platformData);
    handOnActivationToken(launchId);
    emit actionRequested(name);
    completeLaunchNotice(launchId);
}

} // namespace vantrel
