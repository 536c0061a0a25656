/*
 * Asks the desktop portal's PickColor method for a colour and turns the portal's single Response
 * signal into one of picked, cancelled or failed. pick() works out the request object path from
 * the bus's unique name and a fresh token, subscribes to Response there through listenOn(), and
 * only then sends the call asynchronously. If the reply names a different path, that path is
 * subscribed as well. m_request marks an open pick and m_heard holds every subscribed path. Each
 * outcome calls finish() to drop both before it emits, so a handler of any signal may start a new
 * pick at once.
 */
#include "picker/portal_colour_pick.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace vantrel {

namespace {

// The portal's bus name and object path; its request objects live under PortalPath plus
// "/request/".
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Text shown when nothing answers on the portal's name; detail goes in the parentheses.
QString noPortal(const QString &detail)
{
    return QStringLiteral("无法取色：这个桌面不让程序直接读取屏幕，而能代为取色的桌面门户"
                          "（xdg-desktop-portal）没有应答（%1）。")
        .arg(detail);
}

} // namespace

PortalColourPick::PortalColourPick(QObject *parent, QDBusConnection bus) : QObject(parent), m_bus(std::move(bus)) {}

void PortalColourPick::pick(const QString &parentWindow)
{
    // A second call while a pick is open returns with no signal; the caller hears only the first
    // pick's outcome.
    if (picking())
        return;
    // With no session bus the call fails at once, and m_request stays empty, so picking() remains
    // false.
    if (!m_bus.isConnected()) {
        emit failed(noPortal(QStringLiteral("找不到会话总线")));
        return;
    }
    // The portal names its answer after the caller and a token of the caller's choosing; listening
    // there before asking means an answer that comes at once is not missed.
    static int counter = 0;
    // The counter is static and shared by every instance, so each pick in the process gets its own
    // token.
    const QString token = QStringLiteral("vantrel_pick%1").arg(++counter);
    // For example, the unique name ":1.42" becomes "1_42", giving ".../request/1_42/vantrel_pick1"
    // for the first pick.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    m_request = PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    listenOn(m_request);

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    // The 30000 ms limit bounds the method's reply, not the user's choosing, which arrives later
    // as Response; the watcher is parented to this object and deleted once finished.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 30000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *done;
        if (reply.isError()) {
            const QDBusError error = reply.error();
            finish();
            // These four error types mean nothing answered, so the no-portal text is used; any
            // other error came from a portal that answered and refused.
            if (error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoReply ||
                error.type() == QDBusError::Timeout || error.type() == QDBusError::TimedOut)
                emit failed(noPortal(error.message()));
            else
                emit failed(QStringLiteral("无法取色：桌面门户不能取色（%1）。").arg(error.message()));
            return;
        }
        // An older portal may answer on a path of its own.
        if (m_request.isEmpty() || reply.value().path() == m_request)
            return;
        // The reply names another path, so listen there too; the first path stays in m_heard until
        // finish() drops it.
        m_request = reply.value().path();
        listenOn(m_request);
    });
}

void PortalColourPick::listenOn(const QString &request)
{
    // Each path is connected once, however many times it is named.
    if (m_heard.contains(request))
        return;
    m_heard << request;
    m_bus.connect(PortalService, request, RequestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void PortalColourPick::finish()
{
    // Every subscribed path is dropped; afterwards picking() is false.
    for (const QString &path : std::as_const(m_heard))
        m_bus.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
    m_heard.clear();
    m_request.clear();
}

void PortalColourPick::onResponse(uint response, const QVariantMap &results)
{
    // A Response that arrives after the pick ended, such as a second one or one that follows a
    // failure, is ignored.
    if (!picking())
        return;
    finish();
    // 0: picked; 1: the user cancelled; anything else: the portal failed.
    if (response == 1) {
        emit cancelled();
        return;
    }
    // -1 lies outside 0 to 1, so any path that leaves a part unread ends in failed.
    double rgb[3] = {-1, -1, -1};
    if (response == 0) {
        const QVariant colour = results.value(QStringLiteral("color"));
        if (colour.canConvert<QDBusArgument>()) {
            const QDBusArgument argument = colour.value<QDBusArgument>();
            // Only a structure of exactly three doubles is read.
            if (argument.currentSignature() == QLatin1String("(ddd)")) {
                argument.beginStructure();
                argument >> rgb[0] >> rgb[1] >> rgb[2];
                argument.endStructure();
            }
        }
    }
    for (const double part : rgb) {
        // The negated test also rejects NaN, since every comparison with NaN is false; for
        // example, (0.5, 0.25, 1.0) passes.
        if (!(part >= 0.0 && part <= 1.0)) {
            emit failed(QStringLiteral("无法取色：桌面门户没有给出颜色。"));
            return;
        }
    }
    emit picked(QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2])));
}

} // namespace vantrel
