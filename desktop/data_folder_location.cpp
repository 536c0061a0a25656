#include "desktop/data_folder_location.h"

#include "desktop/data_folder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/stat.h>

#ifndef VANTREL_INSTALLED_DATA_FROM_BIN
#define VANTREL_INSTALLED_DATA_FROM_BIN "../share/vantrel-effects/by"
#endif

namespace vantrel {

namespace {

QString chosenDataFolder; // empty: the current directory's by, looked up at each call

// The page the program writes into the data folder: the user's, never replaced by a refresh.
const QString WrittenPage = QStringLiteral("1.htm");

// The stamp's first line; a stamp without it, or without a closing line whose digest matches
// everything above it, is damaged. A stamp of the earlier kind has no line that says what the
// installed files looked like; it is read all the same, and the next start hashes them once.
const QByteArray StampHeader = "vantrel-effects shipped files 3";
const QByteArray EarlierStampHeader = "vantrel-effects shipped files 2";
const QByteArray StampInstalled = "installed ";
const QByteArray StampEnd = "end ";

// Relative path -> SHA-256 (hex) of a file's bytes.
using Digests = QHash<QString, QByteArray>;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The digest of a file's bytes, or nothing when it cannot be read.
std::optional<QByteArray> digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

struct Installed {
    QStringList files;      // relative paths, sorted; the written page is never one of them
    QByteArray fingerprint; // of what the file system says of each; empty when it could not tell
};

// The shipped files, listed without reading them. Two equal fingerprints mean no file was
// added, removed, written or replaced in between: a replaced file has a new inode, and each
// write sets the status-change time, which, unlike the modification time, no tool sets back.
Installed installedFiles(const QString &installedBy)
{
    struct Entry {
        QString name;
        QByteArray facts;
    };
    std::vector<Entry> entries;
    bool looked = true;
    const QDir root(installedBy);
    const QString under = installedBy + QLatin1Char('/');
    QDirIterator it(installedBy, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.startsWith(under) ? path.mid(under.size()) : root.relativeFilePath(path);
        if (relative == WrittenPage)
            continue;
        struct stat st {};
        QByteArray facts;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            looked = false;
        } else {
            facts = QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + ' ' +
                    QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                    QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
                    QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' +
                    QByteArray::number(qint64(st.st_ctim.tv_nsec));
        }
        entries.push_back({relative, facts});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
    Installed installed;
    QCryptographicHash fingerprint(QCryptographicHash::Sha256);
    for (const Entry &entry : entries) {
        installed.files << entry.name;
        fingerprint.addData(entry.name.toUtf8() + '\n' + entry.facts + '\n');
    }
    if (looked) // else none, which no stamp's matches
        installed.fingerprint = fingerprint.result().toHex();
    return installed;
}

QString stampPath(const QString &userBy)
{
    return QFileInfo(userBy).absolutePath() + QStringLiteral("/shipped-files.stamp");
}

struct Stamp {
    Digests shipped;        // what was shipped to the user
    QByteArray installedAs; // the installed files' fingerprint then; empty when unknown
};

QByteArray stampBytes(const Digests &shipped, const QByteArray &installedAs)
{
    QStringList names = shipped.keys();
    names.sort();
    QByteArray body = StampHeader + '\n' + StampInstalled + installedAs + '\n';
    for (const QString &name : names)
        body += shipped.value(name) + ' ' + name.toUtf8() + '\n';
    return body + StampEnd + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n';
}

// What was shipped to the user, as the stamp says; nothing when it is missing or damaged
// (truncated, cut short, changed by hand, an unknown kind), which means "unknown".
std::optional<Stamp> readStamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const qsizetype endAt = bytes.lastIndexOf('\n' + StampEnd);
    const bool earlier = bytes.startsWith(EarlierStampHeader + '\n');
    if ((!bytes.startsWith(StampHeader + '\n') && !earlier) || endAt < 0 || !bytes.endsWith('\n'))
        return std::nullopt;
    const QByteArray body = bytes.left(endAt + 1);
    const QByteArray check = bytes.mid(endAt + 1 + StampEnd.size()).trimmed();
    if (check != QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex())
        return std::nullopt;
    Stamp stamp;
    const QList<QByteArray> lines = body.split('\n');
    qsizetype first = 1;
    if (!earlier) {
        if (lines.size() < 2 || !lines[1].startsWith(StampInstalled))
            return std::nullopt;
        stamp.installedAs = lines[1].mid(StampInstalled.size());
        first = 2;
    }
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype space = line.indexOf(' ');
        if (space != 64)
            return std::nullopt;
        stamp.shipped.insert(QString::fromUtf8(line.mid(space + 1)), line.left(space));
    }
    return stamp;
}

