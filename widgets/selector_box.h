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
    // How typed text is kept from choosing when the field loses the focus: by cutting
    // QComboBox's own connections to its field (falling back to the other way where they
    // cannot be found), or by blocking the field's signals while it loses the focus.
    enum class TypedTextGuard { CutQtConnections, SilentFocusOut };
    Q_ENUM(TypedTextGuard)

    explicit SelectorBox(QWidget *parent, TypedTextGuard guard = TypedTextGuard::CutQtConnections);

    // Shows a title that is not an item, with no item current, so the list opens with
    // nothing highlighted and Down goes to the first item.
    void showTitle(const QString &title);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void paintListOpaque();

    bool m_silentFocusOut = false;
};

} // namespace vantrel
