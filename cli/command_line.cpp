/*
 * Parses the command lines of the program and its export tool with QCommandLineParser: --help and
 * --version are answered here, and any unknown option, missing option value or wrong argument
 * count becomes one error line with status CommandLineMistake. parseCommandLine adds the two own
 * options, and Qt's window options hidden from help when the rules ask for them; it then either
 * explains a failed parse through refused, returns help or version text, or checks the positional
 * arguments in takeArguments. answerCommandLine prints whatever the result holds.
 * DisplayStartGuard installs holdMessage, which keeps Qt's messages in file-level state until
 * finish() restores the previous handler and replays them; a fatal message before that prints one
 * line on why no display opened and exits with status 1.
 */
#include "cli/command_line.h"
#include "cli/page_command.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifndef VANTREL_VERSION
#error "VANTREL_VERSION is set by the build"
#endif

namespace vantrel {

namespace {

// takesValue decides whether the option gets a value name, which lets the parser consume the next
// argument, and whether refused can report it as missing its value.
struct QtWindowOption {
    const char *name;
    bool takesValue;
};

// The options QGuiApplication and QApplication take from any Qt program's command line.
constexpr QtWindowOption QtWindowOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},        {"qwindowtitle", true},  {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},         {"stylesheet", true},
    {"qmljsdebugger", true},   {"reverse", false},           {"widgetcount", false},
};

// Columns on a terminal: a Chinese character takes two.
QString padded(const QString &text, int columns)
{
    // Counts UTF-16 code units, and each unit at or above 0x1100 counts as two columns: "搜索" (2
    // units) uses 4 columns, so padding to 16 adds 12 spaces.
    int used = 0;
    for (const QChar c : text)
        used += c.unicode() >= 0x1100 ? 2 : 1;
    // qMax keeps the fill at zero when the text is already wider than the column, so the
    // description then follows directly.
    return text + QString(qMax(columns - used, 0), QLatin1Char(' '));
}

// A one-letter name gets one dash and a longer one two, so the help option reads "-h, --help".
QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &n : option.names())
        names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    return names.join(QStringLiteral(", "));
}

// Only sections the rules fill in appear: the argument in the usage line and its own section, the
// Qt-options note, the page commands and the epilogue. Own options are padded to 16 columns so
// their descriptions line up.
QString helpText(const CommandLineRules &rules, const QList<QCommandLineOption> &ownOptions)
{
    QString usage = QStringLiteral("用法：%1 [选项]").arg(rules.program);
    if (!rules.argumentName.isEmpty())
        usage += QLatin1Char(' ') + rules.argumentName;
    QString text = usage + QLatin1Char('\n') + rules.summary + QStringLiteral("\n\n选项：\n");
    for (const QCommandLineOption &o : ownOptions)
        text += QStringLiteral("  %1  %2\n").arg(padded(optionNames(o), 16), o.description());
    if (rules.qtWindowOptions)
        text += QStringLiteral("  Qt 的窗口选项（-platform、-display、-style 等）交给 Qt 处理。\n");
    if (!rules.commands.isEmpty())
        text += QStringLiteral("\n命令（不需要图形界面，也不碰正在运行的程序）：\n") + rules.commands;
    if (!rules.argumentName.isEmpty())
        text += QStringLiteral("\n参数：\n  %1  %2\n").arg(padded(rules.argumentName, 16), rules.argumentHelp);
    if (!rules.epilogue.isEmpty())
        text += QLatin1Char('\n') + rules.epilogue;
    return text;
}

// The argument as it was written, for an option the parser names without its dashes.
QString asWritten(const QStringList &arguments, const QString &name)
{
    // mid(1) skips the program path. Leading dashes and any "=value" are stripped only for the
    // comparison; the returned text keeps the user's dashes, so "-foo=3" reported as unknown "foo"
    // comes back as "-foo".
    for (const QString &a : arguments.mid(1)) {
        QString bare = a;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare.section(QLatin1Char('='), 0, 0) == name)
            return a.section(QLatin1Char('='), 0, 0);
    }
    // Used when no argument matches; it builds the dashed form by the same rule as optionNames.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Every refusal goes through here: run stays false, the status is CommandLineMistake, and the line
// ends by pointing to --help.
CommandLine mistake(const CommandLineRules &rules, const QString &what)
{
    CommandLine line;
    line.exitCode = CommandLineMistake;
    line.error = QStringLiteral("%1：%2（%1 --help 列出用法）\n").arg(rules.program, what);
    return line;
}

