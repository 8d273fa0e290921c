// The program's command line, run as a user types it: each row starts the real program with no
// display at all (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM and no Wayland socket to
// fall back on), so an option that opened a window would show up as the no-display failure.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kFinishTimeoutMs = 60000;
constexpr int kNoDisplay = 1;
constexpr int kUsageError = 2;

const char* const kUsage = "Usage: the-calendar [OPTION]...\n";
const char* const kVersion = "the-calendar " CALENDAR_VERSION "\n";
const char* const kNoDisplayLine = "the-calendar: cannot open a window: no display";
const char* const kNoPluginLine = "the-calendar: cannot open a window: Qt's window-system plugin";
// No X server serves it: X11 display numbers in use are small.
const char* const kUnservedDisplay = ":65534";

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void qtsOwnReasonStandsAboveTheFailedStart();

private:
    Run run(const QStringList& arguments, const QString& display);

    QTemporaryDir runtimeDir;
};

void CommandLineTest::initTestCase() {
    QVERIFY(runtimeDir.isValid());
}

Run CommandLineTest::run(const QStringList& arguments, const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(name);
    // Wayland clients look for XDG_RUNTIME_DIR/wayland-0 when WAYLAND_DISPLAY is unset.
    environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(CALENDAR_PROGRAM, arguments);
    Run result;
    if (!process.waitForFinished(kFinishTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        qWarning("the-calendar %s did not end within %d ms", qPrintable(arguments.join(' ')),
                 kFinishTimeoutMs);
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void CommandLineTest::answersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("--help prints the usage")
        << QStringList{"--help"} << QString() << 0 << kUsage << "";
    QTest::newRow("-h prints the usage") << QStringList{"-h"} << QString() << 0 << kUsage << "";
    QTest::newRow("--version prints the version")
        << QStringList{"--version"} << QString() << 0 << kVersion << "";
    QTest::newRow("-v prints the version") << QStringList{"-v"} << QString() << 0 << kVersion << "";
    QTest::newRow("--help after Qt's options still prints the usage")
        << QStringList{"-reverse", "-style", "fusion", "--help"} << QString() << 0 << kUsage << "";
    QTest::newRow("an unknown option is refused")
        << QStringList{"--frobnicate"} << QString() << kUsageError << ""
        << "the-calendar: unknown option '--frobnicate'\n";
    QTest::newRow("an unknown option with a value is refused, as no Qt option")
        << QStringList{"--bogus=1"} << QString() << kUsageError << ""
        << "the-calendar: unknown option '--bogus=1'\n";
    QTest::newRow("an unknown single-letter option is refused")
        << QStringList{"-x"} << QString() << kUsageError << ""
        << "the-calendar: unknown option '-x'\n";
    QTest::newRow("an argument that is no option is refused")
        << QStringList{"March"} << QString() << kUsageError << ""
        << "the-calendar: unexpected argument 'March'\n";
    // "-" names standard input to a filter; a program that reads none takes it as any operand.
    QTest::newRow("a lone dash is refused as an argument")
        << QStringList{"-"} << QString() << kUsageError << ""
        << "the-calendar: unexpected argument '-'\n";
    QTest::newRow("a Qt option without its value is refused")
        << QStringList{"-platform"} << QString() << kUsageError << ""
        << "the-calendar: option '-platform' needs a value\n";
    QTest::newRow("a plain start fails with one line instead of an abort")
        << QStringList{} << QString() << kNoDisplay << "" << kNoDisplayLine;
    QTest::newRow("Qt's options in both spellings go on to Qt")
        << QStringList{"-reverse",          "--style",    "fusion", "-stylesheet=none.qss",
                       "--qwindowgeometry", "328x250+0+0"}
        << QString() << kNoDisplay << "" << kNoDisplayLine;
    QTest::newRow("the value of a Qt option is not read as an option")
        << QStringList{"-qwindowtitle", "--version"} << QString() << kNoDisplay << ""
        << kNoDisplayLine;
    QTest::newRow("a start on a display no server serves fails with one line")
        << QStringList{} << QString(kUnservedDisplay) << kNoDisplay << "" << kNoPluginLine;
    QTest::newRow("-display naming a display no server serves is no missing display")
        << QStringList{"-display", kUnservedDisplay} << QString() << kNoDisplay << ""
        << kNoPluginLine;
}

// out is the start of what the program must print on its standard output, err what its standard
// error must contain; an empty one means nothing at all.
void CommandLineTest::answersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run result = run(arguments, display);
    QCOMPARE(result.exitCode, exitCode);
    if (out.isEmpty())
        QCOMPARE(result.out, QString());
    else
        QVERIFY2(result.out.startsWith(out), qPrintable(result.out));
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.contains(err), qPrintable(result.err));
    // A refusal says how to get help; a failed start says what is missing, on its last line.
    if (exitCode == kUsageError)
        QVERIFY(result.err.endsWith("Try 'the-calendar --help' for more information.\n"));
    if (exitCode == kNoDisplay)
        QVERIFY2(result.err.section('\n', -2, -2).startsWith(err), qPrintable(result.err));
}

// The program's own line says "see above": what Qt wrote of the display it could not reach must
// still be there.
void CommandLineTest::qtsOwnReasonStandsAboveTheFailedStart() {
    const Run result = run({}, kUnservedDisplay);
    QCOMPARE(result.exitCode, kNoDisplay);
    const QStringList lines = result.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 1, qPrintable(result.err));
    QVERIFY2(lines.last().startsWith(kNoPluginLine), qPrintable(result.err));
    QVERIFY2(lines.first(lines.size() - 1).join('\n').contains(kUnservedDisplay),
             qPrintable(result.err));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
