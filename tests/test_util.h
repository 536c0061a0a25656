#pragma once

#include "desktop/utf8.h"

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
