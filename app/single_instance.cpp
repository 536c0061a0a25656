#include "app/single_instance.h"

#include "desktop/launch_notice.h"
#include "desktop/qt_desktop_services.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace vantrel {

namespace {

constexpr int WaitMs = 5000;
// A request is one short line: "show", or "show " and the launch notice's id.
constexpr qsizetype MaxRequest = 2048;

// Read before main(): by the time the program looks, Qt's X11 support has taken
// DESKTOP_STARTUP_ID out of the environment, to end the notice with its first window.
const QByteArray LaunchIdAtStart = [] {
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    return startupId.isEmpty() ? qgetenv("XDG_ACTIVATION_TOKEN") : startupId;
}();

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

bool fitsSocketAddress(const QByteArray &path)
{
    return path.size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

sockaddr_un socketAddress(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a folder is not one of the user's own that no one else may enter; empty when it is.
QString whyNotPrivate(const QString &folder)
{
    struct stat info {};
    if (::lstat(nativePath(folder).constData(), &info) != 0)
        return QStringLiteral("无法读取（%1）").arg(errorText(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("是一个符号链接，不是文件夹");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("不是文件夹");
    if (info.st_uid != ::getuid())
        return QStringLiteral("属于另一个用户（用户号 %1）").arg(info.st_uid);
    if ((info.st_mode & 0777) != 0700)
        return QStringLiteral("的访问权限是 %1，别的用户也能进入（应为 0700）")
            .arg(QString::number(info.st_mode & 0777, 8).rightJustified(4, u'0'));
    return {};
}

bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, int(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

bool holdLock(int fd, std::chrono::steady_clock::time_point deadline)
{
    if (fd < 0)
        return false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, 10);
    }
    return true;
}

} // namespace

// One connection from a later start: its request line is read as it comes, without ever
// blocking the program; a start that says nothing is let go after a while.
class SingleInstance::Client final : public QObject {
public:
    Client(int fd, SingleInstance *owner) : QObject(owner), m_fd(fd), m_notifier(fd, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, owner] { readSome(owner); });
        QTimer::singleShot(WaitMs, this, &QObject::deleteLater);
    }
    ~Client() override
    {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

private:
    void readSome(SingleInstance *owner)
    {
        char buffer[512];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            m_line.append(buffer, got);
        const qsizetype end = m_line.indexOf('\n');
        if (end < 0 && got > 0 && m_line.size() <= MaxRequest)
            return;
        m_notifier.setEnabled(false);
        if (end >= 0) {
            // Answer first: the other start may leave as soon as it knows it was heard.
            static const char answer[] = "ok\n";
            (void)::send(m_fd, answer, sizeof answer - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
            owner->handleRequest(m_line.left(end));
        }
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_line;
};

SingleInstance::Places SingleInstance::standardPlaces()
{
    // The display hashed: it may hold characters a file name should not.
    const QByteArray display = qgetenv("DISPLAY") + '|' + qgetenv("WAYLAND_DISPLAY");
    const QByteArray hash = QCryptographicHash::hash(display, QCryptographicHash::Sha1).toHex().left(12);
    // The user by number: names can change and need not be set.
    return {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/tmp/vantrel-effects-%1").arg(::getuid()),
            QStringLiteral("vantrel-effects-%1").arg(QString::fromLatin1(hash))};
}

SingleInstance::SingleInstance(Places places, QObject *parent) : QObject(parent), m_places(std::move(places)) {}

SingleInstance::~SingleInstance()
{
    if (m_listenFd < 0)
        return;
    delete m_notifier;
    ::close(m_listenFd);
    // Remove the socket only if it is still the one this process made.
    struct stat info {};
    const QByteArray path = nativePath(m_socketPath);
    if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == m_socketInode)
        ::unlink(path.constData());
}

QByteArray SingleInstance::launchIdOfThisStart()
{
    return LaunchIdAtStart;
}

bool SingleInstance::choosePlace()
{
    const auto socketIn = [this](const QString &folder) { return folder + u'/' + m_places.name; };
    const QString &runtime = m_places.runtimeFolder;
    if (QDir::isAbsolutePath(runtime) && whyNotPrivate(runtime).isEmpty() &&
        fitsSocketAddress(nativePath(socketIn(runtime)))) {
        m_socketPath = socketIn(runtime);
        return true;
    }
    // No usable runtime folder (none set, or one others may enter): a folder of our own,
    // which anyone could have made first under that name, so it is checked after making it.
    const QString &folder = m_places.fallbackFolder;
    const QByteArray native = nativePath(folder);
    if (::mkdir(native.constData(), 0700) == 0)
        ::chmod(native.constData(), 0700); // whatever the umask took away
    else if (errno != EEXIST) {
        std::fprintf(stderr, "vantrel-effects: %s\n",
                     qUtf8Printable(QStringLiteral("无法建立文件夹 %1（%2），这次不检查是否已有一份程序在运行。")
                                        .arg(folder, errorText(errno))));
        return true; // m_socketPath stays empty: run without the check
    }
    if (const QString why = whyNotPrivate(folder); !why.isEmpty()) {
        m_problem = QStringLiteral("文件夹 %1 %2").arg(folder, why);
        return false;
    }
    m_socketPath = socketIn(folder);
    return true;
}

SingleInstance::Outcome SingleInstance::check(const QByteArray &launchId)
{
    if (!choosePlace())
        return Outcome::PlaceTaken;
    if (m_socketPath.isEmpty())
        return Outcome::First;

    // Two starts at the same moment must not both remove and re-create the socket: the lock
    // makes look-then-listen one step. The kernel lets go of it when its holder ends, however
    // it ends, and taking it writes nothing to disk (a lock file that is synced to disk cost
    // up to a sixth of a second on a busy machine). The file itself stays, empty.
    const Fd lock(::open(nativePath(m_socketPath + QStringLiteral(".lock")).constData(),
                         O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!holdLock(lock.get(), std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs))) {
        // A first start that hangs: do not block this one for ever.
        return askTheRunningOneToShow(launchId) ? Outcome::OtherShown : Outcome::First;
    }

    const QByteArray path = nativePath(m_socketPath);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            m_problem = QStringLiteral("位置 %1 上已有别的文件，不是本程序的套接字").arg(m_socketPath);
            return Outcome::PlaceTaken;
        }
        if (info.st_uid != ::getuid()) {
            m_problem = QStringLiteral("套接字 %1 属于另一个用户（用户号 %2）").arg(m_socketPath).arg(info.st_uid);
            return Outcome::PlaceTaken;
        }
        if (askTheRunningOneToShow(launchId))
            return Outcome::OtherShown;
        // Nothing answered: the socket is left from a run that crashed.
        ::unlink(path.constData());
    }
    if (!listen())
        std::fprintf(stderr, "vantrel-effects: %s\n",
                     qUtf8Printable(QStringLiteral("无法在 %1 监听（%2），这次不检查是否已有一份程序在运行。")
                                        .arg(m_socketPath, errorText(errno))));
    return Outcome::First;
}

bool SingleInstance::claim()
{
    switch (check(launchIdOfThisStart())) {
    case Outcome::First:
        return true;
    case Outcome::OtherShown:
        m_exitStatus = 0;
        return false;
    case Outcome::PlaceTaken:
        break;
    }
    m_exitStatus = 1;
    const QString advice = QStringLiteral("这个位置可能被别人有意占用。请查明后删除它，或把环境变量 XDG_RUNTIME_DIR "
                                          "设为只有你自己能进入的文件夹（权限 0700），再启动本程序。");
    std::fprintf(stderr, "vantrel-effects: %s\n",
                 qUtf8Printable(QStringLiteral("没有启动：用来确认只运行一份程序的%1。%2").arg(m_problem, advice)));
    QtDesktopServices().ShowMessage(
        nullptr,
        QStringLiteral("Vantrel网页精品特效没有启动。\n\n用来确认只运行一份程序的%1。\n\n%2").arg(m_problem, advice));
    return false;
}

bool SingleInstance::askTheRunningOneToShow(const QByteArray &launchId)
{
    const QByteArray path = nativePath(m_socketPath);
    if (!fitsSocketAddress(path))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return false;
    const sockaddr_un address = socketAddress(path);
    // A full queue of waiting starts says so at once; try again until the deadline.
    while (::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (errno != EAGAIN && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::poll(nullptr, 0, 20);
    }
    QByteArray request = QByteArrayLiteral("show");
    if (isPlausibleLaunchId(launchId))
        request += ' ' + launchId;
    request += '\n';
    for (qsizetype sent = 0; sent < request.size();) {
        if (!waitFor(fd.get(), POLLOUT, deadline))
            return true; // connected, so someone runs there; it will read the request late
        const ssize_t n = ::send(fd.get(), request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return true;
        sent += std::max<ssize_t>(n, 0);
    }
    // Wait for the answer, so the running one has the request before this start leaves.
    if (!waitFor(fd.get(), POLLIN, deadline))
        std::fprintf(stderr, "vantrel-effects: %s\n",
                     qUtf8Printable(QStringLiteral("已有一份程序在运行，但它没有回应。")));
    return true;
}

bool SingleInstance::listen()
{
    const QByteArray path = nativePath(m_socketPath);
    if (!fitsSocketAddress(path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const sockaddr_un address = socketAddress(path);
    if (fd.get() < 0 || ::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return false;
    struct stat info {};
    if (::listen(fd.get(), 16) != 0 || ::lstat(path.constData(), &info) != 0)
        return false;
    // The folder already keeps others out; the socket says the same.
    ::chmod(path.constData(), 0600);
    m_socketInode = info.st_ino;
    m_listenFd = fd.release();
    m_notifier = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptClients);
    return true;
}

void SingleInstance::acceptClients()
{
    for (;;) {
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: no one else waits
        }
        // Only the user's own starts may call the window forward.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            ::close(client);
            continue;
        }
        new Client(client, this);
    }
}

void SingleInstance::handleRequest(const QByteArray &line)
{
    if (line != "show" && !line.startsWith("show "))
        return;
    // An id that cannot be one is dropped; the window is shown all the same.
    QByteArray launchId = line.mid(5);
    if (!isPlausibleLaunchId(launchId))
        launchId.clear();
    emit showRequested(launchId);
    // The window is in front now: the desktop may stop showing that the program is starting.
    completeLaunchNotice(launchId);
}

} // namespace vantrel