// Why a shipped file could not be put in place; the reason ends its own sentence.
QString copyShipped(const QString &from, const QString &to)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return QStringLiteral("无法建立文件夹%1。请检查它上面的文件夹是否可以写入，再启动程序。")
            .arg(native(QFileInfo(to).absolutePath()));
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取安装的文件%1（%2）。请重新安装程序。").arg(native(from), in.errorString());
    return saveWhole(to, in.readAll(), QStringLiteral("再启动程序"));
}

// Puts the shipped version beside the user's own file: under the first new-version name that
// is free or already holds exactly these bytes. Returns the name used, or sets problem.
QString putBeside(const QString &from, const QString &userFile, const QByteArray &digest, QString &problem)
{
    const QFileInfo user(userFile);
    for (int attempt = 1; attempt < 100; ++attempt) {
        const QString beside = user.dir().filePath(newVersionName(user.fileName(), attempt));
        if (QFileInfo(beside).isFile() && digestOf(beside) == digest)
            return beside;
        if (!QFileInfo::exists(beside) && !QFileInfo(beside).isSymLink()) {
            problem = copyShipped(from, beside);
            return problem.isEmpty() ? beside : QString();
        }
    }
    problem = QStringLiteral("旁边已有太多新版本文件。请删除一些不需要的（新版本）文件，再启动程序。");
    return {};
}

struct Refresh {
    QStringList beside; // new versions put beside the user's own files
    Digests shipped;    // what the user has of every shipped file, for the stamp
    // Files that could not be brought up to date, by reason: each reason says what to do.
    QList<std::pair<QString, QStringList>> failed;

    void fail(const QString &file, const QString &reason)
    {
        for (auto &[said, files] : failed) {
            if (said == reason) {
                files << native(file);
                return;
            }
        }
        failed.append({reason, {native(file)}});
    }
    // Every reason once, with the files it stopped.
    QString problems() const
    {
        QStringList lines;
        for (const auto &[reason, files] : failed)
            lines << QStringLiteral("%1\n%2").arg(files.join(QLatin1Char('\n')), reason);
        return lines.join(QStringLiteral("\n\n"));
    }
};

// Brings one shipped file of the user's copy level with the installed one:
//   missing in the user's copy                      -> copied
//   the same bytes as installed                     -> nothing to do
//   as last shipped, and the installation changed   -> replaced by the new version
//   the user's own (changed since shipped, or the stamp cannot tell) -> kept; the new
//       version goes beside it, unless the installation did not change the file
// False when the file could not be put in place (the reason is in r); that stops none of the
// others.
bool refreshFile(const QString &from, const QString &to, const QByteArray &now, const QByteArray &before, Refresh &r)
{
    const QFileInfo user(to);
    QString problem;
    if (user.isDir()) {
        // Whatever the user keeps in it is theirs: the program moves nothing of the user's.
        problem = QStringLiteral("这是一个文件夹，挡住了程序要放在这里的同名文件。"
                                 "请把这个文件夹移走或改名，再启动程序。");
    } else if (!user.exists() && !user.isSymLink()) {
        problem = copyShipped(from, to);
    } else {
        const std::optional<QByteArray> mine = digestOf(to);
        if (mine == now) {
            // already level
        } else if (mine && !before.isEmpty() && *mine == before && !user.isSymLink()) {
            problem = copyShipped(from, to);
        } else if (before != now) {
            const QString beside = putBeside(from, to, now, problem);
            if (!beside.isEmpty())
                r.beside << beside;
        }
    }
    if (problem.isEmpty())
        return true;
    r.fail(to, problem);
    return false;
}

