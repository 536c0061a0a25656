#include "page/page_edit.h"
#include "page/page_encoding.h"
#include "page/page_markup.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace vantrel::page {

namespace {

constexpr char Prefix[] = "vantrel-effects:";

enum class MarkerType { Begin, End, BodyTag };

// One of our comments, read back.
struct Marker {
    MarkerType type = MarkerType::Begin;
    QString id;
    int step = 0;
    int steps = 0;
    StepKind kind = StepKind::Body;
    QByteArray text;  // digest of the catalogue's text
    QByteArray block; // digest of the block (or of the <body> tag) as written
    bool hadTag = false;
    QByteArray was; // the <body> tag before, in the page's bytes
    QByteArray add; // the step's tag, UTF-8
    Range range;
};

std::optional<Marker> readMarker(const Comment &comment)
{
    if (!comment.text.startsWith(Prefix))
        return std::nullopt;
    const QList<QByteArray> words = comment.text.mid(qsizetype(sizeof(Prefix) - 1)).simplified().split(' ');
    if (words.size() < 3)
        return std::nullopt;
    Marker m;
    m.range = comment.range;
    if (words[0] == "begin")
        m.type = MarkerType::Begin;
    else if (words[0] == "end")
        m.type = MarkerType::End;
    else if (words[0] == "body-tag")
        m.type = MarkerType::BodyTag;
    else
        return std::nullopt;
    m.id = QString::fromLatin1(words[1]);
    const QList<QByteArray> count = words[2].split('/');
    if (count.size() != 2)
        return std::nullopt;
    m.step = count[0].toInt();
    m.steps = count[1].toInt();
    if (words.size() > 3 && words[3] == "head")
        m.kind = StepKind::Head;
    for (const QByteArray &w : words.mid(3)) {
        const qsizetype eq = w.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = w.first(eq), value = w.sliced(eq + 1);
        if (key == "text")
            m.text = value;
        else if (key == "block")
            m.block = value;
        else if (key == "was") {
            m.hadTag = value != "-";
            m.was = m.hadTag ? QByteArray::fromBase64(value) : QByteArray();
        } else if (key == "add")
            m.add = QByteArray::fromBase64(value);
    }
    return m;
}

QByteArray stepWord(int step, int steps)
{
    return QByteArray::number(step) + '/' + QByteArray::number(steps);
}

QByteArray beginMarker(const QString &id, int step, int steps, StepKind kind, const QByteArray &text,
                       const QByteArray &block)
{
    return QByteArray("<!--") + Prefix + "begin " + id.toLatin1() + ' ' + stepWord(step, steps) + ' ' +
           (kind == StepKind::Head ? "head" : "body") + " text=" + text + " block=" + block + "-->";
}

QByteArray endMarker(const QString &id, int step, int steps)
{
    return QByteArray("<!--") + Prefix + "end " + id.toLatin1() + ' ' + stepWord(step, steps) + "-->";
}

QByteArray tagMarker(const Marker &m)
{
    return QByteArray("<!--") + Prefix + "body-tag " + m.id.toLatin1() + ' ' + stepWord(m.step, m.steps) +
           " text=" + m.text + " block=" + m.block + " was=" + (m.hadTag ? m.was.toBase64() : QByteArray("-")) +
           " add=" + m.add.toBase64() + "-->";
}

struct Edit {
    Range range;
    QByteArray bytes;
    int order = 0; // among edits at one place: head code, then the body tag, then body code
};

QByteArray applyEdits(const QByteArray &bytes, std::vector<Edit> edits)
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) {
        return a.range.begin != b.range.begin ? a.range.begin < b.range.begin : a.order < b.order;
    });
    QByteArray out;
    out.reserve(bytes.size() + 4096);
    qsizetype at = 0;
    for (const Edit &e : edits) {
        out += QByteArrayView(bytes).sliced(at, e.range.begin - at);
        out += e.bytes;
        at = e.range.end;
    }
    out += QByteArrayView(bytes).sliced(at);
    return out;
}