// Lets the parser take Qt's window options; returns those that take a value.
QStringList addQtWindowOptions(QCommandLineParser &parser)
{
    // Qt reads them with one dash, as whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Each Qt option has one name, so its first name is the whole name the parser reports.
    QStringList valueOptions;
    for (const QtWindowOption &o : QtWindowOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.takesValue) {
            option.setValueName(QStringLiteral("值"));
            valueOptions << option.names().constFirst();
        }
        // Hidden so the help lists only -h and -v; helpText mentions the Qt options in one
        // separate line instead.
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    return valueOptions;
}

// What is wrong with a command line the parser could not take, said as the user wrote it.
CommandLine refused(const QCommandLineParser &parser, const QStringList &arguments, const CommandLineRules &rules,
                    const QStringList &valueOptions)
{
    // Checked in this order: an unknown option first, then a value option left without its value,
    // then the parser's own error text.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return mistake(rules, QStringLiteral("不认识的选项 %1").arg(asWritten(arguments, unknown.constFirst())));
    // Only the last argument is checked: a value option anywhere earlier takes the following
    // argument as its value, so a missing value can only happen at the end. The size test keeps
    // the program path out.
    const QString last = arguments.size() > 1 ? arguments.constLast() : QString();
    QString bare = last;
    while (bare.startsWith(QLatin1Char('-')))
        bare.remove(0, 1);
    if (valueOptions.contains(bare))
        return mistake(rules, QStringLiteral("选项 %1 后面缺少它的值").arg(last));
    return mistake(rules, QStringLiteral("无法理解这行命令：%1").arg(parser.errorText()));
}

// The command line to run, when the arguments are what the rules take.
CommandLine takeArguments(const QStringList &positional, const CommandLineRules &rules)
{
    // With no argument name, any positional argument is refused by naming the first; otherwise
    // exactly one non-empty argument is needed. run is set only when these checks pass.
    CommandLine line;
    if (rules.argumentName.isEmpty()) {
        if (!positional.isEmpty())
            return mistake(rules, QStringLiteral("不接受参数“%1”").arg(positional.constFirst()));
    } else {
        if (positional.isEmpty())
            return mistake(rules, QStringLiteral("缺少参数 %1").arg(rules.argumentName));
        if (positional.size() > 1)
            return mistake(
                rules, QStringLiteral("只接受一个 %1，却给了 %2 个").arg(rules.argumentName).arg(positional.size()));
        if (positional.constFirst().isEmpty())
            return mistake(rules, QStringLiteral("%1 是空的").arg(rules.argumentName));
        line.argument = positional.constFirst();
    }
    line.run = true;
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, const CommandLineRules &rules)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示这段帮助并退出"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("显示版本号并退出"));
    parser.addOption(help);
    parser.addOption(version);
    // Without Qt's options an empty list is passed on, so refused never reports a missing value.
    const QStringList valueOptions = rules.qtWindowOptions ? addQtWindowOptions(parser) : QStringList();
    if (!parser.parse(arguments))
        return refused(parser, arguments, rules, valueOptions);

    CommandLine line;
    // Help is checked before version, so "-h -v" prints only the help; both return with run false
    // and status 0, before positional arguments are looked at, so "--help extra" still shows the
    // help.
    if (parser.isSet(help)) {
        line.output = helpText(rules, {help, version});
        return line;
    }
    if (parser.isSet(version)) {
        line.output = QStringLiteral("%1 %2\n").arg(rules.program, QStringLiteral(VANTREL_VERSION));
        return line;
    }
    return takeArguments(parser.positionalArguments(), rules);
}

