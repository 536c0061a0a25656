/*
 * Turns a widget's palette black with orange text, selections black on orange, and has the widget
 * paint its own background.
 */
#include "widgets/look.h"

#include <QPalette>
#include <QWidget>

namespace vantrel::look {

void paintBlackOnOrange(QWidget *widget)
{
    QPalette pal = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        pal.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        pal.setColor(role, orange);
    pal.setColor(QPalette::Highlight, orange);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    widget->setPalette(pal);
    // Without this, a child widget's black Window colour is never painted.
    widget->setAutoFillBackground(true);
}

} // namespace vantrel::look
