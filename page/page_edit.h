#pragma once

// Putting an effect into the author's own HTML file, and taking it out again.
//
// The page is parsed with libgumbo, which reports where each tag stands in the bytes, and is
// changed only by inserting at those places: every byte outside what we insert stays as it
// was, in the page's own encoding and line ends. Each inserted block sits between two marker
// comments that name the effect and carry two digests: of the catalogue's text at the time
// (so a list can say the catalogue has a newer one) and of the block as written (so a block
// the author has edited since is noticed and kept unless the author says otherwise). A
// <body> tag an effect needed changed keeps its previous bytes in the marker that follows it,
// so removing the effect gives the page back byte for byte.
//
// Pure functions over bytes: reading and writing the file is page_file.h's.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vantrel::page {

enum class StepKind {
    Head,      // goes before the head's end
    Body,      // goes before the body's end (or before the author's marker comment)
    BodyStart, // shown right after a <body> tag in the text: goes right after the page's own
               // <body> tag and our markers there (or before the author's marker comment)
    BodyTag,   // a <body ...> tag whose attributes are merged into the page's own
};

// A sample page marks the part of its body that is the effect with these two comments; the
// rest of its body is there for the sample page only.
inline constexpr char EffectBeginMarker[] = "特效开始";
inline constexpr char EffectEndMarker[] = "特效结束";

struct Step {
    StepKind kind;
    QByteArray code; // UTF-8, the text's own line ends
};

// An effect as the catalogue has it.
struct Effect {
    QString id;      // "Combo5-0"
    QString name;    // "雪景特效背景"
    QByteArray text; // UTF-8 as stored (CR LF), or a ready-made page's text decoded to UTF-8
};

// The comment an author may put in the body to say where body code goes; each body block is
// put just before it, so several effects keep the order they were inserted in.
inline constexpr char AuthorMarker[] = "vantrel-effects:here";

// An item's text in steps, without the comments that tell a human where to paste what.
std::vector<Step> splitSteps(const QByteArray &text);

// The first 12 hex digits of the SHA-256 of the bytes: enough to tell texts apart.
QByteArray digestOf(const QByteArray &bytes);

struct PageEffect {
    QString id;
    QByteArray textDigest; // of the catalogue's text when it was inserted
    int blocks = 0;        // marker pairs, with the <body> tag counted as one
    bool edited = false;   // a block or the <body> tag was changed since
    bool damaged = false;  // a begin marker without its end
};

struct Outcome {
    bool ok = false;
    bool changed = false;           // page differs from the input
    bool needsConfirmation = false; // refused only because blocks were edited since
    QByteArray page;                // the new bytes when ok
    QString message;                // one line: what went where, or why nothing was done
};

struct PageInfo {
    bool ok = false;
    QString error;
    QByteArray encoding;   // as this program calls it: "UTF-8", "GBK", "GB18030", "windows-1252" ...
    bool declared = false; // the page names its encoding (BOM or meta)
    QByteArray lineEnd;    // "\r\n", "\n" or "\r"
    std::vector<PageEffect> effects;
};

// What the page holds and how it is written.
PageInfo inspectPage(const QByteArray &page);

// Inserts the effect; an effect the page already holds is replaced with the current text (the
// update). Blocks edited since insertion are kept, and nothing is done, unless confirmEdited.
Outcome insertEffect(const QByteArray &page, const Effect &effect, bool confirmEdited = false);

// Removes every block of the effect and restores the <body> tag it changed.
Outcome removeEffect(const QByteArray &page, const QString &id, bool confirmEdited = false);

} // namespace vantrel::page
