#pragma once

// The code view: shows an effect's text and gives it back exactly, CR LF included.
// QPlainTextEdit keeps paragraphs, not line ends, so line ends are converted on the way
// in and rebuilt on the way out; every other character (tabs, spaces at line ends,
// non-breaking spaces) is kept as it is.

#include <QPlainTextEdit>

namespace vantrel {

class CodeView final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CodeView(QWidget *parent);

    void setCodeText(const QString &text);
    QString codeText() const;

protected:
    // Pasting and dropping go through here. An empty clipboard on X (nobody owns it, as on a
    // fresh desktop) gives data with no formats at all, which QPlainTextEdit's own paste does
    // not survive: such data is turned away.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // A press on selected text begins a new selection, never a drag. Qt can begin a drag from
    // a move that it handles after the button is already up; such a drag waits for a release
    // that never comes and takes every later click. Copying has its own button and keys, and
    // text can still be dropped in.
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace vantrel
