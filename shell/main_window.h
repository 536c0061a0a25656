#pragma once

// Form1, the effect browser: seven category selectors, the code view, the copy, preview
// and more-effects buttons, the intro picture and the two corner labels.

#include "browser/effect_actions.h"
#include "browser/notice.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;

namespace vantrel {

class CodeView;
class DesktopServices;
class PictureBox;
struct SelectionOutcome;

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor Orange{0xFF, 0x80, 0x00};
    static constexpr QColor ResetPurple{0x80, 0x00, 0x80};

    explicit MainWindow(DesktopServices &desktop);
    ~MainWindow() override;

    QString codeText() const;
    void setCodeText(const QString &text);
    const QString &previewPage() const { return m_previewPage; }
    Notices &notices() { return m_notices; }

    // A choice in a selector: titles, intro picture, code view, page, then the
    // ready-made page, in that order.
    void ApplySelectionOutcome(const QString &selector, const SelectionOutcome &outcome);
    void ResetHoverFeedback();
    // Brings the window to the front, unchanged, also out of a minimised state.
    void showMainWindow();

    // The picture paths of the hover feedback, in the data folder.
    static QString hoverPicture(int number);

signals:
    void aboutRequested();
    void colourPickerRequested();
    void exitRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void chooseItem(int selectorIndex, int listIndex);
    void setLabel1Colour(const QColor &colour);

    DesktopServices &m_desktop;
    Notices m_notices;
    EffectActions m_actions;
    QPixmap m_background;
    std::array<QComboBox *, 7> m_selectors{};
    CodeView *m_code = nullptr;
    PictureBox *m_copy = nullptr;    // Picture1
    PictureBox *m_preview = nullptr; // Picture2
    PictureBox *m_more = nullptr;    // Picture3
    PictureBox *m_intro = nullptr;   // Picture4
    QLabel *m_exit = nullptr;        // Label1
    QLabel *m_picker = nullptr;      // Label2
    QString m_previewPage;
};

} // namespace vantrel
