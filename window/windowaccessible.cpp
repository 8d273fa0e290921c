#include "windowaccessible.h"

#include "accessiblepart.h"
#include "calendarwindow.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// A title as a reader says it: without the mark of its access key ("&Date" is "Date"; "&&" is
// one '&').
QString withoutMnemonic(const QString& title) {
    QString plain;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == u'&' && i + 1 < title.size())
            ++i;
        plain += title[i];
    }
    return plain;
}

// The group box as Qt's own interface presents it, a panel named by its title that labels what
// it holds.
class PlacedGroup final : public PlacedWidget {
public:
    explicit PlacedGroup(QGroupBox* box)
        : PlacedWidget(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonic(static_cast<QGroupBox*>(widget())->title());
        return PlacedWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = PlacedWidget::relations(match);
        if (match & QAccessible::Labelled)
            for (int i = 0; i < childCount(); ++i)
                related.append({child(i), QAccessible::Labelled});
        return related;
    }
};

// The notice as Qt's own interface presents a label: its text, as static text.
class PlacedLabel final : public PlacedWidget {
public:
    explicit PlacedLabel(QLabel* label)
        : PlacedWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return PlacedWidget::text(t);
    }
};

bool inTheWindow(const QObject* object) {
    for (; object; object = object->parent())
        if (qobject_cast<const CalendarWindow*>(object))
            return true;
    return false;
}

} // namespace

QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
    if (className == QLatin1String(CalendarWindow::staticMetaObject.className()))
        return new PlacedWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // Only the window's own, asked for as soon as they are made, before the window has placed
    // them; each class by its own name, so that nothing derived from it is taken for it.
    if (!object->isWidgetType() || !inTheWindow(object->parent()))
        return nullptr;
    if (className == QLatin1String(QWidget::staticMetaObject.className()) &&
        object->metaObject() == &QWidget::staticMetaObject)
        return new PlacedWidget(static_cast<QWidget*>(object));
    if (className == QLatin1String(QGroupBox::staticMetaObject.className()) &&
        object->metaObject() == &QGroupBox::staticMetaObject)
        return new PlacedGroup(static_cast<QGroupBox*>(object));
    if (className == QLatin1String(QLabel::staticMetaObject.className()) &&
        object->metaObject() == &QLabel::staticMetaObject)
        return new PlacedLabel(static_cast<QLabel*>(object));
    return nullptr;
}
