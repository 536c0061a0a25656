#pragma once
// Whether every effect's moving picture in pictures/ is there, moves through at least three
// different frames, shows no file path or file name, and was taken from the page the effect
// has now: the export (catalogue.json and by/, as effects-export writes them)
// against pictures/manifest.json, which holds the SHA-256 of each page the recorder played.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

struct PictureFault {
    QString key;  // <selector>-<index>
    QString name; // the effect's name
    QString why;
};

struct PictureCheck {
    QList<PictureFault> faults; // one per item at most, in catalogue order
    QString error;              // the export or the manifest could not be read
    qint64 totalBytes = 0;      // of every picture found
    int items = 0;
    struct Share {
        QString key;
        QString name;
        double share; // of the frame that ever changes
    };
    QList<Share> shares; // of every picture read
};

inline QJsonObject readJsonObject(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
    if (!doc.isObject())
        *error = QStringLiteral("%1 is not a JSON object: %2").arg(path, parseError.errorString());
    return doc.object();
}

// What a picture shows over its frames.
struct PictureFrames {
    QString problem;          // why it does not do as a moving picture of 480x300, or empty
    int distinct = 0;         // frames that differ from every earlier one
    double changingShare = 0; // of the frame's pixels, the share that ever differs from the first frame
};

// Lossy encoding shifts a pixel's channels a little; a change is a step larger than that.
constexpr int pixelStep = 40;

inline PictureFrames readPicture(const QString &file)
{
    PictureFrames result;
    QImageReader reader(file);
    if (!reader.canRead()) {
        result.problem = QStringLiteral("Qt cannot read it (%1)").arg(reader.errorString());
        return result;
    }
    QList<QImage> seen;
    QImage first;
    QList<bool> changed;
    int frames = 0;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        frame = frame.convertToFormat(QImage::Format_RGB32);
        if (frames++ == 0) {
            first = frame;
            if (frame.size() != QSize(480, 300)) {
                result.problem = QStringLiteral("it is %1x%2, not 480x300").arg(frame.width()).arg(frame.height());
                return result;
            }
            changed.fill(false, frame.width() * frame.height());
        } else if (frame.size() == first.size()) {
            for (int y = 0; y < frame.height(); ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(first.constScanLine(y));
                const auto *b = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
                for (int x = 0; x < frame.width(); ++x) {
                    const int step = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                               std::abs(qBlue(a[x]) - qBlue(b[x]))});
                    if (step > pixelStep)
                        changed[y * frame.width() + x] = true;
                }
            }
        }
        if (!seen.contains(frame))
            seen.append(frame);
        if (!reader.supportsAnimation())
            break;
    }
    if (frames == 0) {
        result.problem = QStringLiteral("Qt cannot decode it (%1)").arg(reader.errorString());
        return result;
    }
    result.distinct = int(seen.size());
    if (!changed.isEmpty())
        result.changingShare = double(changed.count(true)) / double(changed.size());
    if (result.distinct == 1)
        result.problem = QStringLiteral("it does not move (%1 frame(s), all the same)").arg(frames);
    else if (result.distinct < 3)
        result.problem = QStringLiteral("it nearly stands still: %1 different frames of %2, fewer than three")
                             .arg(result.distinct)
                             .arg(frames);
    return result;
}

// A file path, an address on this machine or one of our own page files' names, in the text a
// picture shows: a picture is of the effect, never of where it was made.
inline QString shownPath(const QString &text)
{
    static const QRegularExpression path(
        QStringLiteral(R"((file:/\S*|(?<![\w.])/(?:tmp|home|work|root|usr|var|build)/\S*|[\w~.-]+\.html?\b))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = path.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

inline PictureCheck checkPictures(const QString &exportDir, const QString &picturesDir)
{
    PictureCheck check;
    const QJsonObject catalogue = readJsonObject(exportDir + QStringLiteral("/catalogue.json"), &check.error);
    if (!check.error.isEmpty())
        return check;
    const QJsonObject manifest = readJsonObject(picturesDir + QStringLiteral("/manifest.json"), &check.error);
    if (!check.error.isEmpty())
        return check;
    for (const QJsonValue &category : catalogue.value(QStringLiteral("categories")).toArray()) {
        const QString selector = category[QStringLiteral("selector")].toString();
        for (const QJsonValue &item : category[QStringLiteral("items")].toArray()) {
            ++check.items;
            const QString key = QStringLiteral("%1-%2").arg(selector).arg(item[QStringLiteral("index")].toInt());
            const QString name = item[QStringLiteral("name")].toString();
            const QString external = item[QStringLiteral("externalPage")].toString();
            const QString page = external.isEmpty()
                                     ? QStringLiteral("%1/by/%2.htm").arg(exportDir, key)
                                     : exportDir + QLatin1Char('/') + QString(external).replace(QLatin1Char('\\'), QLatin1Char('/'));
            const auto fault = [&](const QString &why) { check.faults.append({key, name, why}); };

            const QJsonObject entry = manifest.value(key).toObject();
            const QString picture = picturesDir + QLatin1Char('/') + entry.value(QStringLiteral("picture")).toString();
            if (entry.isEmpty()) {
                fault(QStringLiteral("not in the manifest"));
                continue;
            }
            if (!QFileInfo(picture).isFile()) {
                fault(QStringLiteral("no picture %1").arg(picture));
                continue;
            }
            check.totalBytes += QFileInfo(picture).size();
            QFile pageFile(page);
            if (!pageFile.open(QIODevice::ReadOnly)) {
                fault(QStringLiteral("its page %1 cannot be read").arg(page));
                continue;
            }
            const QString digest = QString::fromLatin1(
                QCryptographicHash::hash(pageFile.readAll(), QCryptographicHash::Sha256).toHex());
            if (digest != entry.value(QStringLiteral("page")).toString()) {
                fault(QStringLiteral("its page has changed since the picture was taken"));
                continue;
            }
            // What the recorder read in its frames.
            if (const QString shown = shownPath(entry.value(QStringLiteral("shows")).toString()); !shown.isEmpty()) {
                fault(QStringLiteral("a frame shows a file path or file name: %1").arg(shown));
                continue;
            }
            const PictureFrames frames = readPicture(picture);
            check.shares.append({key, name, frames.changingShare});
            if (!frames.problem.isEmpty())
                fault(frames.problem);
        }
    }
    return check;
}

// What the developer reads when pictures are stale or missing: each item, and the one command
// that renews exactly those.
inline QString describeFaults(const QList<PictureFault> &faults)
{
    QString text;
    QStringList keys;
    for (const PictureFault &f : faults) {
        text += QStringLiteral("  %1 %2: %3\n").arg(f.key, f.name, f.why);
        keys << f.key;
    }
    return text + QStringLiteral("Renew them with: bash tools/pictures/renew.sh %1\n").arg(keys.join(QLatin1Char(' ')));
}
