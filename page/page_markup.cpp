/*
 * Parses the page with libgumbo and records where things stand in its bytes: head and body bounds
 * and contents, a written <body> tag, charset and page-wide <meta> tags, titles, comments, and the
 * ranges where a character reference is read as a character (attribute values, and text outside
 * raw-text elements). Parse runs libgumbo with an Arena as its allocator, so the whole tree is
 * freed together with the Parse object. scanMarkup sets the head and body bounds first, then
 * visits every node with an explicit stack; libgumbo's offsets are shifted by where parsing began,
 * so every range indexes the caller's bytes. bodyTagAttributes parses a lone body tag and reports
 * each attribute's positions within that tag.
 */
#include "page/page_markup.h"

#include <gumbo.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace vantrel::page {

namespace {

// libgumbo asks for one small block per node, string and vector and frees each again at the
// end; on a large page that is a good part of its time. An arena hands the blocks out in order
// and lets them all go at once.
class Arena {
public:
    // Static trampolines with the signature libgumbo expects; the userdata pointer is the Arena.
    static void *allocate(void *self, size_t size) { return static_cast<Arena *>(self)->take(size); }
    static void release(void *, void *) {}

private:
    void *take(size_t size)
    {
        // Rounds up to a multiple of 16, e.g. 20 becomes 32 and 16 stays 16, so every block starts
        // 16-aligned within its chunk.
        size = (size + 15) & ~size_t(15);
        // A request that does not fit opens a new chunk; whatever was left in the old chunk is
        // never used.
        if (m_chunks.empty() || m_used + size > m_chunkSize) {
            // The chunk is at least 256 KiB, or exactly the request when that is larger, so one
            // big allocation still gets a single block.
            m_chunkSize = std::max<size_t>(size, 256 * 1024);
            // An array of max_align_t keeps the chunk's start aligned; the extra element covers
            // the division rounding down.
            m_chunks.push_back(std::make_unique<std::max_align_t[]>(m_chunkSize / sizeof(std::max_align_t) + 1));
            m_used = 0;
        }
        void *block = reinterpret_cast<char *>(m_chunks.back().get()) + m_used;
        m_used += size;
        return block;
    }

    std::vector<std::unique_ptr<std::max_align_t[]>> m_chunks;
    size_t m_chunkSize = 0;
    size_t m_used = 0;
};

// Owns one parse: the output tree lives in m_arena's chunks and stays valid as long as this object
// does.
struct Parse {
    explicit Parse(const char *data, qsizetype size)
    {
        // The errors are of no use to us, and recording them costs time on a large page.
        m_options.max_errors = 0;
        // The options carry this object's own arena address, which is why copying is deleted: a
        // copy's options would point at the other object's arena.
        m_options.allocator = &Arena::allocate;
        m_options.deallocator = &Arena::release;
        m_options.userdata = &m_arena;
        // Only size bytes from data are parsed, and libgumbo's offsets are relative to data.
        m_output = gumbo_parse_with_options(&m_options, data, static_cast<size_t>(size));
    }
    // The arena's going frees the tree; gumbo_destroy_output would only walk it.
    Parse(const Parse &) = delete;
    Parse &operator=(const Parse &) = delete;

    Arena m_arena;
    GumboOptions m_options = kGumboDefaultOptions;
    GumboOutput *m_output = nullptr;
};

// Returns the first direct child element with this tag, or null; any later child with the same tag
// is not looked at.
const GumboNode *childElement(const GumboNode *parent, GumboTag tag)
{
    const GumboVector &children = parent->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == tag)
            return child;
    }
    return nullptr;
}

// True only when the page's bytes hold the start tag: libgumbo gives it original text and did not
// insert the element itself.
bool explicitStartTag(const GumboNode *node)
{
    return node->v.element.original_tag.length > 0 && !(node->parse_flags & GUMBO_INSERTION_BY_PARSER);
}

const GumboAttribute *attribute(const GumboElement &element, const char *name)
{
    return gumbo_get_attribute(&element.attributes, name);
}

// The charset a <meta> declares, or nothing.
QByteArray metaCharset(const GumboElement &element)
{
    if (const GumboAttribute *charset = attribute(element, "charset"))
        return QByteArray(charset->value).trimmed();
    const GumboAttribute *equiv = attribute(element, "http-equiv");
    const GumboAttribute *content = attribute(element, "content");
    if (!equiv || !content || QByteArray(equiv->value).trimmed().toLower() != "content-type")
        return {};
    const QByteArray value = QByteArray(content->value);
    // Searched in a lowercased copy of the same length, so at also indexes value, and the returned
    // label keeps its case.
    const qsizetype at = value.toLower().indexOf("charset");
    if (at < 0)
        return {};
    // Skips the seven letters of "charset"; e.g. content="text/html; charset = gb2312" skips the
    // spaces around '=' and yields gb2312, stopping at ';', a space or a quote.
    qsizetype i = at + 7;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    if (i >= value.size() || value[i] != '=')
        return {};
    ++i;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    qsizetype end = i;
    while (end < value.size() && value[end] != ';' && value[end] != ' ' && value[end] != '"' && value[end] != '\'')
        ++end;
    return value.mid(i, end - i);
}

