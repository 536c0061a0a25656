#pragma once

// A category selector: an editable drop-down box whose field accepts typing, where only a
// choice from its list (by mouse, or by keyboard on the list or on the closed box) counts.
// Typing an item's name and pressing Enter or leaving the field chooses nothing, nor does
// the mouse wheel. The open list is as wide as its longest name needs, even where that is
// wider than the field, and always painted on an opaque background.

#include <QComboBox>

namespace vantrel {

class SelectorBox final : public QComboBox {
    Q_OBJECT

public:
    explicit SelectorBox(QWidget *parent);

    // Shows a title that is not an item, with no item current, so the list opens with
    // nothing highlighted and Down goes to the first item.
    void showTitle(const QString &title);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void paintListOpaque();
};

} // namespace vantrel
