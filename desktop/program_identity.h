#pragma once

// How the program presents itself to the desktop: its icon at every size, its desktop entry
// and window class, and Qt's own texts in Chinese.

#include <QString>

class QCoreApplication;
class QIcon;

namespace vantrel {

// The desktop entry's id (a reverse name under the studio's own domain) and icon name.
inline constexpr char DesktopFileId[] = "example.vantrel.Effects";
// The window class (WM_CLASS) the desktop entry names as StartupWMClass.
inline constexpr char WindowClassName[] = "vantrel-effects";

// The window and tray icon: the 32 px window icon plus the same mark drawn for every other
// size, so it stays sharp in a panel, a task switcher and on a scaled screen. Each size is
// read when it is first asked for; only the small ones are kept.
QIcon programIcon();

// Loads Qt's own Chinese texts (buttons, the text fields' context menus) when they are
// installed; returns whether they were found.
bool loadQtChineseTexts(QCoreApplication &app);

} // namespace vantrel
