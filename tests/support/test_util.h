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

// This process's resident memory in KiB, from /proc/self/status; -1 if it cannot be read.
inline long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
