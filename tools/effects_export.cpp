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

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <string>

using namespace vantrel;

namespace {

std::string jsonString(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

template <typename T> std::string jsonOptional(const std::optional<T> &v)
{
    if (!v)
        return "null";
    if constexpr (std::is_same_v<T, int>)
        return std::to_string(*v);
    else
        return jsonString(*v);
}

std::string catalogueJson()
{
    const auto &catalog = EffectCatalog::instance();
    std::string j = "{\n\"categories\": [";
    bool firstCategory = true;
    for (const auto &c : catalog.categories()) {
        j += firstCategory ? "\n" : ",\n";
        firstCategory = false;
        j += "{\"selector\": " + jsonString(c.selector) + ", \"position\": " + std::to_string(c.position) +
             ", \"designTitle\": " + jsonString(c.designTitle) + ", \"resetTitle\": " + jsonString(c.resetTitle) +
             ", \"items\": [";
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const auto &it = c.items[i];
            j += i ? ",\n  " : "\n  ";
            j += "{\"index\": " + std::to_string(it.index) + ", \"name\": " + jsonString(it.name) +
                 ", \"mode\": " + jsonString(compositionModeName(it.mode));
            if (it.snippet) {
                j += ", \"store\": " + jsonString(it.snippet->store) + ", \"array\": " + jsonString(it.snippet->array) +
                     ", \"element\": " + jsonOptional(it.snippet->element) + ", \"externalPage\": null}";
            } else {
                j += ", \"store\": null, \"array\": null, \"element\": null, \"externalPage\": " +
                     jsonString(it.externalPage) + "}";
            }
        }
        j += "]}";
    }
    j += "\n],\n\"stores\": [";
    bool firstStore = true;
    for (const auto &s : catalog.stores()) {
        j += firstStore ? "\n" : ",\n";
        firstStore = false;
        j += "{\"name\": " + jsonString(s.name) + ", \"elements\": [";
        for (std::size_t i = 0; i < s.elements.size(); ++i) {
            const auto &e = s.elements[i];
            j += i ? ",\n  " : "\n  ";
            j += "{\"array\": " + jsonString(e.array) + ", \"element\": " + jsonOptional(e.element) +
                 ", \"text\": " + jsonString(catalog.text(s.name, e.array, e.element)) + "}";
        }
        j += "]}";
    }
    j += "\n],\n\"templates\": {\"standard\": " + jsonString(catalog.templateText(PageTemplate::Standard)) +
         ", \"banner\": " + jsonString(catalog.templateText(PageTemplate::Banner)) + "},\n\"outcomes\": [";
    bool firstOutcome = true;
    for (const auto &c : catalog.categories()) {
        for (int i = -1; i <= static_cast<int>(c.items.size()); ++i) {
            const SelectionOutcome o = selectEffect(c.selector, i);
            j += firstOutcome ? "\n" : ",\n";
            firstOutcome = false;
            j += "{\"selector\": " + jsonString(c.selector) + ", \"index\": " + std::to_string(i) +
                 ", \"titleResets\": [";
            for (std::size_t r = 0; r < o.titleResets.size(); ++r) {
                j += r ? ", " : "";
                j += "[" + jsonString(o.titleResets[r].selector) + ", " + jsonString(o.titleResets[r].title) + "]";
            }
            j += "], \"codeText\": " + jsonOptional(o.codeText) + ", \"previewPage\": " + jsonOptional(o.previewPage) +
                 ", \"externalPage\": " + jsonString(o.externalPage) + "}";
        }
    }
    j += "\n]\n}\n";
    return j;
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

    const std::string json = catalogueJson();
    if (!writeFile(out + QStringLiteral("/catalogue.json"),
                   QByteArray(json.data(), static_cast<qsizetype>(json.size()))))
        return 1;

    int pages = 0;
    for (const auto &c : EffectCatalog::instance().categories()) {
        for (const auto &item : c.items) {
            const SelectionOutcome o = selectEffect(c.selector, item.index);
            const QString page =
                QString::fromUtf8(o.previewPage->data(), static_cast<qsizetype>(o.previewPage->size()));
            const auto bytes = encodeGbk(page);
            const QString name =
                QStringLiteral("%1/%2-%3.htm")
                    .arg(outBy, QString::fromUtf8(c.selector.data(), static_cast<qsizetype>(c.selector.size())))
                    .arg(item.index);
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
