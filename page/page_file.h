#pragma once

// Reading the author's page and writing it back safely: the write is atomic, the previous
// bytes are kept beside the page as a numbered backup that is never overwritten, a page
// changed on disk since it was read is left alone, a link stays a link and the mode is kept.

#include <QByteArray>
#include <QString>

namespace vantrel::page {

// A page larger than this is refused: no hand-written page is, and reading one whole would
// only cost memory.
inline constexpr qint64 LargestPage = 50LL * 1024 * 1024;

struct PageFile {
    bool ok = false;
    bool badArgument = false; // no such file, a folder: the caller named the wrong thing
    QString error;            // in Chinese, naming the file
    QString path;             // the file that is written: a link's target
    QByteArray bytes;
};

PageFile readPageFile(const QString &path);

struct PageWrite {
    bool ok = false;
    QString error;      // in Chinese, naming the file; the page is as it was
    QString backupPath; // the page's previous bytes
    QByteArray written; // digest of what was written, for undo
};

// Writes bytes over the page read as page, after keeping its previous bytes in a new backup.
PageWrite writePageFile(const PageFile &page, const QByteArray &bytes);

// Puts the backup back, provided the page still holds what was written; the backup then goes.
PageWrite undoPageWrite(const QString &path, const QString &backupPath, const QByteArray &writtenDigest);

} // namespace vantrel::page
