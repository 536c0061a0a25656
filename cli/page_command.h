#pragma once

// The commands that put an effect into a page, take it out and list what a page holds:
//   vantrel-effects insert ITEM PAGE [--force]
//   vantrel-effects remove ITEM PAGE [--force]
//   vantrel-effects list PAGE
// They need no display and never talk to a running copy of the program, so authors can script
// them. Exit status 0 with one line saying what was done; 2 for arguments that name nothing
// (an unknown item, a missing file); 1 when the page cannot be changed, with the reason. On
// any failure the page is left exactly as it was.

#include <QString>
#include <QStringList>

#include <functional>

namespace vantrel {

// arguments as main gets them: the program's path, then the command word.
bool isPageCommand(const QStringList &arguments);

// readyMadePages: the folder to read the ready-made pages from, asked only when one is inserted.
int runPageCommand(const QStringList &arguments, const std::function<QString()> &readyMadePages);

// The lines --help gives for these commands.
QString pageCommandsHelp();

} // namespace vantrel
