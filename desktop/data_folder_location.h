#pragma once

// Which folder is the data folder by, decided once at start.
//
// A by in the current directory wins, so the program runs from a source checkout as it
// always has. Otherwise it uses a per-user copy under the user's data folder, made from the
// installed, read-only copy that lies beside the program's executable (any prefix, found
// relative to the executable), and refreshed when an installed version ships different
// files. The page the program writes there (1.htm) is the user's and is never replaced.

#include <QString>

namespace vantrel {

// The program's name in shared folders: share/<name>/by, $XDG_DATA_HOME/<name>/by.
inline constexpr char ProgramDataName[] = "vantrel-effects";

struct DataFolderPlaces {
    QString currentDir;  // its by wins when it is a folder
    QString installedBy; // the shipped copy, read-only
    QString userBy;      // the per-user copy, made from the shipped one
};

struct DataFolderChoice {
    QString folder;  // the absolute path of the chosen by; empty when there is none
    QString problem; // for the user: what went wrong and where the program looked
};

// The places of this run: the current directory, the installed copy relative to the
// executable and the user's data folder (QStandardPaths::GenericDataLocation).
DataFolderPlaces standardDataFolderPlaces();

// Chooses the data folder, making or refreshing the per-user copy as needed. A failed
// refresh keeps an older per-user copy in use and says why in problem.
DataFolderChoice chooseDataFolder(const DataFolderPlaces &places);

// From now on "by\..." paths resolve under folder. Until this is called they resolve
// against the current directory's by.
void useDataFolder(const QString &folder);

// The folder "by\..." paths resolve under now.
QString dataFolderRoot();

} // namespace vantrel
