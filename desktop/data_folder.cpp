#include "desktop/data_folder.h"

#include "desktop/data_folder_location.h"
#include "desktop/gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

#include <unistd.h>

namespace vantrel {

bool isDataPath(const QString &path)
{
    return path.startsWith(QLatin1String("by\\")) || path.startsWith(QLatin1String("by/"));
}

QString dataFolderPath(const QString &byPath)
{
    QString relative = byPath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    relative = QDir::cleanPath(relative);
    // "by" itself or "by/..." lands in the folder chosen at start; anything else stays where it was.
    if (relative == QLatin1String("by"))
        return dataFolderRoot();
    if (relative.startsWith(QLatin1String("by/")))
        return dataFolderRoot() + relative.mid(2);
    return QDir::current().absoluteFilePath(relative);
}

namespace {

// Why a write failed, in words the user can act on; the system's own text (often English,
// or "Unknown error" for a full disk) only as a detail. systemError is errno at the failure.
QString explainWriteFailure(const QFileDevice &file, const QString &folder, qint64 needed, int systemError,
                            const QString &afterwards, const QString &folderWord)
{
    const QStorageInfo disk(folder);
    const QString root = QDir::toNativeSeparators(disk.isValid() ? disk.rootPath() : folder);
    const QString word = folderWord.isEmpty() ? QStringLiteral("数据文件夹") : folderWord;
    if (systemError == ENOSPC || systemError == EDQUOT ||
        (disk.isValid() && disk.isReady() && disk.bytesAvailable() < needed + 4096))
        return QStringLiteral("磁盘已满：%3所在的磁盘（%1）没有足够的空间。"
                              "请删除一些不需要的文件，腾出空间后%2。")
            .arg(root, afterwards, word);
    if (systemError == EROFS || (disk.isValid() && disk.isReadOnly()))
        return folderWord.isEmpty() ? QStringLiteral("数据文件夹所在的磁盘（%1）是只读的。"
                                                     "请把程序和数据文件夹复制到可以写入的地方，再从那里启动程序。")
                                          .arg(root)
                                    : QStringLiteral("%2所在的磁盘（%1）是只读的。请换一个可以写入的地方后%3。")
                                          .arg(root, word, afterwards);
    if (systemError == EACCES || systemError == EPERM || file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("没有在%2中写入文件的权限。请给%2写入权限后%1。").arg(afterwards, word);
    return QStringLiteral("写入时出错（系统的说明：%1）。请检查磁盘和%3后%2。")
        .arg(systemError ? qt_error_string(systemError) : file.errorString(), afterwards, word);
}

// Write permission as the permission bits give it: access() says yes to root, and a
// read-only page or folder must stay read-only for everyone.
bool writable(const QFileInfo &info)
{
    return info.isWritable() && info.permission(QFile::WriteOwner);
}

} // namespace

WriteResult writeGbkFile(const QString &byPath, const QString &page)
{
    const auto bytes = encodeGbk(page);
    if (!bytes)
        return {false, QStringLiteral("页面中有GBK编码不能表示的字符。")};
    const QString path = dataFolderPath(byPath);
    const QString folder = QFileInfo(path).absolutePath();
    const QFileInfo folderInfo(folder);
    const QString nativeFolder = QDir::toNativeSeparators(folder);
    // Nothing outside the data folder is ever written: neither through a data folder that is
    // a link to elsewhere nor through a link in its place of the page (QSaveFile follows
    // links to their target).
    if (folderInfo.isSymLink())
        return {false, QStringLiteral("数据文件夹%1是一个指向别处的链接，程序不会写到数据文件夹以外的地方。"
                                      "请用真正的文件夹代替这个链接（例如把链接指向的文件夹复制过来）。")
                           .arg(nativeFolder)};
    if (!folderInfo.exists())
        return {
            false,
            QStringLiteral("数据文件夹%1不存在。请从含有by文件夹的目录启动程序，或重新安装程序。").arg(nativeFolder)};
    if (!folderInfo.isDir())
        return {false, QStringLiteral("%1不是文件夹，程序的数据文件夹应该在这里。请把它改名或移走，再重新安装程序。")
                           .arg(nativeFolder)};
    const QFileInfo existing(path);
    if (existing.isSymLink())
        return {false, QStringLiteral("这个名字是一个链接，程序只写普通文件，不会写到链接指向的地方。"
                                      "请删除这个链接后再预览。")};
    if (existing.isDir())
        return {false, QStringLiteral("这个名字是一个文件夹，不是网页文件。请把这个文件夹删除或改名后再预览。")};
    if (existing.exists() && !existing.isFile())
        return {false, QStringLiteral("这个名字不是普通文件（可能是管道或设备）。请删除它后再预览。")};
    if (!writable(folderInfo))
        return {false, QStringLiteral("数据文件夹%1是只读的，不能在里面写入文件。"
                                      "请给这个文件夹写入权限，或把程序和数据文件夹复制到可以写入的地方再启动。")
                           .arg(nativeFolder)};
    // A read-only page must stay read-only: QSaveFile would otherwise replace it through the folder.
    if (existing.exists() && !writable(existing))
        return {false, QStringLiteral("这个文件是只读的。请去掉它的只读属性后再预览。")};

    const QString refused = saveWhole(path, *bytes, QStringLiteral("再预览"), [&] {
        // A link put there since the look above would be followed: look again now the name
        // is resolved, and write nothing through one.
        if (QFileInfo(path).isSymLink() || QFileInfo(folder).isSymLink())
            return QStringLiteral("这个名字是一个链接，程序只写普通文件，不会写到链接指向的地方。"
                                  "请删除这个链接后再预览。");
        return QString();
    });
    if (!refused.isEmpty())
        return {false, refused};
    return {true, {}};
}

QString saveWhole(const QString &path, const QByteArray &bytes, const QString &afterwards,
                  const std::function<QString()> &checkOpened, const QString &folderWord)
{
    const QString folder = QFileInfo(path).absolutePath();
    QSaveFile file(path);
    // Never fall back to writing in place: always a new file renamed over the old.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a full disk shows in write() itself. A buffered write of a small
    // file only fails in the flush that commit() makes, which QSaveFile does not count as a
    // write error: it would rename the short file over the old one.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return explainWriteFailure(file, folder, bytes.size(), errno, afterwards, folderWord);
    if (checkOpened) {
        const QString reason = checkOpened();
        if (!reason.isEmpty()) {
            file.cancelWriting();
            return reason;
        }
    }
    int systemError = 0;
    errno = 0;
    bool written = file.write(bytes) == bytes.size() && file.flush();
    if (!written) {
        systemError = errno;
    } else if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        // The disk itself may only report a lack of room when the data goes out to it.
        systemError = errno;
        written = false;
    }
    if (!written) {
        // Explained before the new file goes: its partial bytes are what filled the disk.
        const QString reason = explainWriteFailure(file, folder, bytes.size(), systemError, afterwards, folderWord);
        file.cancelWriting();
        return reason;
    }
    errno = 0;
    if (!file.commit())
        return explainWriteFailure(file, folder, bytes.size(), errno, afterwards, folderWord);
    return {};
}

} // namespace vantrel
