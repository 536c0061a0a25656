#include "page/page_edit.h"
#include "page/page_markup.h"

#include <QCryptographicHash>

#include <optional>

namespace vantrel::page {

namespace {

bool blank(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f')
            return false;
    return true;
}

// The code without the empty lines around it, its last line ended.
QByteArray trimmedLines(const QByteArray &code)
{
    qsizetype begin = 0;
    for (;;) {
        const qsizetype eol = code.indexOf('\n', begin);
        if (eol < 0 || !blank(QByteArrayView(code).sliced(begin, eol - begin)))
            break;
        begin = eol + 1;
    }
    qsizetype end = code.size();
    while (end > begin) {
        const qsizetype lineStart = code.lastIndexOf('\n', end - 2) + 1; // the last line's start
        if (!blank(QByteArrayView(code).sliced(lineStart, end - lineStart)))
            break;
        end = lineStart;
    }
    QByteArray result = code.sliced(begin, end - begin);
    if (!result.isEmpty() && !result.endsWith('\n'))
        result += "\r\n";
    return result;
}

StepKind kindOfComment(const QByteArray &comment)
{
    const QByteArray lower = comment.toLower();
    if (lower.contains("<head></head>"))
        return StepKind::Head;
    if (lower.contains("<body></body>"))
        return StepKind::Body;
    if (lower.contains("<body>"))
        return StepKind::BodyTag;
    return StepKind::Body;
}

// A note saying the line above it is for the sample page only ("上面一行是示例……粘贴时删掉").
bool isSampleNote(QByteArrayView line)
{
    const QByteArray t = line.trimmed().toByteArray();
    if (!t.startsWith("<!--"))
        return false;
    const qsizetype above = t.indexOf("上面一行");
    const qsizetype pasting = t.indexOf("粘贴时", above);
    return above >= 0 && pasting >= 0 && t.indexOf("删", pasting) >= 0;
}

// The code without the sample lines its notes point at, nor those notes: someone pasting by
// hand leaves them out, as the note asks, and so does the insert.
QByteArray withoutSampleLines(const QByteArray &code)
{
    QByteArray kept;
    qsizetype lastLine = -1; // where the last line kept that is not blank starts, in kept
    qsizetype lineStart = 0;
    while (lineStart < code.size()) {
        const qsizetype eol = code.indexOf('\n', lineStart);
        const qsizetype next = eol < 0 ? code.size() : eol + 1;
        const QByteArrayView line = QByteArrayView(code).sliced(lineStart, next - lineStart);
        if (isSampleNote(line)) {
            if (lastLine >= 0)
                kept.truncate(lastLine);
            lastLine = -1;
        } else {
            if (!blank(line))
                lastLine = kept.size();
            kept += line;
        }
        lineStart = next;
    }
    return kept;
}

void addStep(std::vector<Step> &steps, StepKind kind, const QByteArray &code)
{
    if (kind == StepKind::BodyTag) {
        const Markup markup = scanMarkup(code);
        if (markup.bodyTag.size() == 0) {
            addStep(steps, StepKind::Body, code);
            return;
        }
        const QByteArray tag = code.sliced(markup.bodyTag.begin, markup.bodyTag.size());
        // A bare <body> asks nothing of the page's own tag.
        if (!bodyTagAttributes(tag).empty())
            steps.push_back({StepKind::BodyTag, tag});
        // Whatever shares the step with the tag is still code for the page; what the text puts
        // right after the tag goes right after the page's tag.
        const QByteArray before = code.first(markup.bodyTag.begin);
        const QByteArray after = code.sliced(markup.bodyTag.end);
        if (!blank(before))
            addStep(steps, StepKind::Body, before);
        if (!blank(after))
            addStep(steps, StepKind::BodyStart, after);
        return;
    }
    const QByteArray trimmed = trimmedLines(withoutSampleLines(code));
    if (!onlyNotes(trimmed))
        steps.push_back({kind, trimmed});
}

// The offset just past the line end that follows at, or the text's end.
qsizetype pastLineEnd(const QByteArray &text, qsizetype at)
{
    const qsizetype eol = text.indexOf('\n', at);
    return eol < 0 ? text.size() : eol + 1;
}

bool isStepComment(QByteArrayView line)
{
    const QByteArray t = line.trimmed().toByteArray();
    return t.startsWith("<!--第") && t.endsWith("-->") && t.contains("步") && t.indexOf("-->") == t.size() - 3;
}

std::vector<Step> splitStepped(const QByteArray &text)
{
    std::vector<Step> steps;
    qsizetype codeStart = -1;
    QByteArray comment;
    qsizetype lineStart = pastLineEnd(text, 0); // past the step header
    while (lineStart < text.size()) {
        const qsizetype next = pastLineEnd(text, lineStart);
        const QByteArrayView line = QByteArrayView(text).sliced(lineStart, next - lineStart);
        if (isStepComment(line)) {
            if (codeStart >= 0)
                addStep(steps, kindOfComment(comment), text.sliced(codeStart, lineStart - codeStart));
            comment = line.trimmed().toByteArray();
            codeStart = next;
        }
        lineStart = next;
    }
    if (codeStart >= 0)
        addStep(steps, kindOfComment(comment), text.sliced(codeStart));
    return steps;
}

// The part of a sample page's body that is the effect: between the comments that mark it, when
// the page marks it. The rest (a title line, boxes listing the code, a sample article) is there
// for the sample page only, and so is its body tag.
std::optional<Range> markedPart(const Markup &m)
{
    const Comment *begin = nullptr;
    for (const Comment &c : m.comments) {
        if (c.range.begin < m.bodyContent.begin || c.range.end > m.bodyContent.end)
            continue;
        const QByteArray word = c.text.trimmed();
        if (!begin && word == EffectBeginMarker)
            begin = &c;
        else if (begin && word == EffectEndMarker)
            return Range{begin->range.end, c.range.begin};
    }
    return std::nullopt;
}

// A line that is a comment alone and names where what follows it goes ("放在<body></body>之间"):
// a text for the head may end with a sample line for the body.
bool isPlacementLine(QByteArrayView line)
{
    const QByteArray t = line.trimmed().toByteArray();
    if (!t.startsWith("<!--") || t.indexOf("-->") != t.size() - 3)
        return false;
    const QByteArray lower = t.toLower();
    return (lower.contains("<head></head>") || lower.contains("<body></body>")) &&
           (t.contains("之间") || t.contains("放在"));
}

// A text whose first comment says where its code goes, up to a later line that says otherwise.
std::vector<Step> splitInstructed(const QByteArray &text, StepKind kind, qsizetype codeStart)
{
    std::vector<Step> steps;
    qsizetype lineStart = codeStart;
    while (lineStart < text.size()) {
        const qsizetype next = pastLineEnd(text, lineStart);
        const QByteArrayView line = QByteArrayView(text).sliced(lineStart, next - lineStart);
        if (isPlacementLine(line)) {
            const StepKind placed = kindOfComment(line.trimmed().toByteArray());
            if (placed != kind) {
                addStep(steps, kind, text.sliced(codeStart, lineStart - codeStart));
                kind = placed;
                codeStart = next;
            }
        }
        lineStart = next;
    }
    addStep(steps, kind, text.sliced(codeStart));
    return steps;
}

// A page or a piece of one: split where the parser finds the head, the body tag and the body.
std::vector<Step> splitPage(const QByteArray &text)
{
    std::vector<Step> steps;
    const Markup m = scanMarkup(text);
    const bool structured = m.headStartTag || m.headEndTag || m.bodyTag.size() > 0 || m.bodyEndTag;
    if (!structured) {
        addStep(steps, StepKind::Body, text);
        return steps;
    }
    addStep(steps, StepKind::Head, text.sliced(m.headContent.begin, m.headContent.size()));
    if (const std::optional<Range> part = markedPart(m)) {
        addStep(steps, StepKind::Body, text.sliced(part->begin, part->size()));
        return steps;
    }
    if (m.bodyTag.size() > 0) {
        const QByteArray tag = text.sliced(m.bodyTag.begin, m.bodyTag.size());
        if (!bodyTagAttributes(tag).empty())
            steps.push_back({StepKind::BodyTag, tag});
    }
    addStep(steps, StepKind::Body, text.sliced(m.bodyContent.begin, m.bodyContent.size()));
    return steps;
}

} // namespace

// Only comments and blanks: a note to someone pasting by hand, nothing a page would run or show.
bool onlyNotes(const QByteArray &code)
{
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = code.indexOf("<!--", at);
        if (!blank(QByteArrayView(code).sliced(at, (open < 0 ? code.size() : open) - at)))
            return false;
        if (open < 0)
            return true;
        const qsizetype close = code.indexOf("-->", open + 4);
        if (close < 0)
            return false;
        at = close + 3;
    }
}

QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12);
}

std::vector<Step> splitSteps(const QByteArray &text)
{
    if (text.startsWith("<!--此特效有"))
        return splitStepped(text);
    if (text.startsWith("<!--")) {
        const qsizetype close = text.indexOf("-->");
        const QByteArray comment = close < 0 ? QByteArray() : text.first(close + 3);
        // An instruction names its place and fits on a line or two; a note talks at length.
        const bool instruction =
            close >= 0 && comment.count('\n') <= 1 && comment.contains("之间") &&
            (comment.toLower().contains("<head></head>") || comment.toLower().contains("<body></body>"));
        if (instruction)
            return splitInstructed(text, kindOfComment(comment), pastLineEnd(text, close));
    }
    return splitPage(text);
}

} // namespace vantrel::page
