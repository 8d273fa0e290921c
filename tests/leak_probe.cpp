// Starts Qt on the X server as the calendar does, with the Qt start-up allocations that
// tests/lsan.supp names, then loses a block of its own. Under the suppressions LeakSanitizer must
// still fail it and report that block alone: the suppressions hide Qt's, not the program's.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kShowTimeoutMs = 30'000;
constexpr int kLostBytes = 77; // an odd size, to find it in the report

struct Lost {
    char bytes[kLostBytes];
};

// Not inlined, so that the report names it.
[[gnu::noinline]] Lost* leakOfItsOwn() {
    return new Lost{};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kShowTimeoutMs)) {
        std::fputs("leak_probe: the window was never shown\n", stderr);
        return 2;
    }
    Lost* lost = leakOfItsOwn();
    std::printf("leak_probe: lost %zu bytes at %p\n", sizeof *lost, static_cast<void*>(lost));
    lost = nullptr;
    return 0;
}