// Text inside these elements is taken literally, so a character reference written there would not
// become the character.
bool rawTextParent(const GumboNode *node)
{
    const GumboNode *parent = node->parent;
    if (!parent || parent->type != GUMBO_NODE_ELEMENT)
        return false;
    switch (parent->v.element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

// Where libgumbo's positions fall in the page's bytes: it parsed them from `from` on.
struct GumboOffsets {
    const char *base = nullptr;
    qsizetype from = 0;
    // at takes a libgumbo offset relative to where parsing began, e.g. from 3 and offset 10 give
    // 13; of turns a pointer into the page's buffer into an index of it.
    qsizetype at(const GumboSourcePosition &p) const { return from + static_cast<qsizetype>(p.offset); }
    qsizetype of(const char *p) const { return static_cast<qsizetype>(p - base); }
};

void scanHead(Markup &markup, const GumboNode *head, const GumboOffsets &offsets)
{
    const GumboElement &e = head->v.element;
    markup.headStartTag = explicitStartTag(head);
    markup.headEndTag = e.original_end_tag.length > 0;
    markup.headEnd = offsets.at(e.end_pos);
    // The content begins right after an explicit <head ...> tag, or where parsing began when that
    // tag was not written.
    markup.headContent = {markup.headStartTag ? offsets.at(e.start_pos) + qsizetype(e.original_tag.length)
                                              : offsets.from,
                          markup.headEnd};
}

// The body, or where it would be (htmlEnd: </html>, else the end) when the parser made none.
void scanBody(Markup &markup, const GumboNode *body, qsizetype htmlEnd, const GumboOffsets &offsets)
{
    if (!body) {
        // With no body element, start, end and content all collapse to htmlEnd, leaving an empty
        // content range there.
        markup.bodyStart = markup.bodyEnd = htmlEnd;
        markup.bodyContent = {htmlEnd, htmlEnd};
        return;
    }
    const GumboElement &e = body->v.element;
    if (explicitStartTag(body))
        markup.bodyTag = {offsets.at(e.start_pos), offsets.at(e.start_pos) + qsizetype(e.original_tag.length)};
    markup.bodyStart = offsets.at(e.start_pos);
    markup.bodyEndTag = e.original_end_tag.length > 0;
    // Without a written </body>, the body is taken to end where the html does.
    markup.bodyEnd = markup.bodyEndTag ? offsets.at(e.end_pos) : htmlEnd;
    markup.bodyContent = {markup.bodyTag.size() > 0 ? markup.bodyTag.end : markup.bodyStart, markup.bodyEnd};
}

// A tag the page writes itself: a <meta> that declares a charset or speaks for the whole page,
// a <title>.
void scanHtmlTag(Markup &markup, const GumboElement &e, const GumboOffsets &offsets)
{
    if (e.tag == GUMBO_TAG_META) {
        const Range tag{offsets.at(e.start_pos), offsets.at(e.start_pos) + qsizetype(e.original_tag.length)};
        const QByteArray charset = metaCharset(e);
        if (!charset.isEmpty()) {
            // The first charset meta in visiting order sets markup.charset; every charset meta is
            // still listed.
            if (markup.charset.isEmpty())
                markup.charset = charset;
            markup.charsetMetas.push_back(tag);
        }
        const GumboAttribute *name = attribute(e, "name");
        const QByteArray which = name ? QByteArray(name->value).trimmed().toLower() : QByteArray();
        // Only name values of generator or viewport, compared trimmed and case-insensitively,
        // count as speaking for the whole page.
        if (which == "generator" || which == "viewport")
            markup.documentMetas.push_back(tag);
    } else if (e.tag == GUMBO_TAG_TITLE) {
        markup.hasTitle = true;
        // The title range includes </title> when that was written, and otherwise ends at the
        // element's end position.
        const qsizetype end = e.original_end_tag.length > 0
                                  ? offsets.at(e.end_pos) + qsizetype(e.original_end_tag.length)
                                  : offsets.at(e.end_pos);
        markup.titles.push_back({offsets.at(e.start_pos), end});
    }
}

void scanElement(Markup &markup, const GumboNode *node, const GumboOffsets &offsets)
{
    const GumboElement &e = node->v.element;
    if (e.tag_namespace == GUMBO_NAMESPACE_HTML && explicitStartTag(node))
        scanHtmlTag(markup, e, offsets);
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(e.attributes.data[i]);
        // An attribute value written in the page is referenceable; the range is its original text,
        // quotes included.
        if (a->original_value.length > 0)
            markup.referenceable.push_back({offsets.of(a->original_value.data),
                                            offsets.of(a->original_value.data) + qsizetype(a->original_value.length)});
    }
}

void pushChildren(std::vector<const GumboNode *> &pending, const GumboVector &children)
{
    // Children are pushed last to first, so popping takes the first child first and nodes are
    // visited in document order.
    for (unsigned i = children.length; i-- > 0;)
        pending.push_back(static_cast<const GumboNode *>(children.data[i]));
}

// One node of the tree; its children go on pending, first child last.
void scanNode(Markup &markup, const GumboNode *node, const GumboOffsets &offsets,
              std::vector<const GumboNode *> &pending)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        pushChildren(pending, node->v.document.children);
        break;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        scanElement(markup, node, offsets);
        pushChildren(pending, node->v.element.children);
        break;
    case GUMBO_NODE_COMMENT: {
        const GumboText &t = node->v.text;
        const qsizetype begin = offsets.of(t.original_text.data);
        // Kept with its whole original range and libgumbo's text of the comment.
        markup.comments.push_back({{begin, begin + qsizetype(t.original_text.length)}, QByteArray(t.text)});
        break;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        // Only text outside raw-text elements that has original text becomes a referenceable
        // range.
        if (!rawTextParent(node) && node->v.text.original_text.length > 0) {
            const qsizetype begin = offsets.of(node->v.text.original_text.data);
            markup.referenceable.push_back({begin, begin + qsizetype(node->v.text.original_text.length)});
        }
        break;
    }
}

} // namespace

