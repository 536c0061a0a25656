// A benchmark, not a test: starts the program several times and prints, for each phase of
// its start, the median time it took and the median moment it ended, counted from the launch,
// up to the first window on the screen and painted, and then the work that waits for it.
// Run it from a folder that holds by, on a display (or QT_QPA_PLATFORM=offscreen); another
// copy of the program must not be running there.
//
//   bench_startup [PROGRAM] [ROUNDS]       (the program built beside it, 9 rounds)

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One start: the phases in order, each with its end in ms from the launch; empty on failure.
QList<std::pair<QString, double>> startOnce(const QString &program)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const auto launch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    env.insert(QStringLiteral("VANTREL_START_PHASES"), QString::number(launch.count()));
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    QList<std::pair<QString, double>> phases;
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("main=")))
            continue;
        for (const QString &field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            phases.append({field.section(QLatin1Char('='), 0, 0), field.section(QLatin1Char('='), 1).toDouble()});
    }
    return phases;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString program = args.size() > 1 ? args[1] : QStringLiteral(VANTREL_PROGRAM);
    const int rounds = args.size() > 2 ? std::max(1, args[2].toInt()) : 9;

    QStringList order;
    QMap<QString, QList<double>> ends, spans;
    int done = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto phases = startOnce(program);
        if (phases.isEmpty()) {
            std::fprintf(stderr, "bench_startup: start %d printed no phases (is another copy running?)\n", i + 1);
            continue;
        }
        ++done;
        double previous = 0;
        for (const auto &[name, end] : phases) {
            if (!order.contains(name))
                order << name;
            ends[name] << end;
            spans[name] << end - previous;
            previous = end;
        }
    }
    if (done == 0)
        return 1;
    // "main" spans the loading of the program and its libraries.
    std::printf("start-up phases, median of %d starts (ms)\n", done);
    std::printf("  %-12s %8s %8s\n", "phase", "took", "ended");
    for (const QString &name : order)
        std::printf("  %-12s %8.1f %8.1f\n", qPrintable(name), median(spans[name]), median(ends[name]));
    return 0;
}
