// What the effects' moving pictures cost. Not a test: it measures and prints.
//   QT_QPA_PLATFORM=offscreen build/tests/bench/bench_pictures [PICTURES_DIR] [--gif N]
// The bytes of every picture in pictures/ (all, median, largest) and Qt's decoding time of
// each one's first frame and of its whole loop (median, slowest), as the gallery will decode
// them. With --gif N (N > 0), N pictures spread over the catalogue are made again as GIFs from the same frames
// (tools/pictures/encode.py, Pillow) and measured the same way, for the comparison.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Parallel lists: entry i of each list belongs to the i-th file passed to measure.
struct Figures {
    QList<qint64> bytes;
    QList<double> firstFrameMs, loopMs;
    QList<int> frames;
};

// Sorts a copy; with an even count it returns the upper of the two middle values, e.g. four values
// give the one at index 2. An empty list gives T(), so printing an empty Figures shows zeros.
template <typename T>
T median(QList<T> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? T() : v[v.size() / 2];
}

template <typename T>
T largest(const QList<T> &v)
{
    return v.isEmpty() ? T() : *std::max_element(v.begin(), v.end());
}

// For each file, decodes it three times and keeps the shortest first-frame and whole-loop times.
Figures measure(const QStringList &files)
{
    Figures f;
    for (const QString &file : files) {
        f.bytes << QFileInfo(file).size();
        // The best of three, so a busy machine's pauses say less.
        double first = 1e9, loop = 1e9;
        int frames = 0;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            QImageReader reader(file);
            QImage image = reader.read();
            // The first-frame time includes building the reader, so it covers opening the file as
            // well.
            first = std::min(first, double(t.nsecsElapsed()) / 1e6);
            // Frames come from the last run only; a still picture counts as one frame because
            // supportsAnimation stops the loop, and an unreadable one counts as zero.
            frames = image.isNull() ? 0 : 1;
            while (reader.supportsAnimation() && !(image = reader.read()).isNull())
                ++frames;
            // The loop time runs from the same start, so it includes the first frame.
            loop = std::min(loop, double(t.nsecsElapsed()) / 1e6);
        }
        f.firstFrameMs << first;
        f.loopMs << loop;
        f.frames << frames;
    }
    return f;
}

void print(const char *what, const Figures &f)
{
    qint64 total = 0;
    for (qint64 b : f.bytes)
        total += b;
    std::printf("%s: %lld pictures, %lld bytes in all (%.2f MiB); each: median %lld bytes, largest %lld\n", what,
                static_cast<long long>(f.bytes.size()), static_cast<long long>(total), double(total) / (1024 * 1024),
                static_cast<long long>(median(f.bytes)), static_cast<long long>(largest(f.bytes)));
    std::printf("  frames decoded: median %d, most %d\n", median(f.frames), largest(f.frames));
    std::printf("  first frame: median %.2f ms, slowest %.2f ms\n", median(f.firstFrameMs), largest(f.firstFrameMs));
    std::printf("  whole loop:  median %.2f ms, slowest %.2f ms\n", median(f.loopMs), largest(f.loopMs));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("pictures"), QStringLiteral("the pictures' folder"));
    parser.addOption({QStringLiteral("gif"), QStringLiteral("make N of them again as GIFs"), QStringLiteral("N"),
                      QStringLiteral("0")});
    parser.addHelpOption();
    parser.process(app);
    const QString folder = parser.positionalArguments().value(0, QStringLiteral(VANTREL_SOURCE_DIR "/pictures"));

    QStringList webp;
    // Names are sorted, so the GIF sample below always takes the same files.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.webp")}, QDir::Files, QDir::Name))
        webp << QDir(folder).filePath(name);
    if (webp.isEmpty()) {
        std::fprintf(stderr, "no pictures in %s\n", qUtf8Printable(folder));
        return 1;
    }
    if (!QImageReader::supportedImageFormats().contains("webp")) {
        std::fprintf(stderr, "Qt reads no WebP here: install qt6-image-formats-plugins\n");
        return 1;
    }
    const Figures webpFigures = measure(webp);
    print("WebP", webpFigures);

    // The count is capped at the number of WebP files; a value that is not a number converts to 0
    // and skips the comparison.
    const int gifs = std::min<int>(parser.value(QStringLiteral("gif")).toInt(), webp.size());
    if (gifs > 0) {
        QTemporaryDir dir;
        QStringList gif, sampled;
        for (int i = 0; i < gifs; ++i) {
            // Spreads the sample evenly by index: with 135 pictures and N = 4 it takes indices 0,
            // 33, 67 and 101.
            sampled << webp[i * webp.size() / gifs];
            const QString out = dir.filePath(QFileInfo(sampled.last()).completeBaseName() + QStringLiteral(".gif"));
            // QProcess::execute waits for the script and returns its exit status, or a negative
            // value if it cannot start or crashes; any status other than 0 ends the run.
            const int status = QProcess::execute(
                QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(VANTREL_SOURCE_DIR "/tools/pictures/encode.py"), out, QStringLiteral("8"),
                 QStringLiteral("480x300"), sampled.last()});
            if (status != 0) {
                std::fprintf(stderr, "could not make %s (status %d)\n", qUtf8Printable(out), status);
                return 1;
            }
            gif << out;
        }
        // The sampled WebPs are measured again on their own, so the GIF figures compare against
        // exactly the same pictures.
        const Figures sample = measure(sampled);
        print("\nWebP, the sample", sample);
        const Figures gifFigures = measure(gif);
        print("GIF, the same frames", gifFigures);
        qint64 webpBytes = 0, gifBytes = 0;
        for (qint64 b : sample.bytes)
            webpBytes += b;
        for (qint64 b : gifFigures.bytes)
            gifBytes += b;
        // Extrapolates from the sample's mean GIF size: 4 MiB of GIF over 4 samples with 135
        // pictures in all gives about 135 MiB.
        std::printf("GIF / WebP bytes on the sample: %.1f; all %lld as GIF would be about %.1f MiB\n",
                    double(gifBytes) / double(webpBytes), static_cast<long long>(webp.size()),
                    double(gifBytes) / gifs * webp.size() / (1024 * 1024));
    }
    return 0;
}