Markup scanMarkup(const QByteArray &bytes, qsizetype from)
{
    Markup markup;
    const char *base = bytes.constData();
    const qsizetype size = bytes.size();
    // Bytes before from are not parsed; offsets shifts libgumbo's positions back onto the full
    // buffer.
    Parse parse(base + from, size - from);
    const GumboOffsets offsets{base, from};

    const GumboNode *html = parse.m_output->root;
    if (const GumboNode *head = childElement(html, GUMBO_TAG_HEAD))
        scanHead(markup, head, offsets);
    // htmlEnd is libgumbo's end position of the html element when </html> was written, and
    // otherwise the end of the bytes.
    qsizetype htmlEnd = size;
    if (html->v.element.original_end_tag.length > 0)
        htmlEnd = offsets.at(html->v.element.end_pos);
    scanBody(markup, childElement(html, GUMBO_TAG_BODY), htmlEnd, offsets);

    // Every node, without recursion: a page may nest deeper than a stack would like.
    std::vector<const GumboNode *> pending{parse.m_output->document};
    while (!pending.empty()) {
        const GumboNode *node = pending.back();
        pending.pop_back();
        scanNode(markup, node, offsets, pending);
    }
    return markup;
}

std::vector<Attribute> bodyTagAttributes(const QByteArray &tag)
{
    std::vector<Attribute> result;
    const char *base = tag.constData();
    // The tag is parsed on its own, so every range below is an offset into tag.
    Parse parse(base, tag.size());
    const GumboNode *body = childElement(parse.m_output->root, GUMBO_TAG_BODY);
    if (!body)
        return result;
    const GumboVector &attributes = body->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto *a = static_cast<const GumboAttribute *>(attributes.data[i]);
        // Attributes merged in from a later <body> tag point elsewhere; there are none here.
        if (a->original_name.data < base || a->original_name.data > base + tag.size())
            continue;
        Attribute attr;
        attr.name = QByteArray(a->name);
        const qsizetype nameBegin = a->original_name.data - base;
        // whole covers the name plus the value when there is one; nameRange covers the name alone.
        attr.whole = {nameBegin, nameBegin + qsizetype(a->original_name.length)};
        attr.nameRange = attr.whole;
        if (a->original_value.length > 0) {
            const qsizetype valueBegin = a->original_value.data - base;
            attr.value = {valueBegin, valueBegin + qsizetype(a->original_value.length)};
            attr.whole.end = attr.value.end;
            QByteArray raw(a->original_value.data, qsizetype(a->original_value.length));
            // A quoted value loses its quotes in rawValue: "a b" in double quotes gives a b with
            // quote set to '"', and an unclosed 'ab gives ab.
            if (!raw.isEmpty() && (raw.front() == '"' || raw.front() == '\'')) {
                attr.quote = raw.front();
                raw = raw.mid(1, raw.size() >= 2 && raw.back() == attr.quote ? raw.size() - 2 : raw.size() - 1);
            }
            attr.rawValue = raw;
        }
        result.push_back(attr);
    }
    return result;
}

} // namespace vantrel::page
