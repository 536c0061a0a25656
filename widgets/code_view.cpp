#include "widgets/code_view.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>

namespace vantrel {

CodeView::CodeView(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setUndoRedoEnabled(true);
    document()->setMaximumBlockCount(0); // no length limit
    // Tab moves on to the next control, so the keyboard can leave the code view; the texts
    // keep their own tabs, and a tab can still be pasted in.
    setTabChangesFocus(true);
}

void CodeView::setCodeText(const QString &text)
{
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(paragraphs);
}

QString CodeView::codeText() const
{
    // toRawText keeps non-breaking spaces (toPlainText turns them into spaces) and marks
    // each paragraph end with U+2029.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

namespace {

bool usable(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

} // namespace

bool CodeView::canInsertFromMimeData(const QMimeData *source) const
{
    return usable(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void CodeView::insertFromMimeData(const QMimeData *source)
{
    if (usable(source))
        QPlainTextEdit::insertFromMimeData(source);
}

void CodeView::mousePressEvent(QMouseEvent *event)
{
    const QTextCursor selection = textCursor();
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) && selection.hasSelection()) {
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        if (at.position() >= selection.selectionStart() && at.position() <= selection.selectionEnd())
            setTextCursor(at); // the selection goes, so the press cannot pick it up
    }
    QPlainTextEdit::mousePressEvent(event);
}

} // namespace vantrel
