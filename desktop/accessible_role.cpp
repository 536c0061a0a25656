#include "desktop/accessible_role.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace vantrel {

namespace {

constexpr char RoleProperty[] = "vantrelAccessibleRole";

class RoleAccessible final : public QAccessibleWidget {
public:
    RoleAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        // A label's own words name it when nobody gave it a name.
        if (text.isEmpty() && t == QAccessible::Name)
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && pressable())
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction() && pressable())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    bool pressable() const
    {
        return (role() == QAccessible::Button || role() == QAccessible::Link) && widget()->isEnabled() &&
               widget()->metaObject()->indexOfSlot("click()") >= 0;
    }
};

QAccessibleInterface *roleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Asked once for each class from the widget's own up to QObject: answer at the first.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget *w, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    w->setProperty(RoleProperty, int(role));
    // Qt makes a widget's interface as soon as anything about it changes (its title, its
    // text), and keeps it: drop one made before the role was known, so the next is ours.
    if (QAccessible::isActive())
        if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(w))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace vantrel
