/*
 * Turns catalogue entries into effects named "<selector>-<index>". effectIds builds every such id,
 * and catalogueEffect parses one back into the item's name and UTF-8 text. That text comes from
 * the item's snippet or from a page in the data folder. currentTextDigest digests that text, and
 * all three read the one EffectCatalog instance.
 */
#include "page/catalogue_effects.h"
#include "page/page_encoding.h"
#include "page/page_markup.h"

#include "catalog/effect_catalog.h"

#include <QDir>
#include <QFile>

namespace vantrel::page {

namespace {

QString fromView(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

} // namespace

QStringList effectIds()
{
    QStringList ids;
    for (const EffectCategory &category : EffectCatalog::instance().categories())
        for (const EffectItem &item : category.items)
            ids << QStringLiteral("%1-%2").arg(fromView(category.selector)).arg(item.index);
    return ids;
}

std::optional<Effect> catalogueEffect(const QString &id, const QString &dataFolder, QString *error)
{
    // The last dash splits selector from index, so dashes inside a selector still parse; a result
    // of 0 or -1 means the selector is empty or there is no dash.
    const qsizetype dash = id.lastIndexOf(QLatin1Char('-'));
    if (dash <= 0)
        return std::nullopt;
    bool number = false;
    const int index = id.mid(dash + 1).toInt(&number);
    // toInt accepts a leading '+', so an id like "cb1-+3" is refused here and each item keeps one
    // spelling.
    if (!number || id.mid(dash + 1).startsWith(QLatin1Char('+')))
        return std::nullopt;
    const EffectCatalog &catalog = EffectCatalog::instance();
    for (const EffectCategory &category : catalog.categories()) {
        const QString selector = fromView(category.selector);
        if (selector.compare(id.left(dash), Qt::CaseInsensitive) != 0)
            continue;
        const EffectItem *item = catalog.item(category, index);
        if (!item)
            return std::nullopt;
        Effect effect;
        // The id is rebuilt from the catalogue's selector, so a match found without regard to case
        // comes back in the catalogue's spelling.
        effect.id = QStringLiteral("%1-%2").arg(selector).arg(index);
        effect.name = fromView(item->name);
        if (item->snippet) {
            const std::string_view text = catalog.snippetText(*item->snippet);
            effect.text = QByteArray(text.data(), qsizetype(text.size()));
            return effect;
        }
        // "by\QQ菜单.htm": a page of the data folder, in its own encoding.
        const QString file = QDir(dataFolder).filePath(fromView(item->externalPage).section(QLatin1Char('\\'), 1));
        QFile page(file);
        if (!page.open(QIODevice::ReadOnly)) {
            if (error)
                *error =
                    QStringLiteral("读不到现成的网页 %1：%2").arg(QDir::toNativeSeparators(file), page.errorString());
            return std::nullopt;
        }
        const QByteArray bytes = page.readAll();
        // The page's declared charset decides; with none, or an unknown label, the bytes fall back
        // to UTF-8 when they are valid UTF-8, else GBK.
        QByteArray encoding = encodingForLabel(scanMarkup(bytes).charset);
        if (encoding.isEmpty())
            encoding = isUtf8(bytes) ? QByteArray("UTF-8") : QByteArray("GBK");
        effect.text = decodeWith(encoding, bytes).toUtf8();
        return effect;
    }
    return std::nullopt;
}

std::optional<QByteArray> currentTextDigest(const QString &id, const QString &dataFolder)
{
    // No error pointer is passed, so an unreadable page yields nothing, just as an unknown id
    // does.
    const std::optional<Effect> effect = catalogueEffect(id, dataFolder);
    if (!effect)
        return std::nullopt;
    return digestOf(effect->text);
}

} // namespace vantrel::page
