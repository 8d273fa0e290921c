#include "accessiblepresented.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Compensation: when a reader has presented a focus (Orca 48.1 with AT-SPI 2.56 and Qt 6.8.2;
// Orca 43.1 with AT-SPI 2.46 and Qt 6.4.2). AT-SPI sends nothing back once a focus is presented,
// but Orca asks the program for the focused part's name: once as the event reaches it (and
// again while it presents it) when its AT-SPI library keeps nothing, as with Orca 43.1; and with
// AT-SPI 2.56, which keeps a name once asked, once as the event reaches its queue or as it takes
// the event from there, whichever first needs the name, and once more after it has dropped what
// it kept of the part, as it does when it takes the part for its focus, before it speaks. So a
// name asked twice since the focus went out, or once for a part whose name was asked before it
// (and so is kept), shows that the reader has taken the event from its queue: what the program
// sends after that is presented after it.
struct Watch {
    std::unordered_map<QAccessible::Id, int> namesAsked; // of every watched part, so far
    QAccessible::Id focus = 0; // the watched part that last took the focus; 0 for any other
    int namesAskedAtFocus = 0;
};

Watch& watch() {
    static Watch kept;
    return kept;
}

bool presented() {
    const Watch& w = watch();
    const auto part = w.namesAsked.find(w.focus);
    if (part == w.namesAsked.end())
        return true;
    const int since = part->second - w.namesAskedAtFocus;
    return since >= (w.namesAskedAtFocus > 0 ? 1 : 2);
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

void watchNamesOf(QAccessibleInterface* part) {
    watch().namesAsked.try_emplace(QAccessible::uniqueId(part), 0);
}

void nameAsked(QAccessibleInterface* part) {
    Watch& w = watch();
    const auto known = w.namesAsked.find(QAccessible::uniqueId(part));
    if (known == w.namesAsked.end())
        return;
    ++known->second;
    if (known->first == w.focus && presented() && !waiting().empty())
        runWaiting(waiting().begin(), waiting().end());
}

void focusSent(QAccessibleEvent* focus) {
    Watch& w = watch();
    QAccessibleInterface* part = focus->accessibleInterface();
    const auto known = part ? w.namesAsked.find(QAccessible::uniqueId(part)) : w.namesAsked.end();
    w.focus = known == w.namesAsked.end() ? 0 : known->first;
    w.namesAskedAtFocus = known == w.namesAsked.end() ? 0 : known->second;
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
