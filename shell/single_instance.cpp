#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace vantrel {

namespace {

const QByteArray ShowRequest = QByteArrayLiteral("show\n");
constexpr int WaitMs = 5000;

} // namespace

SingleInstance::SingleInstance(QString name, QObject *parent) : QObject(parent), m_name(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName()
{
    // The user by number (names can change and need not be set), the display hashed: it may
    // hold characters a socket name should not.
    const QByteArray display = qgetenv("DISPLAY") + '|' + qgetenv("WAYLAND_DISPLAY");
    const QByteArray hash = QCryptographicHash::hash(display, QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("vantrel-effects-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::claim()
{
    // Two starts at the same moment must not both remove and re-create the socket: the lock
    // makes look-then-listen one step. QLockFile takes over a lock whose owner has died.
    QLockFile lock(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(WaitMs))
        return !askTheRunningOneToShow(); // a hung first start: do not block this one for ever

    if (askTheRunningOneToShow())
        return false;
    // Nothing answered: whatever socket is there is left from a run that crashed.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qWarning("Vantrel: no single-instance socket %s: %s", qPrintable(m_name), qPrintable(m_server->errorString()));
        return true; // run anyway; only the second-start check is lost
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == ShowRequest)
                    emit showRequested();
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::askTheRunningOneToShow()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(WaitMs))
        return false;
    socket.write(ShowRequest);
    if (!socket.waitForBytesWritten(WaitMs))
        return false;
    // Wait for the first start to read it and hang up, so the request is not lost with us.
    if (socket.state() == QLocalSocket::ConnectedState)
        socket.waitForDisconnected(WaitMs);
    return true;
}

} // namespace vantrel
