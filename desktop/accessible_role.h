#pragma once

// What a widget acts as, told to screen readers where its Qt class says something else: a
// picture that works as a button, a label that is a link, a plain QWidget that is a window.

#include <QAccessible>

class QWidget;

namespace vantrel {

// Gives w the role for assistive technology (AT-SPI on Linux). A Button or a Link also
// offers the "press" action, which calls the widget's click() slot, as Space or Enter does.
void setAccessibleRole(QWidget *w, QAccessible::Role role);

} // namespace vantrel
