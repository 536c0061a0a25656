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
// a title. A sample page's generator and viewport lines speak for that page, not the author's,
// and its note on what to copy by hand is done with once we copy.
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
    for (const Range &r : m.documentMetas)
        drop(r);
    for (const Comment &c : m.comments)
        if (c.text.contains(EffectBeginMarker))
            drop(c.range);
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

const Attribute *findAttribute(const std::vector<Attribute> &attributes, const QByteArray &name)
{
    for (const Attribute &a : attributes)
        if (a.name == name)
            return &a;
    return nullptr;
}

// A value joined to what the page's attribute holds, as a handler or a style declaration is:
// a ';' between them when the page's does not end with one.
QByteArray joinedStatements(const Attribute &mine, const QByteArray &value)
{
    return mine.rawValue + (mine.rawValue.trimmed().endsWith(';') ? "" : ";") + value;
}

// The page's attribute written again with a new value, in its own spelling and quotes.
Edit rewrittenAttribute(const QByteArray &tag, const Attribute &mine, const QByteArray &value)
{
    const QByteArray name = tag.sliced(mine.nameRange.begin, mine.nameRange.size());
    return {mine.whole, name + '=' + quoted(value, mine.quote ? mine.quote : '"')};
}

std::optional<QByteArray> encodedValue(const QByteArray &utf8, const QByteArray &encoding, QString *error)
{
    return encodeCode(utf8, encoding, {Range{0, utf8.size()}}, error);
}

// What merging a step's tag into the page's comes to: edits of the page's attributes, the
// attributes it lacks, and the declarations that go into style.
struct TagMerge {
    std::vector<Edit> edits;
    QByteArray appended;
    QByteArray style;
};

void addStyle(TagMerge &merge, const QByteArray &declaration)
{
    if (!merge.style.isEmpty() && !merge.style.trimmed().endsWith(';'))
        merge.style += ';';
    merge.style += declaration;
}

bool mergeAttribute(TagMerge &merge, const QByteArray &tag, const std::vector<Attribute> &own, const Attribute &a,
                    const QByteArray &encoding, QString *error)
{
    QByteArray value = a.rawValue;
    value.replace('"', "&quot;").replace('\'', "&#39;");
    if (a.name == "bgcolor")
        addStyle(merge, "background-color:" + value);
    else if (a.name == "text")
        addStyle(merge, "color:" + value);
    else if (a.name == "background")
        addStyle(merge, "background-image:url(" + value + ')');
    if (a.name == "style") {
        addStyle(merge, value);
        return true;
    }
    const std::optional<QByteArray> v = encodedValue(value, encoding, error);
    if (!v)
        return false;
    const Attribute *mine = findAttribute(own, a.name);
    if (!mine) {
        merge.appended += ' ' + a.name + "=\"" + *v + '"';
        return true;
    }
    QByteArray joined = *v;
    if (a.name == "class" && !mine->rawValue.trimmed().isEmpty())
        joined = mine->rawValue + ' ' + *v;
    else if (isHandler(a.name) && !mine->rawValue.trimmed().isEmpty())
        joined = joinedStatements(*mine, *v);
    merge.edits.push_back(rewrittenAttribute(tag, *mine, joined));
    return true;
}

bool mergeStyle(TagMerge &merge, const QByteArray &tag, const std::vector<Attribute> &own, const QByteArray &encoding,
                QString *error)
{
    if (merge.style.isEmpty())
        return true;
    const std::optional<QByteArray> v = encodedValue(merge.style, encoding, error);
    if (!v)
        return false;
    if (const Attribute *mine = findAttribute(own, "style"); mine && !mine->rawValue.trimmed().isEmpty())
        merge.edits.push_back(rewrittenAttribute(tag, *mine, joinedStatements(*mine, *v)));
    else if (mine)
        merge.edits.push_back({mine->whole, "style=\"" + *v + '"'});
    else
        merge.appended += " style=\"" + *v + '"';
    return true;
}

