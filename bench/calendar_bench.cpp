// Redraw, start-up and memory of the calendar beside Qt's QCalendarWidget and an empty window,
// all in one run; scripts/bench turns the results into the tables of docs/performance.md.
//
// Redraws run in this process on the offscreen platform. Start-ups are whole processes started
// from here, on the offscreen platform and, when DISPLAY is set, on that X server; each one
// leaves at its first painted frame and says how much memory it had resident at the most.

#include "calendarwindow.h"
#include "subjects.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using bench::Subject;

constexpr int kStartRuns = 101; // processes per program and platform; the median is reported
constexpr int kRedrawRuns = 9;
constexpr int kSoakSteps = 100'000;
constexpr int kSoakSettle = 1'000;

// --- Redraw ----------------------------------------------------------------------------------

void redraw(benchmark::State& state, Subject subject) {
    const auto window = bench::makeRedraw(subject);
    // Once round the year first, so glyph caches and layouts are warm as after any first use.
    for (int i = 0; i < 24; ++i)
        window->next();
    for (auto _ : state)
        window->next();
    QCoreApplication::processEvents();
}

// --- Start-up --------------------------------------------------------------------------------

struct Start {
    double seconds;    // from just before the process is started to its first frame
    double peakRssMiB; // the process's peak resident memory up to then
};

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::vector<std::string> environmentFor(const char* platform) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0)
            env.emplace_back(*entry);
    env.push_back(std::string("QT_QPA_PLATFORM=") + platform);
    return env;
}

Start startToFirstFrame(const char* program, const char* argument, const char* platform) {
    std::vector<std::string> env = environmentFor(platform);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string name = program;
    std::string option = argument ? argument : "";
    char* argv[] = {name.data(), argument ? option.data() : nullptr, nullptr};

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    // Qt's notes about the offscreen platform would only clutter the table's log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::int64_t started = monotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }

    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    long long painted = 0;
    long peakKiB = 0;
    const std::size_t at = said.find("first-frame ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos ||
        std::sscanf(said.c_str() + at, "first-frame %lld %ld", &painted, &peakKiB) != 2 ||
        peakKiB <= 0)
        throw std::runtime_error(std::string(program) + " never painted a frame on " + platform);
    return {static_cast<double>(painted - started) / 1e9, static_cast<double>(peakKiB) / 1024.0};
}

void startUp(benchmark::State& state, const char* program, const char* argument,
             const char* platform) {
    if (std::strcmp(platform, "xcb") == 0 && qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X server: DISPLAY is not set");
        return;
    }
    try {
        // The first start of a program fills the page cache and the font cache for the rest.
        static std::vector<std::string> warmed;
        const std::string key =
            std::string(program) + ' ' + (argument ? argument : "") + ' ' + platform;
        if (std::find(warmed.begin(), warmed.end(), key) == warmed.end()) {
            startToFirstFrame(program, argument, platform);
            warmed.push_back(key);
        }
        double peak = 0;
        for (auto _ : state) {
            const Start start = startToFirstFrame(program, argument, platform);
            state.SetIterationTime(start.seconds);
            peak = start.peakRssMiB;
        }
        state.counters["peak_rss_MiB"] = peak;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// --- Soak ------------------------------------------------------------------------------------

double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // given in kB
    throw std::runtime_error("no VmRSS in /proc/self/status");
}

// Random months and years through the lists of a real window, each followed by a repaint of
// the grid: the memory resident after all of them against that after the first thousand.
void soak(benchmark::State& state) {
    const cal::SystemClock clock;
    CalendarWindow window(clock);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    auto* lstMonth = window.findChild<QComboBox*>("lstMonth");
    auto* lstyear = window.findChild<QComboBox*>("lstyear");
    std::mt19937 random(20260101);
    const auto step = [&] {
        QComboBox* list = random() % 2 ? lstMonth : lstyear;
        int index = std::uniform_int_distribution<int>(0, list->count() - 1)(random);
        if (index == list->currentIndex())
            index = (index + 1) % list->count();
        list->setCurrentIndex(index);
        window.grid().repaint();
    };
    double settled = 0;
    double finished = 0;
    std::chrono::steady_clock::duration took{};
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < kSoakSettle; ++i)
            step();
        settled = residentMiB();
        for (int i = kSoakSettle; i < kSoakSteps; ++i)
            step();
        finished = residentMiB();
        took = std::chrono::steady_clock::now() - began;
    }
    state.counters["steps"] = kSoakSteps;
    state.counters["rss_after_1000_MiB"] = settled;
    state.counters["rss_after_100000_MiB"] = finished;
    state.counters["growth_MiB"] = finished - settled;
    state.counters["step_us"] =
        std::chrono::duration<double, std::micro>(took).count() / kSoakSteps;
}

void registerAll() {
    for (const Subject subject : bench::kSubjects)
        benchmark::RegisterBenchmark(("redraw/" + std::string(bench::nameOf(subject))).c_str(),
                                     redraw, subject)
            ->Unit(benchmark::kNanosecond)
            ->Repetitions(kRedrawRuns)
            ->ReportAggregatesOnly(true);

    struct Program {
        const char* name;
        const char* path;
        const char* argument; // or null
    };
    const Program programs[] = {{"calendar", STARTUP_CALENDAR, nullptr},
                                {"qcalendarwidget", STARTUP_QCALENDARWIDGET, nullptr},
                                {"empty", STARTUP_EMPTY, nullptr},
                                {"label", STARTUP_LABEL, nullptr},
                                {"bare", STARTUP_BARE, nullptr},
                                {"bareclasses", STARTUP_BARE, "--empty"}};
    for (const char* platform : {"offscreen", "xcb"})
        for (const auto& [name, program, argument] : programs)
            benchmark::RegisterBenchmark((std::string("startup/") + platform + '/' + name).c_str(),
                                         startUp, program, argument, platform)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(kStartRuns)
                ->ReportAggregatesOnly(true);

    benchmark::RegisterBenchmark("soak/calendar", soak)->Unit(benchmark::kSecond)->Iterations(1);
}

} // namespace

int main(int argc, char* argv[]) {
    // This process's own windows are drawn offscreen; the started programs choose their own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
