#pragma once

// The data folder by, reached by relative paths such as "by\软件\3.gif". Which folder that
// is, is decided once at start (desktop/data_folder_location.h): the current directory's by
// unless told otherwise.

#include <QString>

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

} // namespace vantrel
