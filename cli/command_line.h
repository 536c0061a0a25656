#pragma once

// The command line of the program and of its export tool. --help and --version answer before
// anything needs a display; an unknown option or a stray argument is refused in one line.

#include <QString>
#include <QStringList>

namespace vantrel {

// Exit status of a command line that asks for something the program does not do.
inline constexpr int CommandLineMistake = 2;

struct CommandLineRules {
    QString program; // the name in the usage line and in every message
    QString summary; // what the program does, one line under the usage
    // The one argument the program takes, and what it is; empty when it takes none. Given, it
    // must be there, once and not empty.
    QString argumentName;
    QString argumentHelp;
    // Qt's own window options (-platform, -display, -style ...) are accepted and left to Qt.
    bool qtWindowOptions = false;
    // Commands besides the options, for --help: lines as they are printed.
    QString commands = {};
    // Said last in the help: for the program, the keys of its windows.
    QString epilogue = {};
};

struct CommandLine {
    bool run = false; // false: the answer below is all there is; leave with exitCode
    int exitCode = 0;
    QString output;   // for standard output: the help or the version
    QString error;    // for standard error: one line saying what is wrong
    QString argument; // the argument, when the rules take one
};

// arguments: as main gets them, the program's own path first.
CommandLine parseCommandLine(const QStringList &arguments, const CommandLineRules &rules);

// main's arguments, before any QCoreApplication exists.
QStringList commandLineArguments(int argc, char **argv);

// Prints the answer's texts and returns its exit status.
int answerCommandLine(const CommandLine &line);

// The program's own rules: no arguments, Qt's window options.
CommandLineRules programCommandLineRules();

// While it lives, a Qt start that cannot open any display (no DISPLAY, a display that does not
// answer, no usable platform) ends the program with one clear line and status 1 instead of
// Qt's abort. What Qt says meanwhile is held back and passed on by finish(), once the start
// has succeeded.
class DisplayStartGuard {
public:
    explicit DisplayStartGuard(const QString &program);
    ~DisplayStartGuard() { finish(); }
    void finish();
    DisplayStartGuard(const DisplayStartGuard &) = delete;
    DisplayStartGuard &operator=(const DisplayStartGuard &) = delete;

private:
    bool m_finished = false;
};

} // namespace vantrel
