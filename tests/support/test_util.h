#pragma once

#include "desktop/utf8.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

inline constexpr auto &qs = vantrel::toQString;

// Splits a CR LF text into its lines; the final CR LF ends the last line.
inline QStringList crlfLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A figure in KiB from this process's /proc/self/status ("VmRSS", "VmHWM"); -1 if it cannot be read.
inline long statusKiB(const QByteArray &field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = field + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// This process's resident memory in KiB; -1 if it cannot be read.
inline long residentKiB()
{
    return statusKiB("VmRSS");
}
