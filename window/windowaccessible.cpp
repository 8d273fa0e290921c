#include "windowaccessible.h"

#include "accessiblepart.h"
#include "accessiblepresented.h"

#include <QLabel>
#include <QPointer>

namespace {

QString labelText(const QWidget& label) {
    return static_cast<const QLabel&>(label).text();
}

QString captionOf(const QWidget& bar) {
    return bar.window()->windowTitle();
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

// One of Qt's own interfaces in every answer but its object, its place and its children, which
// the two below give. Qt's is kept by its id, so that nothing here outlives it, and goes with it.
class AnsweredByQt : public QAccessibleInterface {
public:
    explicit AnsweredByQt(QAccessibleInterface* qts)
        : qtsId(QAccessible::uniqueId(qts)) {}
    ~AnsweredByQt() override { releaseInterface(qtsId); }

    QWindow* window() const override { return qts() ? qts()->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return qts() ? qts()->relations(match)
                     : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* parent() const override { return qts() ? qts()->parent() : nullptr; }
    int childCount() const override { return qts() ? qts()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return qts() ? qts()->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return qts() ? qts()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override {
        if (qts())
            qts()->setText(t, text);
    }
    QAccessible::Role role() const override { return qts() ? qts()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override {
        return qts() ? qts()->state() : QAccessible::State();
    }
    QColor foregroundColor() const override { return qts() ? qts()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return qts() ? qts()->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return qts() ? qts()->interface_cast(type) : nullptr;
    }

protected:
    QAccessibleInterface* qts() const { return QAccessible::accessibleInterface(qtsId); }

    // Qt's place, as the program's own parts of `widget` are placed.
    QRect placedAs(const QWidget* widget) const {
        return widget && qts() ? readerplaces::onScreen(*widget, qts()->rect()) : QRect();
    }
    // Qt's part at a reader's point, asked in Qt's pixels.
    QAccessibleInterface* qtsChildAt(const QWidget* widget, QPoint atOnScreen) const {
        if (!widget || !qts())
            return nullptr;
        const QPoint at = readerplaces::fromScreen(*widget, atOnScreen);
        return qts()->childAt(at.x(), at.y());
    }

private:
    QAccessible::Id qtsId;
};

// Qt's interface for a part of a widget with no widget of its own (a menu's or the menu bar's
// entry, which Qt makes per action), placed as its widget is. It is registered for the same
// action as Qt's, which Qt then finds instead of its own, so that each entry keeps one path on
// the bus.
class PlacedPart final : public AnsweredByQt {
public:
    PlacedPart(QWidget* widget, QAccessibleInterface* qts)
        : AnsweredByQt(qts)
        , owner(widget) {}
    // By the id it was registered under: asked for its id now, the cache would register it again.
    ~PlacedPart() override { forgetPresentationOf(registered); }

    bool isValid() const override { return owner && qts() && qts()->isValid(); }
    QObject* object() const override { return qts() ? qts()->object() : nullptr; }
    QAccessibleInterface* focusChild() const override {
        return qts() ? qts()->focusChild() : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override { return qtsChildAt(owner, {x, y}); }
    QAccessibleInterface* child(int index) const override {
        return qts() ? qts()->child(index) : nullptr;
    }
    QRect rect() const override { return placedAs(owner); }
    // A reader asks for it as it speaks the entry (accessiblepresented.h).
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Accelerator)
            keysAsked(const_cast<PlacedPart*>(this));
        return AnsweredByQt::text(t);
    }

    // Qt's part, placed as `widget` is; a widget's interface, or one already placed, as it is.
    static QAccessibleInterface* placed(const QWidget& widget, QAccessibleInterface* part) {
        if (!part || dynamic_cast<PlacedPart*>(part))
            return part;
        const QObject* object = part->object();
        if (!object || object->isWidgetType())
            return part;
        auto* mine = new PlacedPart(const_cast<QWidget*>(&widget), part);
        mine->registered = QAccessible::registerAccessibleInterface(mine);
        watchPresentationOf(mine);
        return mine;
    }

private:
    QPointer<QWidget> owner;
    QAccessible::Id registered = 0;
};

// Qt's own interface for a widget, as Qt's factory makes it, but placed as the program's own
// widgets are, with the child at a point found as a click finds it, and with its parts that are
// no widgets placed as it is.
class PlacedByQt final : public AnsweredByQt {
public:
    PlacedByQt(QWidget* widget, QAccessibleInterface* qts)
        : AnsweredByQt(qts)
        , shown(widget) {}

    bool isValid() const override { return shown && qts() && qts()->isValid(); }
    QObject* object() const override { return shown; }
    QAccessibleInterface* focusChild() const override {
        return qts() && shown ? PlacedPart::placed(*shown, qts()->focusChild()) : nullptr;
    }
    // A child widget as a click finds it; else the part of Qt's own that holds the point, such
    // as a menu's entry.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!shown)
            return nullptr;
        if (QAccessibleInterface* widget = PlacedWidget::shownChildAt(*shown, {x, y}))
            return widget;
        return PlacedPart::placed(*shown, qtsChildAt(shown, {x, y}));
    }
    QAccessibleInterface* child(int index) const override {
        return qts() && shown ? PlacedPart::placed(*shown, qts()->child(index)) : nullptr;
    }
    QRect rect() const override { return placedAs(shown); }

private:
    QPointer<QWidget> shown;
};

} // namespace

QAccessibleInterface* accessibleWindow(QWidget* window) {
    return new PlacedWidget(window, QAccessible::Window);
}

QAccessibleInterface* accessibleArea(QWidget* area) {
    return new PlacedWidget(area);
}

// Qt's own interface for a widget, made by Qt's factory once the program's declines, which it
// does while it asks Qt for it here.
QAccessibleInterface* accessibleByQt(QWidget* widget) {
    static bool askingQt = false;
    if (askingQt)
        return nullptr;
    askingQt = true;
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(widget);
    askingQt = false;
    return qts ? new PlacedByQt(widget, qts) : nullptr;
}

QAccessibleInterface* accessibleLabel(QLabel* label) {
    return new PlacedShown(label, QAccessible::StaticText, labelText);
}

QAccessibleInterface* accessibleTitleBar(QWidget* bar) {
    return new PlacedShown(bar, QAccessible::TitleBar, captionOf);
}
