#pragma once

// Where the moving pictures of the effects are: one <selector>-<index>.webp per item.
//
// The program run from its own build tree uses the pictures of the source checkout it was
// built from (its CMakeCache.txt names it), so a fresh build shows the pictures committed
// with it; the installed program uses the folder installed beside its data folder, found
// relative to the executable like the data folder, so any prefix works. Nothing is read
// until a window that shows pictures first asks.

#include <QString>

namespace vantrel {

// The folder of this run, worked out on the first call.
QString picturesFolder();
// The folder for a program that lies in binDir.
QString picturesFolderFor(const QString &binDir);

// From now on pictures are looked for in folder (an empty folder goes back to the usual one).
void usePicturesFolder(const QString &folder);

// The file of one item's picture; it need not exist.
QString pictureFile(const QString &selector, int listIndex);

} // namespace vantrel