// The page as read: encoding, line ends, structure, our markers.
struct Page {
    QByteArray bytes;
    qsizetype bom = 0;
    QByteArray encoding;
    bool declared = false;
    QByteArray eol = "\n";
    Markup markup;
    std::vector<Marker> markers;
    QString error;
};

QByteArray lineEndOf(const QByteArray &bytes)
{
    qsizetype crlf = 0, lf = 0, cr = 0;
    const qsizetype n = bytes.size();
    const char *d = bytes.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == '\r') {
            if (i + 1 < n && d[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (d[i] == '\n') {
            ++lf;
        }
    }
    if (crlf >= lf && crlf >= cr && crlf > 0)
        return "\r\n";
    if (cr > lf)
        return "\r";
    return "\n";
}

Page readPage(const QByteArray &bytes)
{
    Page page;
    page.bytes = bytes;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        page.error = QStringLiteral("网页是 UTF-16 编码的，本程序只改 UTF-8、GBK、GB18030 等以字节写成的网页");
        return page;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        page.bom = 3;
        page.encoding = "UTF-8";
        page.declared = true;
    }
    page.markup = scanMarkup(bytes, page.bom);
    if (page.encoding.isEmpty() && !page.markup.charset.isEmpty()) {
        page.encoding = encodingForLabel(page.markup.charset);
        page.declared = true;
        if (page.encoding.isEmpty()) {
            page.error = QStringLiteral("网页声明的编码“%1”本程序不认识，为免写坏网页，没有改动它")
                             .arg(QString::fromLatin1(page.markup.charset));
            return page;
        }
    }
    if (page.encoding.isEmpty())
        page.encoding = isUtf8(bytes) ? QByteArray("UTF-8") : QByteArray("GBK");
    page.eol = lineEndOf(bytes);
    for (const Comment &c : page.markup.comments)
        if (auto m = readMarker(c))
            page.markers.push_back(*m);
    return page;
}

bool hasEffect(const Page &page, const QString &id)
{
    return std::any_of(page.markers.begin(), page.markers.end(), [&](const Marker &m) { return m.id == id; });
}

// Where a block goes before offset at: at the start of its line when only blanks stand before
// it there, so the block takes whole lines and the author's indentation stays with its tag.
qsizetype blockPlace(const QByteArray &bytes, qsizetype at, qsizetype floor)
{
    qsizetype i = at;
    while (i > floor && (bytes[i - 1] == ' ' || bytes[i - 1] == '\t'))
        --i;
    if (i == floor || bytes[i - 1] == '\n' || bytes[i - 1] == '\r')
        return i;
    return at;
}

QByteArray withLineEnds(const QByteArray &code, const QByteArray &eol)
{
    QByteArray out = code;
    out.replace("\r\n", "\n");
    if (eol != "\n")
        out.replace("\n", eol);
    return out;
}

// The code without what the page has already: a charset declaration (the page has its own
// encoding, and a second one that disagrees would garble it) and, when the page has a title,
// a title.
QByteArray withoutPageParts(const QByteArray &code, bool pageHasTitle)
{
    const Markup m = scanMarkup(code);
    std::vector<Edit> edits;
    auto drop = [&](Range r) {
        // A tag alone on its line takes its line with it.
        qsizetype begin = r.begin, end = r.end;
        qsizetype b = begin;
        while (b > 0 && (code[b - 1] == ' ' || code[b - 1] == '\t'))
            --b;
        qsizetype e = end;
        while (e < code.size() && (code[e] == ' ' || code[e] == '\t'))
            ++e;
        if ((b == 0 || code[b - 1] == '\n') && (e == code.size() || code[e] == '\r' || code[e] == '\n')) {
            begin = b;
            end = e;
            if (end < code.size() && code[end] == '\r')
                ++end;
            if (end < code.size() && code[end] == '\n')
                ++end;
        }
        edits.push_back({{begin, end}, {}});
    };
    for (const Range &r : m.charsetMetas)
        drop(r);
    if (pageHasTitle)
        for (const Range &r : m.titles)
            drop(r);
    return edits.empty() ? code : applyEdits(code, edits);
}

