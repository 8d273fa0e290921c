// Counts instructions per redraw under valgrind's callgrind, which, unlike a clock, gives the same
// figure on every run:
//
//     valgrind --tool=callgrind --instr-atstart=no redraw_count SUBJECT REDRAWS
//
// Only the redraws are counted; start-up, the warm-up and the exit are not instrumented.

#include "subjects.h"

#include <QApplication>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int redraws = args.size() == 3 ? args[2].toInt() : 0;
    const bench::Subject* chosen = nullptr;
    for (const bench::Subject& subject : bench::kSubjects)
        if (args.size() == 3 && args[1].toStdString() == bench::nameOf(subject))
            chosen = &subject;
    if (!chosen || redraws <= 0) {
        std::fputs("usage: redraw_count calendar|qcalendarwidget|empty REDRAWS\n", stderr);
        return 2;
    }

    const auto window = bench::makeRedraw(*chosen);
    for (int i = 0; i < 24; ++i)
        window->next();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < redraws; ++i)
        window->next();
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}
