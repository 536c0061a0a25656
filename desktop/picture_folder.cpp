/*
 * Decides the pictures folder on first use and keeps it for the run. A build tree's CMakeCache.txt
 * leads to its source checkout's pictures folder; otherwise a path relative to the executable's
 * folder is used. usePicturesFolder replaces the kept choice or clears it.
 */
#include "desktop/picture_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#ifndef VANTREL_INSTALLED_PICTURES_FROM_BIN
// Relative to the executable's folder; a build may define another path.
#define VANTREL_INSTALLED_PICTURES_FROM_BIN "../share/vantrel-effects/pictures"
#endif

namespace vantrel {

namespace {

QString chosenPicturesFolder;

// The source checkout a build tree was made from, as its cache records it; empty when binDir
// is no build tree (an installation holds no CMakeCache.txt).
QString sourceCheckoutOf(const QString &binDir)
{
    QFile cache(binDir + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (!cache.atEnd()) {
        // Trimmed so the line's newline and trailing spaces stay out of the returned path.
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size()));
    }
    return {};
}

} // namespace

QString picturesFolderFor(const QString &binDir)
{
    const QString checkout = sourceCheckoutOf(binDir);
    // Example: with binDir /usr/bin and no cache, cleanPath gives
    // /usr/share/vantrel-effects/pictures.
    return checkout.isEmpty()
               ? QDir::cleanPath(binDir + QLatin1Char('/') + QStringLiteral(VANTREL_INSTALLED_PICTURES_FROM_BIN))
               : QDir::cleanPath(checkout + QStringLiteral("/pictures"));
}

QString picturesFolder()
{
    if (chosenPicturesFolder.isEmpty())
        chosenPicturesFolder = picturesFolderFor(QCoreApplication::applicationDirPath());
    return chosenPicturesFolder;
}

void usePicturesFolder(const QString &folder)
{
    // An empty folder clears the kept choice, so the next picturesFolder() call works it out
    // again.
    chosenPicturesFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString pictureFile(const QString &selector, int listIndex)
{
    // Example: selector snow with index 3 gives <folder>/snow-3.webp.
    return picturesFolder() + QStringLiteral("/%1-%2.webp").arg(selector).arg(listIndex);
}

} // namespace vantrel
