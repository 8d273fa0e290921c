#include "windowaccessible.h"

#include "accessiblepart.h"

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

QString groupTitle(const QWidget& box) {
    return withoutMnemonic(static_cast<const QGroupBox&>(box).title());
}

QString labelText(const QWidget& label) {
    return static_cast<const QLabel&>(label).text();
}

// A widget named, unless it is given a name, by what it shows, as Qt's own interface for it
// names it.
class PlacedShown : public PlacedWidget {
public:
    using Shown = QString (*)(const QWidget&);

    PlacedShown(QWidget* widget, QAccessible::Role role, Shown name)
        : PlacedWidget(widget, role)
        , shown(name) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return shown(*widget());
        return PlacedWidget::text(t);
    }

private:
    Shown shown;
};

// The group box as Qt's own interface presents it, a panel named by its title that labels what
// it holds.
class PlacedGroup final : public PlacedShown {
public:
    explicit PlacedGroup(QGroupBox* box)
        : PlacedShown(box, QAccessible::Grouping, groupTitle) {}

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = PlacedShown::relations(match);
        if (match & QAccessible::Labelled)
            for (int i = 0; i < childCount(); ++i)
                related.append({child(i), QAccessible::Labelled});
        return related;
    }
};

} // namespace

QAccessibleInterface* accessibleWindow(QWidget* window) {
    return new PlacedWidget(window, QAccessible::Window);
}

QAccessibleInterface* accessibleArea(QWidget* area) {
    return new PlacedWidget(area);
}

QAccessibleInterface* accessibleGroup(QGroupBox* box) {
    return new PlacedGroup(box);
}

QAccessibleInterface* accessibleLabel(QLabel* label) {
    return new PlacedShown(label, QAccessible::StaticText, labelText);
}