bool isHandler(const QByteArray &name)
{
    return name.startsWith("on");
}

QByteArray quoted(QByteArray raw, char quote)
{
    raw.replace(quote, quote == '"' ? "&quot;" : "&#39;");
    return quote + raw + quote;
}

// The page's <body> tag (empty: it has none) with the step's tag merged in: its attributes
// added, style and class joined, handlers run one after the other, any other attribute the
// step's value. Colours given as attributes go into style as well: a page's own style sheet
// would beat bgcolor and text, and the effect must still show.
std::optional<QByteArray> mergeBodyTag(const QByteArray &pageTag, const QByteArray &addUtf8, const QByteArray &encoding,
                                       QString *error)
{
    const QByteArray tag = pageTag.isEmpty() ? QByteArray("<body>") : pageTag;
    const std::vector<Attribute> own = bodyTagAttributes(tag);
    const std::vector<Attribute> add = bodyTagAttributes(addUtf8);
    auto find = [&](const QByteArray &name) -> const Attribute * {
        for (const Attribute &a : own)
            if (a.name == name)
                return &a;
        return nullptr;
    };
    QByteArray styleAdd;
    auto addStyle = [&](const QByteArray &declaration) {
        if (!styleAdd.isEmpty() && !styleAdd.trimmed().endsWith(';'))
            styleAdd += ';';
        styleAdd += declaration;
    };
    std::vector<Edit> edits;
    QByteArray appended;
    auto encoded = [&](const QByteArray &utf8) -> std::optional<QByteArray> {
        return encodeCode(utf8, encoding, {Range{0, utf8.size()}}, error);
    };
    for (const Attribute &a : add) {
        QByteArray value = a.rawValue;
        value.replace('"', "&quot;").replace('\'', "&#39;");
        if (a.name == "bgcolor")
            addStyle("background-color:" + value);
        else if (a.name == "text")
            addStyle("color:" + value);
        else if (a.name == "background")
            addStyle("background-image:url(" + value + ')');
        if (a.name == "style") {
            addStyle(value);
            continue;
        }
        const std::optional<QByteArray> v = encoded(value);
        if (!v)
            return std::nullopt;
        const Attribute *mine = find(a.name);
        if (!mine) {
            appended += ' ' + a.name + "=\"" + *v + '"';
            continue;
        }
        QByteArray joined = *v;
        if (a.name == "class" && !mine->rawValue.trimmed().isEmpty())
            joined = mine->rawValue + ' ' + *v;
        else if (isHandler(a.name) && !mine->rawValue.trimmed().isEmpty())
            joined = mine->rawValue + (mine->rawValue.trimmed().endsWith(';') ? "" : ";") + *v;
        const QByteArray name = tag.sliced(mine->nameRange.begin, mine->nameRange.size());
        edits.push_back({mine->whole, name + '=' + quoted(joined, mine->quote ? mine->quote : '"')});
    }
    if (!styleAdd.isEmpty()) {
        const std::optional<QByteArray> v = encoded(styleAdd);
        if (!v)
            return std::nullopt;
        if (const Attribute *mine = find("style"); mine && !mine->rawValue.trimmed().isEmpty()) {
            const QByteArray joined = mine->rawValue + (mine->rawValue.trimmed().endsWith(';') ? "" : ";") + *v;
            const QByteArray name = tag.sliced(mine->nameRange.begin, mine->nameRange.size());
            edits.push_back({mine->whole, name + '=' + quoted(joined, mine->quote ? mine->quote : '"')});
        } else if (mine) {
            edits.push_back({mine->whole, "style=\"" + *v + '"'});
        } else {
            appended += " style=\"" + *v + '"';
        }
    }
    qsizetype close = tag.size() - 1; // the '>'
    if (close > 0 && tag[close - 1] == '/')
        --close;
    while (close > 0 &&
           (tag[close - 1] == ' ' || tag[close - 1] == '\t' || tag[close - 1] == '\r' || tag[close - 1] == '\n'))
        --close;
    if (!appended.isEmpty())
        edits.push_back({{close, close}, appended});
    return applyEdits(tag, edits);
}

