#include "readerbridge.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace readerbridge {

// --- Grid --------------------------------------------------------------------------------------

namespace {

class CellOutside final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit CellOutside(QAccessibleInterface* table)
        : tableId(QAccessible::uniqueId(table)) {}

    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    // By id: the stand-in outlives no table, but must not keep a pointer that a rebuilt
    // interface would leave dangling.
    QAccessibleInterface* table() const override {
        return QAccessible::accessibleInterface(tableId);
    }

private:
    QAccessible::Id tableId;
};

} // namespace

QAccessibleInterface* cellOutside(QAccessibleInterface* table, QAccessible::Id& id) {
    if (QAccessibleInterface* known = id ? QAccessible::accessibleInterface(id) : nullptr)
        return known;
    id = QAccessible::registerAccessibleInterface(new CellOutside(table));
    return QAccessible::accessibleInterface(id);
}

// --- Other pieces ------------------------------------------------------------------------------

namespace {

// Orca 48 takes some 0.2 s to present a focus change with its debug log on; more than twice that
// leaves room on a slower machine and is not yet a wait a user notices after a key.
constexpr std::chrono::milliseconds kReaderPresentsFocus{500};

} // namespace

void askAfterMenu(QObject* context, std::function<void()> ask) {
    if (!QAccessible::isActive()) {
        ask();
        return;
    }
    QTimer::singleShot(kReaderPresentsFocus, context, std::move(ask));
}

} // namespace readerbridge