QStringList commandLineArguments(int argc, char **argv)
{
    QStringList arguments;
    // fromLocal8Bit decodes by the system locale, since no QCoreApplication has been created yet.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int answerCommandLine(const CommandLine &line)
{
    // Help and version go to standard output, errors to standard error; standard output is flushed
    // so the text appears before the program exits with the returned status.
    if (!line.output.isEmpty())
        std::fputs(line.output.toUtf8().constData(), stdout);
    if (!line.error.isEmpty())
        std::fputs(line.error.toUtf8().constData(), stderr);
    std::fflush(stdout);
    return line.exitCode;
}

CommandLineRules programCommandLineRules()
{
    // The keys as the main window binds them (MainWindow::searchKey() and the others); Qt Core
    // alone answers --help, so they are written out here.
    QString keys = QStringLiteral("窗口中的按键（在主窗口上单击右键，菜单里也有）：\n");
    const std::pair<const char *, const char *> bound[] = {
        {"Ctrl+F", "搜索特效：名称、用途、拼音或代码中的词，也可以是一句话"},
        {"Ctrl+G", "特效画廊：每个特效的动态预览"},
        {"Ctrl+Shift+C", "复制当前特效的代码"},
        {"F5", "在浏览器中浏览当前特效"},
        {"Ctrl+Shift+P", "16进制快速取色"},
        {"Ctrl+I", "插入到网页：把当前特效放进你自己的网页（可以撤销）"},
        {"Ctrl+L", "网页中的特效：列出网页里的特效，去掉或更新"},
        {"Ctrl+Q", "退出"},
    };
    for (const auto &[key, what] : bound)
        keys += QStringLiteral("  %1  %2\n").arg(padded(QLatin1String(key), 16), QString::fromUtf8(what));
    // Positional fields in CommandLineRules order: program, summary, no argument name or help, Qt
    // window options on, the page commands, then the key list as the epilogue.
    return {QStringLiteral("vantrel-effects"),
            QStringLiteral("Vantrel网页精品特效：135个现成的网页特效，查看代码、一键复制、在浏览器中预览。"),
            {},
            {},
            true,
            pageCommandsHelp(),
            keys};
}

// What Qt said while the display was being opened, held until the start succeeds.
namespace {

// The context strings are copied into QByteArrays so a held message keeps its own text; a null
// pointer becomes a null QByteArray, which finish turns back into nullptr.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// Shared by holdMessage and DisplayStartGuard at file level, so the guards assume one is active at
// a time.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
QByteArray guardedProgram;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only a fatal message ends the start; every other message is appended to heldMessages and
    // replayed later.
    if (type == QtFatalMsg) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        // A platform Qt has no plugin for is a mistake in the command or the environment, whatever
        // the display; Qt's words are the only place that tells it apart from a display that
        // cannot be opened. -platform wins over the environment, so a name the environment does
        // not hold came from the command line.
        static const QRegularExpression missingPlugin(
            QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
        static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\n]*[^.\n])"));
        QRegularExpressionMatch missing;
        // The first held message naming a missing plugin is used; later ones are skipped once a
        // match is found.
        for (const HeldMessage &held : heldMessages)
            if (!missing.hasMatch())
                missing = missingPlugin.match(held.text);
        if (missing.hasMatch()) {
            const QString name = missing.captured(1);
            // QT_QPA_PLATFORM may carry options after a colon, so only the part before it is
            // compared: with "foo:opt" and a missing plugin "foo" the variable is blamed,
            // otherwise -platform is.
            const QString from =
                QString::fromLocal8Bit(platform).section(QLatin1Char(':'), 0, 0) == name
                    ? QStringLiteral("环境变量 QT_QPA_PLATFORM=%1").arg(QString::fromLocal8Bit(platform))
                    : QStringLiteral("选项 -platform %1").arg(name);
            // The list of available plugins is searched in the fatal message itself, and the
            // pattern leaves out a final period: "Available platform plugins are: xcb, wayland."
            // gives "xcb, wayland".
            const QRegularExpressionMatch list = available.match(text);
            std::fprintf(stderr, "%s：无法打开图形界面：%s 指定的平台“%s”不存在%s。\n", guardedProgram.constData(),
                         qUtf8Printable(from), qUtf8Printable(name),
                         list.hasMatch() ? qUtf8Printable(QStringLiteral("（可用的平台：%1）").arg(list.captured(1)))
                                         : "");
        } else if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
            std::fprintf(stderr, "%s：无法打开图形界面：QT_QPA_PLATFORM=%s 不能用。\n", guardedProgram.constData(),
                         platform.constData());
        else
            std::fprintf(stderr,
                         "%s：无法打开图形界面，没有可用的显示（DISPLAY 或 WAYLAND_DISPLAY 未设置或连接不上）；"
                         "请在桌面会话中启动它。\n",
                         guardedProgram.constData());
        std::fflush(stderr);
        // _Exit ends the process at once with status 1, without running destructors or exit
        // handlers, so the fatal path never returns to Qt; the held messages are dropped.
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.file, context.function, context.category, context.line, text});
}

} // namespace

DisplayStartGuard::DisplayStartGuard(const QString &program)
{
    guardedProgram = program.toUtf8();
    // The handler in place before is kept so finish can put it back.
    previousHandler = qInstallMessageHandler(holdMessage);
}

void DisplayStartGuard::finish()
{
    // m_finished makes finish run once, so the destructor does nothing after an explicit finish.
    if (m_finished)
        return;
    m_finished = true;
    // The previous handler is restored first, so the replayed messages reach it instead of
    // holdMessage.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> held;
    // Swapping leaves heldMessages empty before the replay starts.
    held.swap(heldMessages);
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace vantrel