QString placeName(const Page &page, qsizetype bodyAt, bool authorMarker)
{
    if (authorMarker)
        return QStringLiteral("标记 <!--%1--> 前").arg(QLatin1String(AuthorMarker));
    Q_UNUSED(bodyAt)
    if (page.markup.bodyEndTag)
        return QStringLiteral("</body> 前");
    if (page.markup.bodyEnd < page.bytes.size())
        return QStringLiteral("</html> 前");
    return QStringLiteral("网页末尾");
}

struct Removal {
    bool found = false;
    bool damaged = false;
    QStringList edited; // which blocks
    std::vector<Edit> edits;
    QString error;
};

// The body tag and the chain of our markers right after it, newest first.
std::vector<const Marker *> tagChain(const Page &page)
{
    std::vector<const Marker *> chain;
    const Range tag = page.markup.bodyTag;
    if (tag.size() == 0)
        return chain;
    qsizetype at = tag.end;
    for (const Marker &m : page.markers) {
        if (m.type != MarkerType::BodyTag || m.range.begin < at)
            continue;
        if (m.range.begin != at)
            break;
        chain.push_back(&m);
        at = m.range.end;
    }
    return chain;
}

QString stepName(const Marker &m)
{
    return QStringLiteral("第 %1 步").arg(m.step);
}

// The body tag and its chain of markers made again from the tag the oldest change found: the
// other effects' changes made again in their order, and id's dropped (no replacements) or made
// with the replacements' tags in their place, oldest first.
std::optional<Edit> rebuildChain(const Page &page, const std::vector<const Marker *> &chain, const QString &id,
                                 const std::vector<Marker> &replacements, QString *error)
{
    const Range tag = page.markup.bodyTag;
    const Marker *oldest = chain.back();
    bool hasTag = oldest->hadTag;
    QByteArray current = oldest->was;
    QByteArray markers;
    size_t replaced = 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Marker again = **it;
        if (again.id == id) {
            if (replaced >= replacements.size())
                continue;
            again = replacements[replaced++];
        }
        const std::optional<QByteArray> merged =
            mergeBodyTag(hasTag ? current : QByteArray(), again.add, page.encoding, error);
        if (!merged)
            return std::nullopt;
        again.hadTag = hasTag;
        again.was = hasTag ? current : QByteArray();
        again.block = digestOf(*merged);
        markers.prepend(tagMarker(again));
        current = *merged;
        hasTag = true;
    }
    return Edit{{tag.begin, chain.back()->range.end}, (hasTag ? current : QByteArray()) + markers};
}

Removal planRemoval(const Page &page, const QString &id)
{
    Removal r;
    const QByteArray &bytes = page.bytes;
    for (size_t i = 0; i < page.markers.size(); ++i) {
        const Marker &m = page.markers[i];
        if (m.id != id || m.type != MarkerType::Begin)
            continue;
        r.found = true;
        const Marker *end = nullptr;
        for (size_t j = i + 1; j < page.markers.size() && !end; ++j)
            if (page.markers[j].type == MarkerType::End && page.markers[j].id == id && page.markers[j].step == m.step)
                end = &page.markers[j];
        if (!end) {
            r.damaged = true;
            r.edited << stepName(m) + QStringLiteral("（结束标记不见了）");
            continue;
        }
        const QByteArray content = bytes.sliced(m.range.end, end->range.begin - m.range.end);
        if (digestOf(content) != m.block)
            r.edited << stepName(m);
        qsizetype stop = end->range.end;
        if (bytes.sliced(stop).startsWith(page.eol))
            stop += page.eol.size();
        r.edits.push_back({{m.range.begin, stop}, {}});
    }
    for (const Marker &m : page.markers)
        if (m.id == id && m.type == MarkerType::End && std::none_of(r.edits.begin(), r.edits.end(), [&](const Edit &e) {
                return m.range.begin >= e.range.begin && m.range.end <= e.range.end;
            })) {
            // An end without its begin: the author cut the block apart. Only the marker goes.
            r.found = true;
            r.damaged = true;
            r.edited << stepName(m) + QStringLiteral("（开始标记不见了）");
            r.edits.push_back({m.range, {}});
        }

    const std::vector<const Marker *> chain = tagChain(page);
    const bool inChain = std::any_of(chain.begin(), chain.end(), [&](const Marker *m) { return m->id == id; });
    for (const Marker &m : page.markers)
        if (m.id == id && m.type == MarkerType::BodyTag && std::find(chain.begin(), chain.end(), &m) == chain.end()) {
            r.found = true;
            r.damaged = true;
            r.edited << QStringLiteral("<body> 标签的标记（不在 <body> 标签后面了）");
            r.edits.push_back({m.range, {}});
        }
    if (inChain) {
        r.found = true;
        const Range tag = page.markup.bodyTag;
        if (digestOf(bytes.sliced(tag.begin, tag.size())) != chain.front()->block)
            r.edited << QStringLiteral("<body> 标签");
        std::optional<Edit> edit = rebuildChain(page, chain, id, {}, &r.error);
        if (!edit)
            return r;
        r.edits.push_back(*edit);
    }
    return r;
}

} // namespace

