// effects-export OUTDIR
//
// Writes the whole catalogue as data and every effect as a page, for the browser checks
// and for anyone who wants all effects as files. Run it, like the program, from the folder
// that holds by:
//   OUTDIR/catalogue.json   categories, items, stores, templates and every selection outcome
//   OUTDIR/by/              a copy of the data folder with each item's preview page as
//                           <selector>-<index>.htm, in GBK exactly as a preview writes by\1.htm

#include "browser/selection.h"
#include "catalog/effect_catalog.h"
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

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "effects-export: cannot write %s: %s\n", qPrintable(QDir::toNativeSeparators(path)),
                     qPrintable(f.errorString()));
        return false;
    }
    return true;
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
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(path, target)) {
            std::fprintf(stderr, "effects-export: cannot copy %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: effects-export OUTDIR   (run from the folder that holds by)\n");
        return 2;
    }
    const QString out = args.at(1);
    if (!QFileInfo(QStringLiteral("by")).isDir()) {
        std::fprintf(stderr, "effects-export: no data folder \"by\" in %s; run it from the folder that holds by\n",
                     qPrintable(QDir::currentPath()));
        return 1;
    }
    const QString outBy = out + QStringLiteral("/by");
    if (!QDir().mkpath(outBy) || !copyFolder(QStringLiteral("by"), outBy))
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
                std::fprintf(stderr, "effects-export: %s holds a character that GBK cannot hold\n", qPrintable(name));
                return 1;
            }
            if (!writeFile(name, *bytes))
                return 1;
            ++pages;
        }
    }
    std::printf("effects-export: wrote %s/catalogue.json and %d preview pages in %s\n", qPrintable(out), pages,
                qPrintable(outBy));
    return 0;
}
