// Linked into each start-up program. When the first window has painted its first frame and that
// frame has reached the display, the program writes the monotonic clock and its peak resident
// memory so far to its standard output and leaves on the spot, so its parent can time process
// start to first frame. Nothing of the program's own code changes: the hook installs itself when
// the application object is made.
//
// The peak is the kernel's VmHWM of this process image. The ru_maxrss that wait4 gives the
// parent would not do: it keeps the high-water mark of the image replaced by exec, which is the
// benchmark's own, larger than any of these programs.

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!seen && event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow()) {
            seen = true;
            // The window's paint event comes first of the frame; its children paint and the
            // backing store is flushed before the event loop takes up queued calls.
            QMetaObject::invokeMethod(this, &FirstFrame::leave, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static long peakKiB() {
        long kib = -1;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[128];
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                    break;
            std::fclose(status);
        }
        return kib;
    }

    static void leave() {
        // A round trip to the display server, so the frame has been taken in, not just queued.
        QGuiApplication::sync();
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[96];
        const int length = std::snprintf(
            line, sizeof line, "first-frame %lld %ld\n",
            static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec, peakKiB());
        if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length)
            _exit(3);
        _exit(0);
    }

    bool seen = false;
};

void watchForFirstFrame() {
    QCoreApplication::instance()->installEventFilter(new FirstFrame(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)
