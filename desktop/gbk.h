#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vantrel {

// The text in code page 936 (GBK), or nothing when a character has no GBK form:
// a page must never reach the disk with a character silently replaced.
std::optional<QByteArray> encodeGbk(const QString &text);
QString decodeGbk(const QByteArray &bytes);

} // namespace vantrel
