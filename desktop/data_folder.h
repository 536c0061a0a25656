#pragma once

// The data folder by, reached by relative paths such as "by\软件\3.gif" against the
// current directory, as the program is started from the folder that holds by.

#include <QString>

namespace vantrel {

// True for a path into the data folder ("by\..."), false for a web address.
bool isDataPath(const QString &path);
// "by\软件\3.gif" as an absolute native path under the current directory.
QString dataFolderPath(const QString &byPath);

struct WriteResult {
    bool ok = false;
    QString reason; // why it failed, for the user
};

// Writes the page in GBK to the file, replacing it whole or not at all: a failed write
// leaves the previous page as it was and no temporary file behind.
WriteResult writeGbkFile(const QString &byPath, const QString &page);

} // namespace vantrel