// Where new attributes go in a tag: before its '>' or "/>" and the blanks before that.
qsizetype attributesEnd(const QByteArray &tag)
{
    qsizetype close = tag.size() - 1; // the '>'
    if (close > 0 && tag[close - 1] == '/')
        --close;
    while (close > 0 &&
           (tag[close - 1] == ' ' || tag[close - 1] == '\t' || tag[close - 1] == '\r' || tag[close - 1] == '\n'))
        --close;
    return close;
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
    TagMerge merge;
    for (const Attribute &a : bodyTagAttributes(addUtf8))
        if (!mergeAttribute(merge, tag, own, a, encoding, error))
            return std::nullopt;
    if (!mergeStyle(merge, tag, own, encoding, error))
        return std::nullopt;
    if (!merge.appended.isEmpty()) {
        const qsizetype close = attributesEnd(tag);
        merge.edits.push_back({{close, close}, merge.appended});
    }
    return applyEdits(tag, merge.edits);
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

// One of the effect's blocks: its begin marker and the end marker of the same step.
struct BlockPair {
    const Marker *begin;
    const Marker *end;
};

// The effect's blocks in step order; nothing when a block has lost its end marker.
std::optional<std::vector<BlockPair>> blockPairs(const Page &page, const QString &id)
{
    std::vector<BlockPair> pairs;
    for (size_t i = 0; i < page.markers.size(); ++i) {
        const Marker &m = page.markers[i];
        if (m.id != id || m.type != MarkerType::Begin)
            continue;
        const Marker *end = nullptr;
        for (size_t j = i + 1; j < page.markers.size() && !end; ++j)
            if (page.markers[j].type == MarkerType::End && page.markers[j].id == id && page.markers[j].step == m.step)
                end = &page.markers[j];
        if (!end)
            return std::nullopt;
        pairs.push_back({&m, end});
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const BlockPair &a, const BlockPair &b) { return a.begin->step < b.begin->step; });
    return pairs;
}

// How many of the chain's markers are the effect's; nothing when one of its <body> tag markers
// has left the chain.
std::optional<size_t> chainedTagSteps(const Page &page, const std::vector<const Marker *> &chain, const QString &id)
{
    const auto chained = std::count_if(chain.begin(), chain.end(), [&](const Marker *m) { return m->id == id; });
    const auto tagged = std::count_if(page.markers.begin(), page.markers.end(),
                                      [&](const Marker &m) { return m.id == id && m.type == MarkerType::BodyTag; });
    if (tagged != chained)
        return std::nullopt;
    return size_t(chained);
}

// The marker of a <body> tag step as the catalogue's text has it now.
Marker tagStepMarker(const Effect &effect, const Step &step, int number, int count, const QByteArray &textDigest)
{
    Marker m;
    m.type = MarkerType::BodyTag;
    m.id = effect.id;
    m.step = number;
    m.steps = count;
    m.text = textDigest;
    m.add = step.code;
    return m;
}

// An update where the blocks are: each block's code replaced where it stands (the author may
// have moved it), the <body> tag's change made again with the new tag. Nothing when the new
// text's steps are not the old ones.
std::optional<std::vector<Edit>> planUpdate(const Page &page, const Effect &effect, const std::vector<Step> &steps,
                                            const QByteArray &textDigest, QString *error)
{
    const std::optional<std::vector<BlockPair>> pairs = blockPairs(page, effect.id);
    const std::vector<const Marker *> chain = tagChain(page);
    const std::optional<size_t> tagSteps = chainedTagSteps(page, chain, effect.id);
    if (!pairs || !tagSteps)
        return std::nullopt;

    const int count = int(steps.size());
    std::vector<Edit> edits;
    std::vector<Marker> replacements;
    size_t pair = 0;
    for (int i = 0; i < count; ++i) {
        const Step &step = steps[size_t(i)];
        if (step.kind == StepKind::BodyTag) {
            replacements.push_back(tagStepMarker(effect, step, i + 1, count, textDigest));
            continue;
        }
        // A block's marker says head or body; body blocks at the top are body blocks too.
        if (pair >= pairs->size() || ((*pairs)[pair].begin->kind == StepKind::Head) != (step.kind == StepKind::Head))
            return std::nullopt;
        const std::optional<QByteArray> block = stepBlock(page, effect, step, i + 1, count, textDigest, error);
        if (!block)
            return std::vector<Edit>{};
        edits.push_back({{(*pairs)[pair].begin->range.begin, (*pairs)[pair].end->range.end}, *block});
        ++pair;
    }
    if (pair != pairs->size() || replacements.size() != *tagSteps)
        return std::nullopt;
    if (!replacements.empty()) {
        std::optional<Edit> edit = rebuildChain(page, chain, effect.id, replacements, error);
        if (!edit)
            return std::vector<Edit>{};
        edits.push_back(*edit);
    }
    return edits;
}