PageInfo inspectPage(const QByteArray &bytes)
{
    PageInfo info;
    const Page page = readPage(bytes);
    if (!page.error.isEmpty()) {
        info.error = page.error;
        return info;
    }
    info.ok = true;
    info.encoding = page.encoding;
    info.declared = page.declared;
    info.lineEnd = page.eol;
    for (const Marker &m : page.markers) {
        auto it =
            std::find_if(info.effects.begin(), info.effects.end(), [&](const PageEffect &e) { return e.id == m.id; });
        if (it == info.effects.end()) {
            info.effects.push_back({m.id, m.text, 0, false, false});
            it = info.effects.end() - 1;
        }
        if (m.type != MarkerType::End)
            ++it->blocks;
    }
    for (PageEffect &e : info.effects) {
        const Removal r = planRemoval(page, e.id);
        e.damaged = r.damaged;
        e.edited = !r.edited.isEmpty();
    }
    return info;
}

Outcome removeEffect(const QByteArray &bytes, const QString &id, bool confirmEdited)
{
    Outcome out;
    const Page page = readPage(bytes);
    if (!page.error.isEmpty()) {
        out.message = page.error;
        return out;
    }
    const Removal r = planRemoval(page, id);
    if (!r.error.isEmpty()) {
        out.message = r.error;
        return out;
    }
    if (!r.found) {
        out.message = QStringLiteral("网页中没有特效 %1").arg(id);
        return out;
    }
    if (!r.edited.isEmpty() && !confirmEdited) {
        out.needsConfirmation = true;
        out.message = QStringLiteral("特效 %1 的%2在插入后被改动过，为免丢掉这些改动，没有去掉它")
                          .arg(id, r.edited.join(QStringLiteral("、")));
        return out;
    }
    out.ok = true;
    out.page = applyEdits(bytes, r.edits);
    out.changed = out.page != bytes;
    out.message = QStringLiteral("已去掉特效 %1").arg(id);
    return out;
}

