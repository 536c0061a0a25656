#pragma once

// The data folder by, reached by relative paths such as "by\软件\3.gif". Which folder that
// is, is decided once at start (desktop/data_folder_location.h): the current directory's by
// unless told otherwise.

#include <QString>

#include <functional>

namespace vantrel {

// True for a path into the data folder ("by\..."), false for a web address.
bool isDataPath(const QString &path);
// "by\软件\3.gif" as an absolute native path under the data folder.
QString dataFolderPath(const QString &byPath);

struct WriteResult {
    bool ok = false;
    QString reason; // why it failed, for the user
};

// Writes the page in GBK to the file, replacing it whole or not at all: a failed write
// leaves the previous page as it was and no temporary file behind.
WriteResult writeGbkFile(const QString &byPath, const QString &page);

// Writes bytes to path whole: into a new file that takes path's place only once every byte
// has reached the disk. Returns nothing, or why not in words for the user, ending with
// afterwards ("再预览"), with path left as it was and no temporary file behind. checkOpened
// runs once the new file is open and may refuse the write with a reason. folderWord names
// the folder in the reason (the data folder unless said).
QString saveWhole(const QString &path, const QByteArray &bytes, const QString &afterwards,
                  const std::function<QString()> &checkOpened = {}, const QString &folderWord = {});

} // namespace vantrel