Refresh refreshUserCopy(const QString &installedBy, const QString &userBy, const QStringList &files,
                        const Digests &installed, const std::optional<Stamp> &stamp)
{
    Refresh r;
    const QDir source(installedBy), target(userBy);
    for (const QString &name : files) {
        const QByteArray before = stamp ? stamp->shipped.value(name) : QByteArray();
        if (refreshFile(source.filePath(name), target.filePath(name), installed.value(name), before, r))
            r.shipped.insert(name, installed.value(name));
        else if (!before.isEmpty())
            r.shipped.insert(name, before); // what the user still has
    }
    return r;
}

// Whether the user's copy holds a file for every shipped one (a folder in the way is none).
bool userHasEvery(const QString &userBy, const QStringList &files)
{
    const QDir user(userBy);
    return std::all_of(files.begin(), files.end(), [&](const QString &name) {
        const QFileInfo info(user.filePath(name));
        return (info.exists() || info.isSymLink()) && !info.isDir();
    });
}

// The digests of the shipped files; nothing, and problem set, when one cannot be read.
std::optional<Digests> digestsOf(const QString &installedBy, const QStringList &files, QString &problem)
{
    Digests shipped;
    for (const QString &name : files) {
        const QString path = QDir(installedBy).filePath(name);
        const auto digest = digestOf(path);
        if (!digest) {
            problem = QStringLiteral("无法读取安装的文件%1。请重新安装程序。").arg(native(path));
            return std::nullopt;
        }
        shipped.insert(name, *digest);
    }
    return shipped;
}

QString besideNotice(const QStringList &beside)
{
    if (beside.isEmpty())
        return {};
    QStringList names;
    for (const QString &path : beside)
        names << native(path);
    return QStringLiteral("新安装的版本带来了一些文件的新版本，而您修改过（或无法确定是否修改过）这些文件。"
                          "您的文件保持原样，新版本放在它们旁边：\n%1")
        .arg(names.join(QLatin1Char('\n')));
}

struct UserCopy {
    bool usable = false; // the user's folder is there to be used
    QString problem;     // what could not be done, ending its own sentence
    QString notice;
};