namespace {

// A step's code as a block of the page: begin marker, the code in the page's encoding and line
// ends, end marker. The line end after it is the caller's.
std::optional<QByteArray> stepBlock(const Page &page, const Effect &effect, const Step &step, int number, int count,
                                    const QByteArray &textDigest, QString *error)
{
    const QByteArray code = withLineEnds(withoutPageParts(step.code, page.markup.hasTitle), page.eol);
    QString why;
    const std::optional<QByteArray> encoded = encodeCode(code, page.encoding, scanMarkup(code).referenceable, &why);
    if (!encoded) {
        *error = QStringLiteral("特效 %1 无法写进这个网页：%2").arg(effect.id, why);
        return std::nullopt;
    }
    const QByteArray content = page.eol + *encoded;
    return beginMarker(effect.id, number, count, step.kind, textDigest, digestOf(content)) + content +
           endMarker(effect.id, number, count);
}

// An update where the blocks are: each block's code replaced where it stands (the author may
// have moved it), the <body> tag's change made again with the new tag. Nothing when the new
// text's steps are not the old ones.
std::optional<std::vector<Edit>> planUpdate(const Page &page, const Effect &effect, const std::vector<Step> &steps,
                                            const QByteArray &textDigest, QString *error)
{
    struct Pair {
        const Marker *begin;
        const Marker *end;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < page.markers.size(); ++i) {
        const Marker &m = page.markers[i];
        if (m.id != effect.id || m.type != MarkerType::Begin)
            continue;
        const Marker *end = nullptr;
        for (size_t j = i + 1; j < page.markers.size() && !end; ++j)
            if (page.markers[j].type == MarkerType::End && page.markers[j].id == effect.id &&
                page.markers[j].step == m.step)
                end = &page.markers[j];
        if (!end)
            return std::nullopt;
        pairs.push_back({&m, end});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) { return a.begin->step < b.begin->step; });
    const std::vector<const Marker *> chain = tagChain(page);
    std::vector<const Marker *> tagMarkers; // oldest first
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->id == effect.id)
            tagMarkers.push_back(*it);
    const auto tagged = std::count_if(page.markers.begin(), page.markers.end(), [&](const Marker &m) {
        return m.id == effect.id && m.type == MarkerType::BodyTag;
    });
    if (size_t(tagged) != tagMarkers.size())
        return std::nullopt;

    const int count = int(steps.size());
    std::vector<Edit> edits;
    std::vector<Marker> replacements;
    size_t pair = 0;
    for (int i = 0; i < count; ++i) {
        const Step &step = steps[size_t(i)];
        if (step.kind == StepKind::BodyTag) {
            Marker m;
            m.type = MarkerType::BodyTag;
            m.id = effect.id;
            m.step = i + 1;
            m.steps = count;
            m.text = textDigest;
            m.add = step.code;
            replacements.push_back(m);
            continue;
        }
        if (pair >= pairs.size() || pairs[pair].begin->kind != step.kind)
            return std::nullopt;
        const std::optional<QByteArray> block = stepBlock(page, effect, step, i + 1, count, textDigest, error);
        if (!block)
            return std::vector<Edit>{};
        edits.push_back({{pairs[pair].begin->range.begin, pairs[pair].end->range.end}, *block});
        ++pair;
    }
    if (pair != pairs.size() || replacements.size() != tagMarkers.size())
        return std::nullopt;
    if (!replacements.empty()) {
        std::optional<Edit> edit = rebuildChain(page, chain, effect.id, replacements, error);
        if (!edit)
            return std::vector<Edit>{};
        edits.push_back(*edit);
    }
    return edits;
}

} // namespace

