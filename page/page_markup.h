#pragma once

// What libgumbo tells us about a page or a piece of code, as byte offsets. Internal to page/.

#include <QByteArray>

#include <vector>

namespace vantrel::page {

struct Range {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype size() const { return end - begin; }
};

struct Comment {
    Range range;     // "<!--" to "-->"
    QByteArray text; // what lies between them
};

struct Markup {
    qsizetype headEnd = 0;         // where head code goes: </head>, or where the parser ended the head
    bool headEndTag = false;       // the page writes </head>
    bool headStartTag = false;     // the page writes <head>
    Range headContent;             // after <head> (or the start) up to headEnd
    Range bodyTag;                 // the page's own <body ...>; empty when the parser implied it
    qsizetype bodyStart = 0;       // where an implied body begins
    qsizetype bodyEnd = 0;         // </body>, else </html>, else the end
    bool bodyEndTag = false;       // the page writes </body>
    Range bodyContent;             // after the <body> tag (or its implied start) up to bodyEnd
    std::vector<Comment> comments; // real comments only, in order
    QByteArray charset;            // from the first <meta charset> or http-equiv Content-Type
    bool hasTitle = false;
    std::vector<Range> charsetMetas;  // <meta> tags that declare a charset
    std::vector<Range> titles;        // <title>...</title>
    std::vector<Range> documentMetas; // <meta name="generator"> and "viewport": they speak for a whole page
    // Where a character reference means the character: text outside script and style, and
    // attribute values. Everywhere else a reference would be read as its letters.
    std::vector<Range> referenceable;
};

// Parses bytes[from, end). Offsets are into bytes. The structural tags are all ASCII, so a page
// in GBK or GB18030 parses as it would decoded: a byte that is not UTF-8 is never taken for '<'.
Markup scanMarkup(const QByteArray &bytes, qsizetype from = 0);

struct Attribute {
    QByteArray name;     // lower case
    Range whole;         // name through value
    Range nameRange;     // the name as written
    Range value;         // the value as written, quotes included; empty when there is none
    QByteArray rawValue; // the value as written, without quotes, references not decoded
    char quote = 0;      // '"', '\'' or 0
};

// The attributes of a <body ...> tag given alone.
std::vector<Attribute> bodyTagAttributes(const QByteArray &tag);

} // namespace vantrel::page
