#include "page/page_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace vantrel::page {

namespace {

QByteArray fullDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What went wrong, in the words the author reads; errno is what the last call left.
QString reason(const QFileDevice &file, int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间不足");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入的权限");
    case EROFS:
        return QStringLiteral("所在的文件系统是只读的");
    default:
        break;
    }
    const QString qt = file.errorString();
    if (qt.contains(QLatin1String("No space left"), Qt::CaseInsensitive))
        return QStringLiteral("磁盘空间不足");
    return qt;
}

// Writes everything and makes sure it reached the file system; errno is kept for the reason.
bool writeAll(QFileDevice &file, const QByteArray &bytes, int *error)
{
    errno = 0;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    *error = errno;
    return written;
}

std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Why the page must not be written (nothing: it may): it is read-only, or another program
// changed it after we read it.
QString writeRefusal(const PageFile &page, QFile::Permissions mode)
{
    const QFileInfo info(page.path);
    // Root may write anything; the owner's write bit is still what the author set on purpose.
    if (!(mode & QFileDevice::WriteOwner) || !info.isWritable())
        return QStringLiteral("网页 %1 是只读的，没有改动它").arg(shown(page.path));
    const std::optional<QByteArray> now = readAll(page.path);
    if (!now || fullDigest(*now) != fullDigest(page.bytes))
        return QStringLiteral("网页 %1 在读入后被别的程序改过（也许编辑器刚保存了它），没有写入；请再做一次")
            .arg(shown(page.path));
    return {};
}

// Keeps the page's bytes in backup, a new file beside it; the error, or nothing.
QString keepBackup(QFile &backup, const PageFile &page, QFile::Permissions mode)
{
    // A new backup each time, never over an older one: NewOnly fails when the name is taken.
    for (int n = 1;; ++n) {
        backup.setFileName(page.path + QStringLiteral(".%1.bak").arg(n));
        if (backup.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!backup.exists() || n > 9999)
            return QStringLiteral("无法在 %1 旁边留下备份：%2；网页保持原样")
                .arg(shown(page.path), reason(backup, errno));
    }
    int error = 0;
    if (!writeAll(backup, page.bytes, &error)) {
        const QString why = reason(backup, error);
        backup.remove();
        return QStringLiteral("无法写入备份 %1：%2；网页保持原样").arg(shown(backup.fileName()), why);
    }
    backup.close();
    backup.setPermissions(mode);
    return {};
}

// Writes bytes over the file at path, all or nothing; why it failed, or nothing.
QString replaceFile(const QString &path, const QByteArray &bytes, QFile::Permissions mode)
{
    QSaveFile file(path);
    bool done = file.open(QIODevice::WriteOnly);
    int error = errno;
    if (done) {
        file.setPermissions(mode);
        done = writeAll(file, bytes, &error);
        if (done) {
            errno = 0;
            done = file.commit();
            error = errno;
        } else {
            file.cancelWriting();
        }
    }
    return done ? QString() : reason(file, error);
}

} // namespace

PageFile readPageFile(const QString &path)
{
    PageFile page;
    const QFileInfo info(path);
    if (!info.exists()) {
        page.badArgument = true;
        page.error = info.isSymLink() ? QStringLiteral("网页 %1 是一个链接，它指向的文件不存在").arg(shown(path))
                                      : QStringLiteral("找不到网页 %1").arg(shown(path));
        return page;
    }
    page.path = info.canonicalFilePath();
    const QFileInfo target(page.path);
    if (target.isDir()) {
        page.badArgument = true;
        page.error = QStringLiteral("%1 是一个文件夹，不是网页").arg(shown(path));
        return page;
    }
    if (!target.isFile()) {
        page.badArgument = true;
        page.error = QStringLiteral("%1 不是一个普通文件").arg(shown(path));
        return page;
    }
    if (target.size() > LargestPage) {
        page.error = QStringLiteral("网页 %1 有 %2 MB，超过了 50 MB；本程序不改这么大的文件")
                         .arg(shown(path))
                         .arg(target.size() / (1024 * 1024));
        return page;
    }
    QFile file(page.path);
    if (!file.open(QIODevice::ReadOnly)) {
        page.error = QStringLiteral("无法读取网页 %1：%2").arg(shown(path), reason(file, errno));
        return page;
    }
    page.bytes = file.read(LargestPage + 1);
    if (page.bytes.size() > LargestPage) {
        page.error = QStringLiteral("网页 %1 超过了 50 MB；本程序不改这么大的文件").arg(shown(path));
        return page;
    }
    // Text has no NUL byte in any encoding we write in; a picture or an archive has many.
    if (page.bytes.contains('\0')) {
        page.error = QStringLiteral("%1 不是网页（里面有二进制数据），没有改动它").arg(shown(path));
        return page;
    }
    page.ok = true;
    return page;
}

PageWrite writePageFile(const PageFile &page, const QByteArray &bytes)
{
    PageWrite result;
    const QFile::Permissions mode = QFile::permissions(page.path);
    result.error = writeRefusal(page, mode);
    if (!result.error.isEmpty())
        return result;
    QFile backup;
    result.error = keepBackup(backup, page, mode);
    if (!result.error.isEmpty())
        return result;
    if (const QString why = replaceFile(page.path, bytes, mode); !why.isEmpty()) {
        QFile::remove(backup.fileName());
        result.error = QStringLiteral("无法写入网页 %1：%2；网页保持原样").arg(shown(page.path), why);
        return result;
    }
    result.ok = true;
    result.backupPath = backup.fileName();
    result.written = fullDigest(bytes);
    return result;
}

PageWrite undoPageWrite(const QString &path, const QString &backupPath, const QByteArray &writtenDigest)
{
    PageWrite result;
    PageFile page = readPageFile(path);
    if (!page.ok) {
        result.error = page.error;
        return result;
    }
    if (fullDigest(page.bytes) != writtenDigest) {
        result.error = QStringLiteral("网页 %1 在那之后又被改过，撤销会丢掉那些改动；备份仍在 %2")
                           .arg(shown(page.path), shown(backupPath));
        return result;
    }
    const std::optional<QByteArray> previous = readAll(backupPath);
    if (!previous) {
        result.error = QStringLiteral("找不到备份 %1，无法撤销").arg(shown(backupPath));
        return result;
    }
    const QFile::Permissions mode = QFile::permissions(page.path);
    QSaveFile file(page.path);
    int error = 0;
    bool done = file.open(QIODevice::WriteOnly);
    error = errno;
    if (done) {
        file.setPermissions(mode);
        done = writeAll(file, *previous, &error) && file.commit();
        if (!done && error == 0)
            error = errno;
    }
    if (!done) {
        result.error = QStringLiteral("无法写回网页 %1：%2；备份仍在 %3")
                           .arg(shown(page.path), reason(file, error), shown(backupPath));
        return result;
    }
    QFile::remove(backupPath);
    result.ok = true;
    result.written = fullDigest(*previous);
    return result;
}

} // namespace vantrel::page