// Makes the user's copy of the installed folder, or brings it level with a new installation.
UserCopy refreshedUserCopy(const QString &installedBy, const QString &userBy)
{
    const bool hadCopy = QFileInfo(userBy).isDir();
    const Installed listing = installedFiles(installedBy);
    const QString stampFile = stampPath(userBy);
    const std::optional<Stamp> stamp = readStamp(stampFile);
    // The usual start: nothing installed since the stamp, so the files need not be read.
    if (hadCopy && stamp && !listing.fingerprint.isEmpty() && stamp->installedAs == listing.fingerprint &&
        userHasEvery(userBy, listing.files))
        return {true, {}, {}};

    UserCopy copy;
    const std::optional<Digests> shipped = digestsOf(installedBy, listing.files, copy.problem);
    if (!shipped)
        return {hadCopy, hadCopy ? copy.problem : QStringLiteral("无法建立：") + copy.problem, {}};
    if (!QDir().mkpath(userBy))
        return {false, QStringLiteral("无法建立。请检查它上面的文件夹是否可以写入，再启动程序。"), {}};
    // The same bytes installed anew (new times, an earlier stamp), and every shipped file
    // still there: nothing to copy; the stamp learns the new times, so the next start reads
    // nothing. Should that write fail, the next start only reads the files again.
    if (hadCopy && stamp && userHasEvery(userBy, listing.files) &&
        std::all_of(listing.files.begin(), listing.files.end(),
                    [&](const QString &name) { return stamp->shipped.value(name) == shipped->value(name); })) {
        saveWhole(stampFile, stampBytes(*shipped, listing.fingerprint), QStringLiteral("再启动程序"));
        return {true, {}, {}};
    }
    const Refresh refresh = refreshUserCopy(installedBy, userBy, listing.files, *shipped, stamp);
    copy.usable = true;
    copy.notice = besideNotice(refresh.beside);
    // With a file left behind the stamp knows no installation, so the next start tries again.
    const QString failed =
        saveWhole(stampFile, stampBytes(refresh.shipped, refresh.failed.isEmpty() ? listing.fingerprint : QByteArray()),
                  QStringLiteral("再启动程序"));
    QString problems = refresh.problems();
    if (!failed.isEmpty() && refresh.failed.isEmpty())
        problems = QStringLiteral("%1\n%2").arg(native(stampFile), failed);
    if (problems.isEmpty())
        return copy;
    copy.problem = userHasEvery(userBy, listing.files)
                       ? QStringLiteral("个人数据文件夹%1有些文件没能更新为新安装的版本：下面的文件还是原来的样子"
                                        "（或还没有），其余的文件都已更新。\n\n%2")
                       : QStringLiteral("个人数据文件夹%1还不完整：下面的文件没能从安装的数据文件夹复制过来。"
                                        "程序先用已有的文件，下次启动时再补上缺少的文件。\n\n%2");
    copy.problem = copy.problem.arg(native(userBy), problems);
    return copy;
}

QString nothingFound(const DataFolderPlaces &places, const QString &here, bool installed, const QString &userProblem)
{
    QStringList looked;
    if (!here.isEmpty())
        looked << QStringLiteral("当前文件夹中的%1：不存在").arg(native(here));
    if (places.userBy.isEmpty())
        looked << QStringLiteral("个人数据文件夹：%1")
                      .arg(places.userWhy.isEmpty() ? QStringLiteral("系统没有给出位置") : places.userWhy);
    else if (!userProblem.isEmpty())
        looked << QStringLiteral("个人数据文件夹%1：%2").arg(native(places.userBy), userProblem);
    else
        looked << QStringLiteral("个人数据文件夹%1：不存在").arg(native(places.userBy));
    looked << QStringLiteral("安装的数据文件夹%1：%2")
                  .arg(native(places.installedBy), installed ? QStringLiteral("存在") : QStringLiteral("不存在"));
    return QStringLiteral(
               "找不到数据文件夹by，浏览特效和打开现成的页面都无法使用；复制代码不受影响。\n\n查找过的位置：\n%1")
        .arg(looked.join(QLatin1Char('\n')));
}

} // namespace

QString newVersionName(const QString &fileName, int attempt)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString suffix = dot > 0 ? fileName.mid(dot) : QString();
    const QString mark = attempt <= 1 ? QStringLiteral("（新版本）") : QStringLiteral("（新版本%1）").arg(attempt);
    return base + mark + suffix;
}

UserDataHome userDataHome(const QString &xdgDataHome, const QString &home)
{
    UserDataHome answer;
    if (!xdgDataHome.isEmpty()) {
        if (QDir::isAbsolutePath(xdgDataHome)) {
            answer.folder = QDir::cleanPath(xdgDataHome);
            return answer;
        }
        answer.ignored = QStringLiteral("环境变量 XDG_DATA_HOME 的值“%1”不是绝对路径，按 XDG 基本目录规范不予理会。")
                             .arg(xdgDataHome);
    }
    if (home.isEmpty())
        answer.problem = QStringLiteral("环境变量 HOME 没有设置，无法确定个人数据文件夹的位置（可以设置 HOME 或 "
                                        "XDG_DATA_HOME，或用 %1 指定数据文件夹）")
                             .arg(QLatin1String(DataFolderVariable));
    else if (!QDir::isAbsolutePath(home))
        answer.problem = QStringLiteral("环境变量 HOME 的值“%1”不是绝对路径，无法确定个人数据文件夹的位置").arg(home);
    else
        answer.folder = QDir::cleanPath(home + QStringLiteral("/.local/share"));
    return answer;
}

