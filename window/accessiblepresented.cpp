#include "accessiblepresented.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Compensation: when a reader has presented a focus (Orca 48.1 with AT-SPI 2.56 and Qt 6.8.2;
// Orca 43.1 with AT-SPI 2.46 and Qt 6.4.2; checked in Orca's sources and in the program's answers
// timed beside Orca's debug log). AT-SPI sends nothing back once a focus is presented. What a
// reader asks as a focus event reaches it tells nothing either: both Orcas ask for the part's
// name, role and state then, however long the event will wait in their queue; and while it
// waits, a later focus (Orca 43.1) or a window's activation (Orca 48.1) that reaches them is
// presented instead of it or ahead of it. Only as they speak a menu entry do they ask for its
// keys (AT-SPI's key binding, which Qt's bridge takes from the entry's accelerator text when its
// action has no shortcut), and never as the event reaches them. So an accelerator asked since
// the focus went out shows that the reader has taken the event from its queue: what the program
// sends after that is presented after it.
struct Watch {
    std::unordered_map<QAccessible::Id, int> keysAsked; // of every watched part, so far
    QAccessible::Id focus = 0; // the watched part that last took the focus; 0 for any other
    int keysAskedAtFocus = 0;
};

Watch& watch() {
    static Watch kept;
    return kept;
}

bool presented() {
    const Watch& w = watch();
    const auto part = w.keysAsked.find(w.focus);
    return part == w.keysAsked.end() || part->second > w.keysAskedAtFocus;
}

struct Waiting {
    std::uint64_t serial;
    QPointer<QObject> context;
    std::function<void()> then;
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> all;
    return all;
}

// Queued, so that nothing runs inside the bridge's answer to a reader.
void runWaiting(const std::vector<Waiting>::iterator from,
                const std::vector<Waiting>::iterator to) {
    for (auto it = from; it != to; ++it)
        if (it->context)
            QTimer::singleShot(0, it->context, std::move(it->then));
    waiting().erase(from, to);
}

void runWaiting(std::uint64_t serial) {
    auto& all = waiting();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->serial == serial) {
            runWaiting(it, std::next(it));
            return;
        }
}

} // namespace

void watchPresentationOf(QAccessibleInterface* part) {
    watch().keysAsked.try_emplace(QAccessible::uniqueId(part), 0);
}

void forgetPresentationOf(QAccessible::Id id) {
    Watch& w = watch();
    w.keysAsked.erase(id);
    if (w.focus == id)
        w.focus = 0;
}

void keysAsked(QAccessibleInterface* part) {
    Watch& w = watch();
    const auto known = w.keysAsked.find(QAccessible::uniqueId(part));
    if (known == w.keysAsked.end())
        return;
    ++known->second;
    if (known->first == w.focus && presented() && !waiting().empty())
        runWaiting(waiting().begin(), waiting().end());
}

void focusSent(QAccessibleEvent* focus) {
    Watch& w = watch();
    QAccessibleInterface* part = focus->accessibleInterface();
    const auto known = part ? w.keysAsked.find(QAccessible::uniqueId(part)) : w.keysAsked.end();
    w.focus = known == w.keysAsked.end() ? 0 : known->first;
    w.keysAskedAtFocus = known == w.keysAsked.end() ? 0 : known->second;
}

bool keysEverAsked() {
    const auto& asked = watch().keysAsked;
    return std::any_of(asked.begin(), asked.end(),
                       [](const auto& part) { return part.second > 0; });
}

void afterFocusPresented(QObject* context, std::chrono::milliseconds bound,
                         std::function<void()> then) {
    if (presented()) {
        then();
        return;
    }
    static std::uint64_t serials = 0;
    const std::uint64_t serial = ++serials;
    waiting().push_back({serial, context, std::move(then)});
    QTimer::singleShot(bound, context, [serial] { runWaiting(serial); });
}
