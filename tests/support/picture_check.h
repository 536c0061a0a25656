#pragma once
// Whether every effect's moving picture in pictures/ is there, moves, and was taken from the
// page the effect has now: the export (catalogue.json and by/, as effects-export writes them)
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
#include <QString>
#include <QStringList>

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

// Why a picture does not do as a moving picture of 480x300, or an empty string.
inline QString pictureProblem(const QString &file)
{
    QImageReader reader(file);
    if (!reader.canRead())
        return QStringLiteral("Qt cannot read it (%1)").arg(reader.errorString());
    QImage first;
    int frames = 0;
    bool moves = false;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        if (frames++ == 0) {
            first = frame;
            if (frame.size() != QSize(480, 300))
                return QStringLiteral("it is %1x%2, not 480x300").arg(frame.width()).arg(frame.height());
        } else if (frame != first) {
            moves = true;
            break;
        }
        if (!reader.supportsAnimation())
            break;
    }
    if (frames == 0)
        return QStringLiteral("Qt cannot decode it (%1)").arg(reader.errorString());
    if (!moves)
        return QStringLiteral("it does not move (%1 frame(s), all the same)").arg(frames);
    return {};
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
            if (const QString problem = pictureProblem(picture); !problem.isEmpty())
                fault(problem);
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