DataFolderPlaces standardDataFolderPlaces()
{
    const UserDataHome dataHome = userDataHome(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
    if (!dataHome.ignored.isEmpty())
        qWarning("%s", qUtf8Printable(dataHome.ignored));
    const QString &userData = dataHome.folder;
    const QString binDir = QCoreApplication::applicationDirPath();
    // A build tree holds CMake's cache beside the program; an installation never does.
    const bool fromBuildTree = QFileInfo::exists(binDir + QStringLiteral("/CMakeCache.txt"));
    const QString named = qEnvironmentVariable(DataFolderVariable);
    return {fromBuildTree ? QDir::currentPath() : QString(),
            QDir::cleanPath(binDir + QLatin1Char('/') + QStringLiteral(VANTREL_INSTALLED_DATA_FROM_BIN)),
            userData.isEmpty()
                ? QString()
                : QDir::cleanPath(userData + QLatin1Char('/') + QLatin1String(ProgramDataName) + QStringLiteral("/by")),
            named.isEmpty() ? QString() : QDir::current().absoluteFilePath(named), dataHome.problem};
}

QString readOnlyDataFolder(const DataFolderPlaces &places)
{
    const QString here =
        places.currentDir.isEmpty() ? QString() : QDir(places.currentDir).absoluteFilePath(QStringLiteral("by"));
    for (const QString &folder : {places.namedBy, here, places.userBy, places.installedBy})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir::cleanPath(folder);
    return places.installedBy;
}

DataFolderChoice chooseDataFolder(const DataFolderPlaces &places)
{
    QString namedProblem;
    if (!places.namedBy.isEmpty()) {
        if (QFileInfo(places.namedBy).isDir())
            return {QDir::cleanPath(places.namedBy), {}, {}};
        namedProblem = QStringLiteral("环境变量%1指定的数据文件夹%2不存在，程序改用平常的数据文件夹。\n\n")
                           .arg(QLatin1String(DataFolderVariable), native(places.namedBy));
    }
    const QString here =
        places.currentDir.isEmpty() ? QString() : QDir(places.currentDir).absoluteFilePath(QStringLiteral("by"));
    // Started inside the installation's own share folder, the by there is the shared,
    // read-only copy: the user's copy serves instead.
    const bool hereIsInstalled =
        !here.isEmpty() && !places.installedBy.isEmpty() &&
        QFileInfo(here).canonicalFilePath() == QFileInfo(places.installedBy).canonicalFilePath();
    if (!here.isEmpty() && QFileInfo(here).isDir() && !hereIsInstalled)
        return {here, namedProblem, {}};

    const bool installed = !places.installedBy.isEmpty() && QFileInfo(places.installedBy).isDir();
    QString userProblem;
    if (installed && !places.userBy.isEmpty()) {
        const UserCopy copy = refreshedUserCopy(places.installedBy, places.userBy);
        if (copy.usable)
            return {places.userBy, namedProblem + copy.problem, copy.notice};
        userProblem = copy.problem;
    } else if (!places.userBy.isEmpty() && QFileInfo(places.userBy).isDir()) {
        // The installed copy is gone (the program runs from elsewhere now): what the user has still works.
        return {places.userBy, namedProblem, {}};
    }
    return {{}, namedProblem + nothingFound(places, here, installed, userProblem), {}};
}

void useDataFolder(const QString &folder)
{
    chosenDataFolder = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString dataFolderRoot()
{
    return chosenDataFolder.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("by")) : chosenDataFolder;
}

} // namespace vantrel