Outcome insertEffect(const QByteArray &original, const Effect &effect, bool confirmEdited)
{
    Outcome out;
    Page page = readPage(original);
    if (!page.error.isEmpty()) {
        out.message = page.error;
        return out;
    }
    const std::vector<Step> steps = splitSteps(effect.text);
    if (steps.empty()) {
        out.message = QStringLiteral("特效 %1 没有可以插入的代码").arg(effect.id);
        return out;
    }
    const QByteArray textDigest = digestOf(effect.text);
    const QString done = QStringLiteral("已插入特效 %1（%2）：").arg(effect.id, effect.name);
    if (hasEffect(page, effect.id)) {
        const Removal r = planRemoval(page, effect.id);
        if (!r.error.isEmpty()) {
            out.message = r.error;
            return out;
        }
        if (!r.edited.isEmpty() && !confirmEdited) {
            out.needsConfirmation = true;
            out.message = QStringLiteral("网页中已有特效 %1，它的%2在插入后被改动过；为免丢掉这些改动，没有更新它")
                              .arg(effect.id, r.edited.join(QStringLiteral("、")));
            return out;
        }
        QString error;
        if (const std::optional<std::vector<Edit>> inPlace = planUpdate(page, effect, steps, textDigest, &error)) {
            if (!error.isEmpty()) {
                out.message = error;
                return out;
            }
            out.ok = true;
            out.page = applyEdits(original, *inPlace);
            out.changed = out.page != original;
            out.message = QStringLiteral("已更新特效 %1（%2）：原处换成了目录中的版本").arg(effect.id, effect.name);
            return out;
        }
        // The steps are not the old ones: out with the old, in with the new, in the usual places.
        page = readPage(applyEdits(original, r.edits));
        Outcome fresh = insertEffect(page.bytes, effect, false);
        if (fresh.ok) {
            fresh.changed = fresh.page != original;
            fresh.message.replace(done, QStringLiteral("已更新特效 %1（%2）：").arg(effect.id, effect.name));
        }
        return fresh;
    }

    const int count = int(steps.size());
    const QByteArray &bytes = page.bytes;
    const Markup &markup = page.markup;
    const qsizetype headAt = blockPlace(bytes, std::max(markup.headEnd, page.bom), page.bom);
    const Comment *authorMarker = nullptr;
    for (const Comment &c : markup.comments)
        if (c.text.trimmed() == AuthorMarker && c.range.begin >= markup.bodyContent.begin) {
            authorMarker = &c;
            break;
        }
    const qsizetype bodyAt = blockPlace(bytes, authorMarker ? authorMarker->range.begin : markup.bodyEnd, page.bom);

    std::vector<Edit> edits;
    int headBlocks = 0, bodyBlocks = 0;
    QStringList tagNames;
    // The tag as it stands now, and the markers our changes leave after it, newest first.
    const bool hasTag = markup.bodyTag.size() > 0;
    QByteArray tag = hasTag ? bytes.sliced(markup.bodyTag.begin, markup.bodyTag.size()) : QByteArray();
    QByteArray tagMarkers;
    bool tagChanged = false;
    for (int i = 0; i < count; ++i) {
        const Step &step = steps[size_t(i)];
        QString error;
        if (step.kind == StepKind::BodyTag) {
            const std::optional<QByteArray> merged = mergeBodyTag(tag, step.code, page.encoding, &error);
            if (!merged) {
                out.message = QStringLiteral("特效 %1 无法写进这个网页：%2").arg(effect.id, error);
                return out;
            }
            Marker m;
            m.id = effect.id;
            m.step = i + 1;
            m.steps = count;
            m.text = textDigest;
            m.block = digestOf(*merged);
            m.hadTag = !tag.isEmpty();
            m.was = tag;
            m.add = step.code;
            tagMarkers.prepend(tagMarker(m));
            tag = *merged;
            tagChanged = true;
            for (const Attribute &a : bodyTagAttributes(step.code))
                tagNames << QString::fromLatin1(a.name);
            continue;
        }
        const std::optional<QByteArray> block = stepBlock(page, effect, step, i + 1, count, textDigest, &error);
        if (!block) {
            out.message = error;
            return out;
        }
        if (step.kind == StepKind::Head) {
            edits.push_back({{headAt, headAt}, *block + page.eol, 0});
            ++headBlocks;
        } else {
            edits.push_back({{bodyAt, bodyAt}, *block + page.eol, 2});
            ++bodyBlocks;
        }
    }
    if (tagChanged) {
        if (hasTag)
            edits.push_back({markup.bodyTag, tag + tagMarkers, 1});
        else
            edits.push_back({{markup.bodyStart, markup.bodyStart}, tag + tagMarkers, 1});
    }

    out.ok = true;
    out.page = applyEdits(bytes, edits);
    out.changed = out.page != original;
    QStringList where;
    if (headBlocks > 0)
        where << QStringLiteral("</head> 前 %1 段").arg(headBlocks);
    if (bodyBlocks > 0)
        where << QStringLiteral("%1 %2 段").arg(placeName(page, bodyAt, authorMarker != nullptr)).arg(bodyBlocks);
    if (tagChanged)
        where << (hasTag ? QStringLiteral("<body> 标签加上了 %1").arg(tagNames.join(QStringLiteral("、")))
                         : QStringLiteral("新加了 <body> 标签（%1）").arg(tagNames.join(QStringLiteral("、"))));
    out.message = done + where.join(QStringLiteral("，"));
    return out;
}

} // namespace vantrel::page
