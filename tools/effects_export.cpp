// effects-export [--help | --version] OUTDIR
//
// Writes the whole catalogue as data and every effect as a page, for the browser checks
// and for anyone who wants all effects as files. Run it, like the program, from the folder
// that holds by:
//   OUTDIR/catalogue.json   categories, items, stores, templates and every selection outcome
//   OUTDIR/by/              a copy of the data folder with each item's preview page as
//                           <selector>-<index>.htm, in GBK exactly as a preview writes by\1.htm

#include "catalog/selection.h"
#include "catalog/effect_catalog.h"
#include "desktop/gbk.h"
#include "desktop/utf8.h"
#include "cli/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>
#include <optional>
#include <string_view>
#include <type_traits>

using namespace vantrel;

namespace {

template <typename T> QJsonValue optional(const std::optional<T> &v)
{
    if (!v)
        return QJsonValue::Null;
    if constexpr (std::is_same_v<T, int>)
        return *v;
    else
        return toQString(*v);
}

QByteArray catalogueJson()
{
    const auto &catalog = EffectCatalog::instance();
    QJsonArray categories;
    for (const auto &c : catalog.categories()) {
        QJsonArray items;
        for (const auto &it : c.items) {
            QJsonObject item{
                {"index", it.index}, {"name", toQString(it.name)}, {"mode", toQString(compositionModeName(it.mode))}};
            if (it.snippet) {
                item.insert("store", toQString(it.snippet->store));
                item.insert("array", toQString(it.snippet->array));
                item.insert("element", optional(it.snippet->element));
                item.insert("externalPage", QJsonValue::Null);
            } else {
                item.insert("store", QJsonValue::Null);
                item.insert("array", QJsonValue::Null);
                item.insert("element", QJsonValue::Null);
                item.insert("externalPage", toQString(it.externalPage));
            }
            items.append(item);
        }
        categories.append(QJsonObject{{"selector", toQString(c.selector)},
                                      {"position", c.position},
                                      {"designTitle", toQString(c.designTitle)},
                                      {"resetTitle", toQString(c.resetTitle)},
                                      {"items", items}});
    }
    QJsonArray stores;
    for (const auto &s : catalog.stores()) {
        QJsonArray elements;
        for (const auto &e : s.elements)
            elements.append(QJsonObject{{"array", toQString(e.array)},
                                        {"element", optional(e.element)},
                                        {"text", toQString(catalog.text(s.name, e.array, e.element))}});
        stores.append(QJsonObject{{"name", toQString(s.name)}, {"elements", elements}});
    }
    QJsonArray outcomes;
    for (const auto &c : catalog.categories()) {
        for (int i = -1; i <= static_cast<int>(c.items.size()); ++i) {
            const SelectionOutcome o = selectEffect(c.selector, i);
            QJsonArray resets;
            for (const auto &r : o.titleResets)
                resets.append(QJsonArray{toQString(r.selector), toQString(r.title)});
            outcomes.append(QJsonObject{{"selector", toQString(c.selector)},
                                        {"index", i},
                                        {"titleResets", resets},
                                        {"codeText", optional(o.codeText)},
                                        {"previewPage", optional(o.previewPage)},
                                        {"externalPage", toQString(o.externalPage)}});
        }
    }
    const QJsonObject templates{{"standard", toQString(catalog.templateText(PageTemplate::Standard))},
                                {"banner", toQString(catalog.templateText(PageTemplate::Banner))}};
    return QJsonDocument(
               QJsonObject{
                   {"categories", categories}, {"stores", stores}, {"templates", templates}, {"outcomes", outcomes}})
        .toJson(QJsonDocument::Indented);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "effects-export：无法写入 %s：%s\n", qUtf8Printable(QDir::toNativeSeparators(path)),
                     qUtf8Printable(f.errorString()));
        return false;
    }
    return true;
}

// Makes the folder and its parents; says why when it cannot.
bool makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    // The nearest part of the path that is there says why.
    QFileInfo there(QDir(path).absolutePath());
    while (!there.exists() && !there.isRoot())
        there = QFileInfo(there.absolutePath());
    QString why = QStringLiteral("无法新建");
    if (!there.isDir())
        why = QStringLiteral("%1 不是文件夹").arg(QDir::toNativeSeparators(there.filePath()));
    else if (!there.isWritable())
        why = QStringLiteral("没有写入 %1 的权限").arg(QDir::toNativeSeparators(there.filePath()));
    std::fprintf(stderr, "effects-export：无法写入文件夹 %s：%s\n", qUtf8Printable(QDir::toNativeSeparators(path)),
                 qUtf8Printable(why));
    return false;
}

bool copyFolder(const QString &from, const QString &to)
{
    const QDir source(QFileInfo(from).absoluteFilePath());
    QDirIterator it(source.absolutePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!makeFolder(target))
                return false;
            continue;
        }
        if (!makeFolder(QFileInfo(target).absolutePath()))
            return false;
        QFile::remove(target);
        QFile source(path);
        if (!source.copy(target)) {
            std::fprintf(stderr, "effects-export：无法把 %s 复制到 %s：%s\n", qUtf8Printable(path),
                         qUtf8Printable(target), qUtf8Printable(source.errorString()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const CommandLine line = parseCommandLine(
        app.arguments(),
        {QStringLiteral("effects-export"),
         QStringLiteral("把全部特效导出为数据和网页：输出文件夹/catalogue.json，以及每个特效一页的 输出文件夹/by/。"
                        "请在含有数据文件夹 by 的目录中运行。"),
         QStringLiteral("输出文件夹"),
         QStringLiteral("写到这里，没有就新建；以 - 开头的名字写在 -- 之后"),
         false,
         {}});
    if (!line.run)
        return answerCommandLine(line);
    const QString out = line.argument;
    if (QDir(out).canonicalPath() == QDir::rootPath() || QDir::cleanPath(QDir(out).absolutePath()) == QDir::rootPath()) {
        std::fprintf(stderr, "effects-export：不往文件系统的根目录 / 里导出；请给一个自己的输出文件夹\n");
        return CommandLineMistake;
    }
    if (!QFileInfo(QStringLiteral("by")).isDir()) {
        std::fprintf(stderr, "effects-export：%s 里没有数据文件夹 by；请在含有 by 的目录中运行\n",
                     qUtf8Printable(QDir::toNativeSeparators(QDir::currentPath())));
        return 1;
    }
    const QString outBy = out + QStringLiteral("/by");
    if (!makeFolder(outBy) || !copyFolder(QStringLiteral("by"), outBy))
        return 1;

    if (!writeFile(out + QStringLiteral("/catalogue.json"), catalogueJson()))
        return 1;

    int pages = 0;
    for (const auto &c : EffectCatalog::instance().categories()) {
        for (const auto &item : c.items) {
            const SelectionOutcome o = selectEffect(c.selector, item.index);
            const QString page = toQString(*o.previewPage);
            const auto bytes = encodeGbk(page);
            const QString name = QStringLiteral("%1/%2-%3.htm").arg(outBy, toQString(c.selector)).arg(item.index);
            if (!bytes) {
                std::fprintf(stderr, "effects-export：%s 里有 GBK 写不出的字符\n", qUtf8Printable(name));
                return 1;
            }
            if (!writeFile(name, *bytes))
                return 1;
            ++pages;
        }
    }
    std::printf("effects-export：已写出 %s/catalogue.json 和 %s 里的 %d 个预览页\n", qUtf8Printable(out),
                qUtf8Printable(outBy), pages);
    return 0;
}
