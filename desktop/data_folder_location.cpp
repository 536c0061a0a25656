#include "desktop/data_folder_location.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

#ifndef VANTREL_INSTALLED_DATA_FROM_BIN
#define VANTREL_INSTALLED_DATA_FROM_BIN "../share/vantrel-effects/by"
#endif

namespace vantrel {

namespace {

QString s_root; // empty: the current directory's by, looked up at each call

// The page the program writes into the data folder: the user's, never replaced by a refresh.
const QString WrittenPage = QStringLiteral("1.htm");

struct ShippedFile {
    QString relative;
    qint64 size = 0;
    qint64 modified = 0;
};

std::vector<ShippedFile> shippedFiles(const QString &installedBy)
{
    std::vector<ShippedFile> files;
    const QDir root(installedBy);
    QDirIterator it(installedBy, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = root.relativeFilePath(info.filePath());
        if (relative != WrittenPage)
            files.push_back({relative, info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.relative < b.relative; });
    return files;
}

// What the installed copy looks like: names, sizes and times of its files. A different stamp
// means a different installation, and only then are the files compared byte by byte, so a
// normal start reads no more than the folder listing.
QByteArray shippedStamp(const QString &installedBy, const std::vector<ShippedFile> &files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QFileInfo(installedBy).absoluteFilePath().toUtf8());
    for (const auto &f : files)
        hash.addData(QStringLiteral("\n%1\t%2\t%3").arg(f.relative).arg(f.size).arg(f.modified).toUtf8());
    return hash.result().toHex();
}

QString stampPath(const QString &userBy)
{
    return QFileInfo(userBy).absolutePath() + QStringLiteral("/shipped-files.stamp");
}

QByteArray readStamp(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

bool allPresent(const QString &userBy, const std::vector<ShippedFile> &files)
{
    const QDir target(userBy);
    return std::all_of(files.begin(), files.end(), [&](const auto &f) { return target.exists(f.relative); });
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Brings the user's copy level with the installed one: the missing files, and with
// replaceChanged every file that differs. Returns why it could not, or nothing.
QString refreshUserCopy(const QString &installedBy, const QString &userBy, const std::vector<ShippedFile> &files,
                        bool replaceChanged)
{
    if (!QDir().mkpath(userBy))
        return QStringLiteral("无法建立文件夹%1").arg(native(userBy));
    const QDir source(installedBy), target(userBy);
    for (const auto &f : files) {
        const QString from = source.filePath(f.relative), to = target.filePath(f.relative);
        if (QFileInfo(to).isDir())
            return QStringLiteral("%1是一个文件夹，不能放入同名的文件").arg(native(to));
        if (QFileInfo::exists(to) && (!replaceChanged || sameBytes(from, to)))
            continue;
        if (!QDir().mkpath(QFileInfo(to).absolutePath()))
            return QStringLiteral("无法建立文件夹%1").arg(native(QFileInfo(to).absolutePath()));
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            return QStringLiteral("无法读取%1（%2）").arg(native(from), in.errorString());
        const QByteArray bytes = in.readAll();
        QSaveFile out(to);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return QStringLiteral("无法写入%1（%2）").arg(native(to), out.errorString());
    }
    return {};
}

} // namespace

DataFolderPlaces standardDataFolderPlaces()
{
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {QDir::currentPath(),
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QStringLiteral(VANTREL_INSTALLED_DATA_FROM_BIN)),
            userData.isEmpty() ? QString()
                               : QDir::cleanPath(userData + QLatin1Char('/') + QLatin1String(ProgramDataName) +
                                                 QStringLiteral("/by"))};
}

DataFolderChoice chooseDataFolder(const DataFolderPlaces &places)
{
    const QString here = QDir(places.currentDir).absoluteFilePath(QStringLiteral("by"));
    // Started inside the installation's own share folder, the by there is the shared,
    // read-only copy: the user's copy serves instead.
    const bool hereIsInstalled = !places.installedBy.isEmpty() && QFileInfo(here).canonicalFilePath() ==
                                                                      QFileInfo(places.installedBy).canonicalFilePath();
    if (!places.currentDir.isEmpty() && QFileInfo(here).isDir() && !hereIsInstalled)
        return {here, {}};

    const bool installed = !places.installedBy.isEmpty() && QFileInfo(places.installedBy).isDir();
    const bool userCopy = !places.userBy.isEmpty() && QFileInfo(places.userBy).isDir();
    QString userProblem;
    if (installed && !places.userBy.isEmpty()) {
        const auto files = shippedFiles(places.installedBy);
        const QByteArray stamp = shippedStamp(places.installedBy, files);
        const QString stampFile = stampPath(places.userBy);
        // The same installation as last time: a shipped file the user deleted comes back, one
        // they changed stays theirs. A new installation replaces whatever it ships differently.
        const bool sameInstallation = userCopy && readStamp(stampFile) == stamp;
        if (sameInstallation && allPresent(places.userBy, files))
            return {places.userBy, {}};
        userProblem = refreshUserCopy(places.installedBy, places.userBy, files, !sameInstallation);
        if (userProblem.isEmpty()) {
            QSaveFile out(stampFile);
            if (out.open(QIODevice::WriteOnly) && out.write(stamp + '\n') == stamp.size() + 1 && out.commit())
                return {places.userBy, {}};
            userProblem = QStringLiteral("无法写入%1（%2）").arg(native(stampFile), out.errorString());
        }
        if (userCopy)
            return {places.userBy,
                    QStringLiteral("个人数据文件夹%1没能更新为新安装的版本：%2。程序继续使用原有的文件。")
                        .arg(native(places.userBy), userProblem)};
    } else if (userCopy) {
        // The installed copy is gone (the program runs from elsewhere now): what the user has still works.
        return {places.userBy, {}};
    }

    QStringList looked;
    looked << QStringLiteral("当前文件夹中的%1：不存在").arg(native(here));
    if (places.userBy.isEmpty())
        looked << QStringLiteral("个人数据文件夹：系统没有给出位置");
    else if (!userProblem.isEmpty())
        looked << QStringLiteral("个人数据文件夹%1：无法建立，%2").arg(native(places.userBy), userProblem);
    else
        looked << QStringLiteral("个人数据文件夹%1：不存在").arg(native(places.userBy));
    looked << QStringLiteral("安装的数据文件夹%1：%2")
                  .arg(native(places.installedBy), installed ? QStringLiteral("存在") : QStringLiteral("不存在"));
    return {{},
            QStringLiteral(
                "找不到数据文件夹by，浏览特效和打开现成的页面都无法使用；复制代码不受影响。\n\n查找过的位置：\n%1")
                .arg(looked.join(QLatin1Char('\n')))};
}

void useDataFolder(const QString &folder)
{
    s_root = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString dataFolderRoot()
{
    return s_root.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("by")) : s_root;
}

} // namespace vantrel
