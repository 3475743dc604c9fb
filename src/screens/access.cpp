/*
 * Gives painted widgets a role, a name and a press action for screen readers, and reports changed
 * text to them. actAs leaves the role in a dynamic property and the action in a child object of
 * the widget. When Qt asks for the widget's interface, controlFactory sees the property and builds
 * a ControlInterface, which looks the child up at each request. Announcer works apart from this,
 * through the name of a label.
 */
#include "screens/access.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace dravelin::screens {

namespace {

// The property that holds the role a painted control has for a screen reader.
constexpr const char* kRoleProperty = "dravelinAccessibleRole";

// What a painted control does when a screen reader presses it.
class PressAction : public QObject {
public:
    PressAction(QObject* owner, std::function<void()> press)
        : QObject(owner), press_(std::move(press)) {
        // Without Q_OBJECT the class has no type of its own for findChild, so this name is what
        // finds it.
        setObjectName("dravelinPressAction");
    }
    void press() const {
        if (press_)
            press_();
    }

private:
    std::function<void()> press_;
};

// The role is read once, at construction; an interface built before the property was set would
// keep the wrong one.
class ControlInterface : public QAccessibleWidget {
public:
    explicit ControlInterface(QWidget* w)
        : QAccessibleWidget(w, static_cast<QAccessible::Role>(w->property(kRoleProperty).toInt())) {
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Direct children only: the press action of a control nested inside this widget must not
        // be offered as its own.
        if (widget()->findChild<PressAction*>("dravelinPressAction", Qt::FindDirectChildrenOnly))
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (const auto* a = widget()->findChild<PressAction*>("dravelinPressAction",
                                                              Qt::FindDirectChildrenOnly))
            a->press();
    }
};

// Null for a widget without the role property leaves it to Qt's own interfaces.
QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || !w->property(kRoleProperty).isValid())
        return nullptr;
    return new ControlInterface(w);
}

void installFactory() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(controlFactory); });
}

} // namespace

void actAs(QWidget* widget, QAccessible::Role role, const QString& name,
           std::function<void()> press) {
    installFactory();
    // The role has to be stored before the query below, because that query may run the factory,
    // which reads it.
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    widget->setAccessibleName(name);
    if (press)
        new PressAction(widget, std::move(press));
    // An interface made before the role was known (the bus may ask as soon
    // as the widget exists) is dropped, so that the next question makes ours.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(widget);
        old != nullptr && dynamic_cast<ControlInterface*>(old) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void namePicture(QLabel* picture, const QString& name) {
    picture->setAccessibleName(name);
}

Announcer::Announcer(QWidget* window) : QLabel(window) {
    setObjectName("announcement");
    setAccessibleDescription(kDescription);
    // The label still covers one pixel of the window's corner and would otherwise take the clicks
    // there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
}

void Announcer::say(const QString& text, QWidget* focused) {
    // The texts are set before the events go out: an event says only that something changed, and
    // the reader then asks for the new value.
    setAccessibleName(text);
    setText(text);
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    if (focused != nullptr) {
        focused->setAccessibleDescription(text);
        QAccessibleEvent described(focused, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    QAccessibleEvent alert(window(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString spoken(const QString& caption) {
    QString t = caption.trimmed();
    if (t.startsWith('(') && t.endsWith(')'))
        t = t.mid(1, t.size() - 2).trimmed();
    // A caption such as "( )" is empty by now and has no first letter to raise; a leading digit,
    // as in "8000 diváků", stays as it is.
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

// For a widget given to actAs the answer comes from ControlInterface, thus from the stored role;
// with no interface it is NoRole.
QAccessible::Role accessibleRole(QWidget* widget) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
    return i != nullptr ? i->role() : QAccessible::NoRole;
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(widget);
    return i != nullptr ? i->text(QAccessible::Name) : QString();
}

} // namespace dravelin::screens