// An effect the page has already, brought up to the catalogue's text: in place when its steps
// are the old ones, else taken out and inserted again in the usual places.
Outcome updateEffect(const Page &page, const Effect &effect, const std::vector<Step> &steps,
                     const QByteArray &textDigest, const QString &done, bool confirmEdited)
{
    Outcome out;
    const QByteArray &original = page.bytes;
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
    Outcome fresh = insertEffect(applyEdits(original, r.edits), effect, false);
    if (fresh.ok) {
        fresh.changed = fresh.page != original;
        fresh.message.replace(done, QStringLiteral("已更新特效 %1（%2）：").arg(effect.id, effect.name));
    }
    return fresh;
}

// Where new blocks go: head code before </head>, body code before the author's marker when
// the body has one, else before </body>; code the text shows right after its <body> tag right
// after the page's tag and our markers there, on a line of its own (or before the author's marker).
struct Places {
    qsizetype headAt = 0;
    qsizetype bodyAt = 0;
    qsizetype bodyStartAt = 0;
    bool authorMarker = false;
};

Places blockPlaces(const Page &page)
{
    const QByteArray &bytes = page.bytes;
    const Markup &markup = page.markup;
    const Comment *authorMarker = nullptr;
    for (const Comment &c : markup.comments)
        if (c.text.trimmed() == AuthorMarker && c.range.begin >= markup.bodyContent.begin) {
            authorMarker = &c;
            break;
        }
    Places places;
    places.headAt = blockPlace(bytes, std::max(markup.headEnd, page.bom), page.bom);
    places.bodyAt = blockPlace(bytes, authorMarker ? authorMarker->range.begin : markup.bodyEnd, page.bom);
    places.authorMarker = authorMarker != nullptr;
    if (authorMarker) {
        places.bodyStartAt = places.bodyAt;
    } else if (markup.bodyTag.size() > 0) {
        const std::vector<const Marker *> chain = tagChain(page);
        qsizetype at = chain.empty() ? markup.bodyTag.end : chain.back()->range.end;
        if (bytes.sliced(at).startsWith(page.eol))
            at += page.eol.size();
        places.bodyStartAt = at;
    } else {
        places.bodyStartAt = markup.bodyStart;
    }
    return places;
}

// The <body> tag as the steps so far leave it, and the markers our changes leave after it,
// newest first.
struct TagChange {
    bool hadTag = false;
    QByteArray tag;
    QByteArray markers;
    bool changed = false;
    QStringList names; // the attributes added, for the message
};

bool addTagStep(TagChange &change, const Page &page, const Effect &effect, const Step &step, int number, int count,
                const QByteArray &textDigest, QString *error)
{
    QString why;
    const std::optional<QByteArray> merged = mergeBodyTag(change.tag, step.code, page.encoding, &why);
    if (!merged) {
        *error = QStringLiteral("特效 %1 无法写进这个网页：%2").arg(effect.id, why);
        return false;
    }
    Marker m;
    m.id = effect.id;
    m.step = number;
    m.steps = count;
    m.text = textDigest;
    m.block = digestOf(*merged);
    m.hadTag = !change.tag.isEmpty();
    m.was = change.tag;
    m.add = step.code;
    change.markers.prepend(tagMarker(m));
    change.tag = *merged;
    change.changed = true;
    for (const Attribute &a : bodyTagAttributes(step.code))
        change.names << QString::fromLatin1(a.name);
    return true;
}

// A fresh insertion's edits, and what its message says of them.
struct Insertion {
    std::vector<Edit> edits;
    int headBlocks = 0;
    int bodyBlocks = 0;
    int bodyStartBlocks = 0;
    TagChange tag;
    QString error; // why it cannot be made
};

