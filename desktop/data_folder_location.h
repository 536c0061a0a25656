#pragma once

// Which folder is the data folder by, decided once at start.
//
// The program run from its own build tree uses the current directory's by, so it runs from
// a source checkout as it always has; VANTREL_DATA_FOLDER names a folder to use instead, for
// anyone who wants another. The installed program uses a per-user copy under the user's data
// folder, made from the installed, read-only copy that lies beside the program's executable
// (any prefix, found relative to the executable), whatever folder it is started from.
//
// The per-user copy is the user's to edit. An installation that ships a file in a new
// version replaces the user's copy of it only when the user has not changed it; an edited
// file stays, and the new version is put beside it under a name that says so. What was
// shipped to the user is kept as a digest of every file in a stamp beside the copy; when the
// stamp is missing or damaged every file that differs is taken as the user's. The stamp also
// holds what the file system said of the installed files (inode, size, times), so a start
// with nothing newly installed looks at them without reading them. The page the
// program writes there (1.htm) is the user's and is never replaced.

#include <QString>
#include <QStringList>

namespace vantrel {

// The program's name in shared folders: share/<name>/by, $XDG_DATA_HOME/<name>/by.
inline constexpr char ProgramDataName[] = "vantrel-effects";
// The environment variable that names the data folder to use.
inline constexpr char DataFolderVariable[] = "VANTREL_DATA_FOLDER";

struct DataFolderPlaces {
    QString currentDir;  // its by wins when it is a folder; empty for the installed program
    QString installedBy; // the shipped copy, read-only
    QString userBy;      // the per-user copy, made from the shipped one
    QString namedBy;     // chosen through VANTREL_DATA_FOLDER; wins over everything when set
    QString userWhy;     // why there is no userBy, for the user; empty when the system gave no reason
};

struct DataFolderChoice {
    QString folder;  // the absolute path of the chosen by; empty when there is none
    QString problem; // for the user: what went wrong and where the program looked
    QString notice;  // for the user, once: new versions put beside files they edited
};

// The user's data folder as the XDG base directory rules give it: $XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share. A relative XDG_DATA_HOME is ignored, as the rules ask
// (taken as it is, it would put a new copy of the data folder under every folder the program
// is started from); without a usable HOME there is no folder, and problem says why, rather
// than the "/.local/share" that Qt makes of an unset HOME.
struct UserDataHome {
    QString folder;
    QString problem; // for the user, when folder is empty
    QString ignored; // for the user: a value that was set but not used
};
UserDataHome userDataHome(const QString &xdgDataHome, const QString &home);

// The places of this run: the current directory when the program runs from its build tree,
// the installed copy relative to the executable, the user's data folder (userDataHome of this
// environment) and VANTREL_DATA_FOLDER. A value it ignores is said on stderr.
DataFolderPlaces standardDataFolderPlaces();

// The folder to read the ready-made pages from without changing anything on disk (for the
// command line, which must not make or refresh the per-user copy): the named folder, the
// current directory's by, the per-user copy, the installed one, the first that exists.
QString readOnlyDataFolder(const DataFolderPlaces &places);

// Chooses the data folder, making or refreshing the per-user copy as needed. A failed
// refresh keeps an older per-user copy in use and says why in problem.
DataFolderChoice chooseDataFolder(const DataFolderPlaces &places);

// The name beside an edited file under which a new shipped version of it is put:
// "index1.htm" -> "index1（新版本）.htm", then "index1（新版本2）.htm" and on.
QString newVersionName(const QString &fileName, int attempt = 1);

// From now on "by\..." paths resolve under folder. Until this is called they resolve
// against the current directory's by.
void useDataFolder(const QString &folder);

// The folder "by\..." paths resolve under now.
QString dataFolderRoot();

} // namespace vantrel
