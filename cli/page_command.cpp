/*
 * Runs the insert, remove and list commands on a page file without any window. runPageCommand
 * parses --force and counts the words; list reads the page, inspects the effects inserted into it
 * and compares each against the catalogue by text digest; change resolves the effect id, builds
 * the catalogue effect when inserting, applies the insert or removal and writes the page only when
 * the outcome reports a change. Each message is a single line that starts with the program name
 * and comes with status Done, CannotChange or Mistake.
 */
#include "cli/page_command.h"

#include "page/catalogue_effects.h"
#include "page/page_edit.h"
#include "page/page_file.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

namespace vantrel {

namespace {

constexpr char Program[] = "vantrel-effects";
constexpr int Done = 0, CannotChange = 1, Mistake = 2;

// Adds the line end and flushes at once, so each message is printed before its status is returned.
int say(FILE *stream, const QString &line, int status)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    std::fflush(stream);
    return status;
}

int mistake(const QString &what)
{
    return say(stderr, QStringLiteral("%1：%2（%1 --help 列出用法）").arg(QLatin1String(Program), what), Mistake);
}

int failure(const QString &what)
{
    return say(stderr, QStringLiteral("%1：%2").arg(QLatin1String(Program), what), CannotChange);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// readyMadePages is called once for each inserted effect, while its catalogue version is looked
// up.
int list(const QString &path, const std::function<QString()> &readyMadePages)
{
    const page::PageFile file = page::readPageFile(path);
    if (!file.ok)
        return file.badArgument ? mistake(file.error) : failure(file.error);
    const page::PageInfo info = page::inspectPage(file.bytes);
    if (!info.ok)
        return failure(QStringLiteral("%1：%2").arg(shown(path), info.error));
    if (info.effects.empty())
        return say(stdout, QStringLiteral("网页 %1 中没有本程序插入的特效").arg(shown(path)), Done);
    QString lines;
    for (const page::PageEffect &e : info.effects) {
        QString name, state;
        const std::optional<page::Effect> now = page::catalogueEffect(e.id, readyMadePages());
        if (!now) {
            name = QStringLiteral("（目录中没有这个特效）");
            state = QStringLiteral("—");
        } else {
            name = now->name;
            // "Up to date" means the digest of the catalogue's current text equals the digest
            // recorded in the page.
            state = page::digestOf(now->text) == e.textDigest ? QStringLiteral("已是最新")
                                                              : QStringLiteral("目录中的版本较新");
        }
        // A damaged mark is reported instead of an edit, never both.
        if (e.damaged)
            state += QStringLiteral("，标记不完整");
        else if (e.edited)
            state += QStringLiteral("，插入后被改动过");
        // One tab-separated line per effect: id, catalogue name, state.
        lines += QStringLiteral("%1\t%2\t%3\n").arg(e.id, name, state);
    }
    std::fputs(lines.toUtf8().constData(), stdout);
    std::fflush(stdout);
    return Done;
}

int change(bool insert, const QString &item, const QString &path, bool force,
           const std::function<QString()> &readyMadePages)
{
    QString id;
    // Matched without regard to case, and the catalogue's spelling is kept: "COMBO5-0" becomes
    // "Combo5-0".
    for (const QString &known : page::effectIds())
        if (known.compare(item, Qt::CaseInsensitive) == 0)
            id = known;
    if (id.isEmpty())
        return mistake(QStringLiteral("没有特效“%1”；特效写作 分类-序号，如 cb1-0、Combo5-0").arg(item));
    std::optional<page::Effect> effect;
    // The catalogue effect is built only for insert; removal works from the id alone, so effect
    // stays empty and its name prints empty.
    if (insert) {
        QString error;
        effect = page::catalogueEffect(id, readyMadePages(), &error);
        if (!effect)
            return failure(error);
    }

    const page::PageFile file = page::readPageFile(path);
    if (!file.ok)
        return file.badArgument ? mistake(file.error) : failure(file.error);
    const page::Outcome outcome =
        insert ? page::insertEffect(file.bytes, *effect, force) : page::removeEffect(file.bytes, id, force);
    if (!outcome.ok) {
        QString why = QStringLiteral("%1：%2").arg(shown(path), outcome.message);
        // Edits made after insertion block the change until --force is given, and the line says
        // so.
        if (outcome.needsConfirmation)
            why += QStringLiteral("（确实要丢掉这些改动，请加 --force）");
        return failure(why);
    }
    // Nothing is written and no backup is made when the page would stay the same.
    if (!outcome.changed)
        return say(stdout,
                   QStringLiteral("网页 %1 中的特效 %2（%3）已是最新，网页没有改动")
                       .arg(shown(path), id, effect ? effect->name : QString()),
                   Done);
    const page::PageWrite written = page::writePageFile(file, outcome.page);
    if (!written.ok)
        return failure(written.error);
    return say(stdout,
               QStringLiteral("%1；已写入 %2，原来的网页备份为 %3")
                   .arg(outcome.message, shown(file.path), shown(written.backupPath)),
               Done);
}

} // namespace

// Only the first word after the program path is checked, so "--force insert ..." is not a page
// command.
bool isPageCommand(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    const QString &word = arguments[1];
    return word == QLatin1String("insert") || word == QLatin1String("remove") || word == QLatin1String("list");
}

QString pageCommandsHelp()
{
    return QStringLiteral("  %1 insert 特效 网页   把特效插入网页（网页里已有它就换成目录中的版本）\n"
                          "  %1 remove 特效 网页   从网页中去掉特效，网页回到插入前的样子\n"
                          "  %1 list 网页          列出网页中的特效，以及目录中是否有更新的版本\n"
                          "  特效写作 分类-序号（如 cb1-0、Combo5-0）；--force 确认丢掉插入后对特效代码的改动。\n")
        .arg(QLatin1String(Program));
}

// parse takes the full list including the program path; positionalArguments leaves the path out,
// so words[0] is the command word.
int runPageCommand(const QStringList &arguments, const std::function<QString()> &readyMadePages)
{
    QCommandLineParser parser;
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("确认丢掉插入后对特效代码的改动"));
    parser.addOption(force);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return mistake(unknown.isEmpty() ? parser.errorText()
                                         : QStringLiteral("不认识的选项 %1").arg(unknown.constFirst()));
    }
    const QStringList words = parser.positionalArguments();
    const QString command = words.value(0);
    if (command == QLatin1String("list")) {
        if (words.size() != 2)
            return mistake(QStringLiteral("list 后面要一个网页"));
        if (parser.isSet(force))
            return mistake(QStringLiteral("list 不接受 --force"));
        return list(words[1], readyMadePages);
    }
    // Insert and remove both need exactly an effect and a page.
    if (words.size() != 3)
        return mistake(QStringLiteral("%1 后面要一个特效和一个网页").arg(command));
    // The command is taken as remove whenever it is not insert; isPageCommand is what limits the
    // word to these three.
    return change(command == QLatin1String("insert"), words[1], words[2], parser.isSet(force), readyMadePages);
}

} // namespace vantrel