Insertion planInsertion(const Page &page, const Effect &effect, const std::vector<Step> &steps,
                        const QByteArray &textDigest, const Places &places)
{
    Insertion in;
    const Markup &markup = page.markup;
    in.tag.hadTag = markup.bodyTag.size() > 0;
    in.tag.tag = in.tag.hadTag ? page.bytes.sliced(markup.bodyTag.begin, markup.bodyTag.size()) : QByteArray();
    const int count = int(steps.size());
    for (int i = 0; i < count; ++i) {
        const Step &step = steps[size_t(i)];
        QString error;
        if (step.kind == StepKind::BodyTag) {
            if (!addTagStep(in.tag, page, effect, step, i + 1, count, textDigest, &error)) {
                in.error = error;
                return in;
            }
            continue;
        }
        const std::optional<QByteArray> block = stepBlock(page, effect, step, i + 1, count, textDigest, &error);
        if (!block) {
            in.error = error;
            return in;
        }
        if (step.kind == StepKind::Head) {
            in.edits.push_back({{places.headAt, places.headAt}, *block + page.eol, 0});
            ++in.headBlocks;
        } else if (step.kind == StepKind::BodyStart && !places.authorMarker) {
            // After the tag's edit at the same place, when the page had no tag to change.
            in.edits.push_back({{places.bodyStartAt, places.bodyStartAt}, *block + page.eol, 2});
            ++in.bodyStartBlocks;
        } else {
            in.edits.push_back({{places.bodyAt, places.bodyAt}, *block + page.eol, 2});
            ++in.bodyBlocks;
        }
    }
    if (in.tag.changed) {
        const Range at = in.tag.hadTag ? markup.bodyTag : Range{markup.bodyStart, markup.bodyStart};
        in.edits.push_back({at, in.tag.tag + in.tag.markers, 1});
    }
    return in;
}

// Where the message says the insertion went.
QString insertionPlaces(const Page &page, const Places &places, const Insertion &in)
{
    QStringList where;
    if (in.headBlocks > 0)
        where << QStringLiteral("</head> 前 %1 段").arg(in.headBlocks);
    if (in.bodyStartBlocks > 0)
        where << QStringLiteral("<body> 开头 %1 段").arg(in.bodyStartBlocks);
    if (in.bodyBlocks > 0)
        where << QStringLiteral("%1 %2 段").arg(placeName(page, places.bodyAt, places.authorMarker)).arg(in.bodyBlocks);
    const QString names = in.tag.names.join(QStringLiteral("、"));
    if (in.tag.changed)
        where << (in.tag.hadTag ? QStringLiteral("<body> 标签加上了 %1").arg(names)
                                : QStringLiteral("新加了 <body> 标签（%1）").arg(names));
    return where.join(QStringLiteral("，"));
}

} // namespace

Outcome insertEffect(const QByteArray &original, const Effect &effect, bool confirmEdited)
{
    Outcome out;
    const Page page = readPage(original);
    if (!page.error.isEmpty()) {
        out.message = page.error;
        return out;
    }
    std::vector<Step> steps = splitSteps(effect.text);
    // A sample page's head may hold nothing but what this page has already, and a note.
    std::erase_if(steps, [&](const Step &step) {
        return step.kind != StepKind::BodyTag && onlyNotes(withoutPageParts(step.code, page.markup.hasTitle));
    });
    if (steps.empty()) {
        out.message = QStringLiteral("特效 %1 没有可以插入的代码").arg(effect.id);
        return out;
    }
    const QByteArray textDigest = digestOf(effect.text);
    const QString done = QStringLiteral("已插入特效 %1（%2）：").arg(effect.id, effect.name);
    if (hasEffect(page, effect.id))
        return updateEffect(page, effect, steps, textDigest, done, confirmEdited);

    const Places places = blockPlaces(page);
    const Insertion in = planInsertion(page, effect, steps, textDigest, places);
    if (!in.error.isEmpty()) {
        out.message = in.error;
        return out;
    }
    out.ok = true;
    out.page = applyEdits(page.bytes, in.edits);
    out.changed = out.page != original;
    out.message = done + insertionPlaces(page, places, in);
    return out;
}

} // namespace vantrel::page
