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
};

} // namespace vantrel
