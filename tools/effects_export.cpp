// effects-export [--help | --version] OUTDIR
//
// Writes the whole catalogue as data and every effect as a page, for the browser checks
// and for anyone who wants all effects as files. Run it, like the program, from the folder
// that holds by:
//   OUTDIR/catalogue.json   categories, items, stores, templates and every selection outcome
//   OUTDIR/by/              a copy of the data folder with each item's preview page as
//                           <selector>-<index>.htm, in GBK exactly as a preview writes by\1.htm
//                           (a ready-made-page item has its page in by under its own name)
// A run that cannot finish (a full disk) takes away what it added and says so.

#include "catalog/effect_catalog.h"
#include "catalog/selection.h"
#include "cli/command_line.h"
#include "desktop/data_folder.h"
#include "desktop/gbk.h"
#include "desktop/utf8.h"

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

// Everything this run added to the output folder, so that a run that fails part way takes
// it all away again rather than leave half an export that looks whole.
class Written {
public:
    // Makes the folder and its parents; says why when it cannot.
    bool makeFolder(const QString &path)
    {
        QStringList missing;
        for (QFileInfo at(QDir(path).absolutePath()); !at.exists() && !at.isSymLink() && !at.isRoot();
             at = QFileInfo(at.absolutePath()))
            missing.prepend(at.absoluteFilePath());
        if (QDir().mkpath(path)) {
            m_folders << missing;
            return true;
        }
        for (const QString &made : missing)
            if (QFileInfo(made).isDir())
                m_folders << made;
        // The nearest part of the path that is there says why.
        QFileInfo there(QDir(path).absolutePath());
        while (!there.exists() && !there.isRoot())
            there = QFileInfo(there.absolutePath());
        QString why = QStringLiteral("无法新建");
        if (!there.isDir())
            why = QStringLiteral("%1 不是文件夹").arg(QDir::toNativeSeparators(there.filePath()));
        else if (!there.isWritable())
            why = QStringLiteral("没有写入 %1 的权限").arg(QDir::toNativeSeparators(there.filePath()));
        fail(QStringLiteral("无法写入文件夹 %1：%2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }

    bool writeFile(const QString &path, const QByteArray &bytes)
    {
        const bool existed = QFileInfo::exists(path);
        const QString failed = saveWhole(path, bytes, QStringLiteral("再导出"), {}, QStringLiteral("输出文件夹"));
        if (!failed.isEmpty()) {
            fail(QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(path), failed));
            return false;
        }
        (existed ? m_replaced : m_files) << path;
        return true;
    }

    // Says why the export stopped, takes away what it added, and says what is left.
    void fail(const QString &why)
    {
        for (const QString &file : std::as_const(m_files))
            QFile::remove(file);
        for (auto it = m_folders.crbegin(); it != m_folders.crend(); ++it)
            QDir().rmdir(*it); // only when empty: something of someone else's stays
        QString left = m_files.isEmpty() && m_folders.isEmpty() ? QStringLiteral("什么也没有写下")
                                                                : QStringLiteral("这次导出新建的文件和文件夹都已删除");
        if (!m_replaced.isEmpty())
            left += QStringLiteral("；输出文件夹里原有的 %1 个同名文件已换成这次导出的内容").arg(m_replaced.size());
        std::fprintf(stderr, "effects-export：%s（%s）\n", qUtf8Printable(why), qUtf8Printable(left));
    }

private:
    QStringList m_files, m_replaced, m_folders;
};

bool copyFolder(const QString &from, const QString &to, Written &written)
{
    const QDir source(QFileInfo(from).absoluteFilePath());
    QDirIterator it(source.absolutePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!written.makeFolder(target))
                return false;
            continue;
        }
        if (!written.makeFolder(QFileInfo(target).absolutePath()))
            return false;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            written.fail(QStringLiteral("无法读取 %1：%2").arg(QDir::toNativeSeparators(path), in.errorString()));
            return false;
        }
        if (!written.writeFile(target, in.readAll()))
            return false;
    }
    return true;
}

// A name Qt cannot turn back into the bytes it was given (not UTF-8) would be written under
// another name, a replacement character in place of each stray byte.
bool writableAsGiven(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        if (QFile::encodeName(QFile::decodeName(given)) != given)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!writableAsGiven(argc, argv)) {
        std::fprintf(stderr, "effects-export：输出文件夹的名字不是 UTF-8 文字，无法照原样写出；请换一个名字\n");
        return CommandLineMistake;
    }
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
    Written written;
    if (!written.makeFolder(outBy) || !copyFolder(QStringLiteral("by"), outBy, written))
        return 1;

    if (!written.writeFile(out + QStringLiteral("/catalogue.json"), catalogueJson()))
        return 1;

    int pages = 0;
    for (const auto &c : EffectCatalog::instance().categories()) {
        for (const auto &item : c.items) {
            // A ready-made page is a page of by itself, copied above under its own name
            // (catalogue.json's externalPage): there is no preview page to write.
            if (!item.snippet)
                continue;
            const SelectionOutcome o = selectEffect(c.selector, item.index);
            const auto bytes = encodeGbk(toQString(*o.previewPage));
            const QString name = QStringLiteral("%1/%2-%3.htm").arg(outBy, toQString(c.selector)).arg(item.index);
            if (!bytes) {
                written.fail(QStringLiteral("%1 里有 GBK 写不出的字符").arg(name));
                return 1;
            }
            if (!written.writeFile(name, *bytes))
                return 1;
            ++pages;
        }
    }
    std::printf("effects-export：已写出 %s/catalogue.json 和 %s 里的 %d 个预览页\n", qUtf8Printable(out),
                qUtf8Printable(outBy), pages);
    return 0;
}
