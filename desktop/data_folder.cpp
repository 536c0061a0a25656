#include "desktop/data_folder.h"

#include "desktop/data_folder_location.h"
#include "desktop/gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

WriteResult writeGbkFile(const QString &byPath, const QString &page)
{
    const auto bytes = encodeGbk(page);
    if (!bytes)
        return {false, QStringLiteral("页面中有GBK编码不能表示的字符")};
    const QString path = dataFolderPath(byPath);
    if (!QFileInfo(path).absoluteDir().exists())
        return {false,
                QStringLiteral("数据文件夹不存在：%1").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()))};
    QSaveFile file(path);
    // A read-only page must stay read-only: QSaveFile would otherwise replace it through
    // the folder. The permission bits decide, not access(), which says yes to root.
    const QFileInfo existing(path);
    if (existing.exists() && (!existing.isWritable() || !existing.permission(QFile::WriteOwner)))
        return {false, QStringLiteral("文件是只读的")};
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(*bytes) != bytes->size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace vantrel
