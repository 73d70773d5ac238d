#include "toolkit/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "toolkit/Picture.h"

namespace lexmoor {

namespace {

// Set on a window served to screen readers.
const char* const kServed = "lexmoorServedToScreenReaders";

bool Served(const QWidget* widget) {
    return widget && widget->window()->property(kServed).toBool();
}

// A picture as a screen reader sees it: a push button with its name where it
// acts on a click, else a graphic (named where it carries a word or a mark).
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(Picture* picture) : QAccessibleWidget(picture) {}

    QAccessible::Role role() const override {
        return picture()->isButton() ? QAccessible::Button : QAccessible::Graphic;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (picture()->isButton() && picture()->checkable()) {
            state.checkable = true;
            state.checked = picture()->checked();
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // The hint text is never shown to the child (ShowHint stays off), so
        // it is not read either: the description is only what was announced.
        if (kind == QAccessible::Description) return picture()->accessibleDescription();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        if (!picture()->isButton()) return {};
        QStringList names{pressAction()};
        if (picture()->checkable()) names << toggleAction();
        return names;
    }

    void doAction(const QString& action) override {
        // Queued: a click may open a box, and the screen reader's call must
        // not wait for the box to be closed.
        if (action != pressAction() && action != toggleAction()) return;
        QPointer<Picture> target = picture();
        QMetaObject::invokeMethod(
            target,
            [target] {
                if (target) target->clickFromKeyboard();
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    Picture* picture() const { return static_cast<Picture*>(widget()); }
};

// A window or the fitted view's frame: exposes only the controls shown.
class ShownControls : public QAccessibleWidget {
public:
    explicit ShownControls(QWidget* container)
        : QAccessibleWidget(container,
                            container->isWindow() ? QAccessible::Window : QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(shown().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> controls = shown();
        if (index < 0 || index >= controls.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(controls.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(shown().indexOf(static_cast<QWidget*>(child->object())));
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description) return widget()->accessibleDescription();
        return QAccessibleWidget::text(kind);
    }

private:
    QList<QWidget*> shown() const {
        QList<QWidget*> controls;
        for (QObject* child : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control->isWindow() || control->isHidden()) continue;
            // An empty label shows nothing (the tip before it is asked for).
            auto* label = qobject_cast<QLabel*>(control);
            if (label && label->text().isEmpty()) continue;
            controls << control;
        }
        return controls;
    }
};

QAccessibleInterface* ServedInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!Served(widget)) return nullptr;
    // Picture has no meta-object of its own: it is asked for as a QWidget.
    if (auto* picture = dynamic_cast<Picture*>(widget)) return new PictureAccessible(picture);
    // The windows and the design frame are plain widgets holding controls.
    if (className == QLatin1String("QWidget")) return new ShownControls(widget);
    return nullptr;
}

void SetDescription(QWidget* target, const QString& text) {
    target->setAccessibleDescription(text);
    QAccessibleEvent changed(target, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace

void ServeScreenReaders(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(&ServedInterface);
        return true;
    }();
    (void)installed;
    window->setProperty(kServed, true);
    window->setFocus(Qt::OtherFocusReason);
}

void Announce(QWidget* window, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    // Only the object spoken to last carries what was said, so that moving
    // the focus back to another does not read an old word as its own.
    static QPointer<QWidget> spokenTo;
    if (spokenTo && spokenTo != target) SetDescription(spokenTo, QString());
    spokenTo = target;
    // A screen reader speaks a description only when it changes.
    if (target->accessibleDescription() == text) SetDescription(target, QString());
    SetDescription(target, text);
}

Picture* PictureWithKeyboardFocus(QWidget* window) {
    auto* picture = dynamic_cast<Picture*>(QApplication::focusWidget());
    if (!picture || picture->window() != window || !picture->isVisible()) return nullptr;
    return picture;
}

void SetTabOrder(const QList<QWidget*>& controls) {
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

}  // namespace lexmoor
