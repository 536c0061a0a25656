/*
 * Converts text to and from GBK with Qt's stateless converters, so no state carries over between
 * calls.
 */
#include "desktop/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vantrel {

std::optional<QByteArray> encodeGbk(const QString &text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    // A character with no GBK form sets the error flag, and nothing is returned instead of a page
    // with a replaced character.
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString decodeGbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace vantrel
