/*
 * Maps the charset labels pages use to the encoding names this program works with, checks and
 * decodes bytes, and writes UTF-8 code in a page's own encoding. encodeCode first converts the
 * whole text and keeps the result only if decoding it gives the text back. Otherwise it goes
 * character by character: a character the encoding lacks becomes a hexadecimal character reference
 * when its byte offset falls in a referenceable range, and anywhere else the whole conversion
 * fails.
 */
#include "page/page_encoding.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace vantrel::page {

QByteArray encodingForLabel(const QByteArray &label)
{
    // Trimmed and lowercased first, so " GB2312 " and "gb2312" find the same key.
    const QByteArray l = label.trimmed().toLower();
    static const QHash<QByteArray, QByteArray> known = {
        {"utf-8", "UTF-8"},
        {"utf8", "UTF-8"},
        {"unicode-1-1-utf-8", "UTF-8"},
        {"utf-16", "UTF-8"},
        {"utf-16le", "UTF-8"},
        {"utf-16be", "UTF-8"},
        {"gb2312", "GBK"},
        {"gbk", "GBK"},
        {"x-gbk", "GBK"},
        {"chinese", "GBK"},
        {"csgb2312", "GBK"},
        {"csiso58gb231280", "GBK"},
        {"gb_2312", "GBK"},
        {"gb_2312-80", "GBK"},
        {"iso-ir-58", "GBK"},
        {"cp936", "GBK"},
        {"windows-936", "GBK"},
        {"gb18030", "GB18030"},
        {"iso-8859-1", "windows-1252"},
        {"latin1", "windows-1252"},
        {"l1", "windows-1252"},
        {"us-ascii", "windows-1252"},
        {"ascii", "windows-1252"},
        {"windows-1252", "windows-1252"},
        {"cp1252", "windows-1252"},
        {"iso8859-1", "windows-1252"},
        {"iso_8859-1", "windows-1252"},
        {"big5", "Big5"},
        {"big5-hkscs", "Big5"},
        {"x-x-big5", "Big5"},
    };
    // The table is consulted before Qt's converters, so its browser-style readings win over
    // whatever a converter would call the label.
    if (const auto it = known.constFind(l); it != known.constEnd())
        return *it;
    if (l.isEmpty())
        return {};
    // Any other label is tried as a Qt converter name; the converter's own name is returned, or
    // empty when Qt has none.
    const QStringEncoder encoder(l.constData());
    return encoder.isValid() ? QByteArray(encoder.name()) : QByteArray();
}

bool isUtf8(QByteArrayView bytes)
{
    // Stateless, so the verdict rests on these bytes alone; hasError is set by any invalid
    // sequence.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes); // the decoding happens here, not in decode()
    return !decoder.hasError();
}

QString decodeWith(const QByteArray &encoding, QByteArrayView bytes)
{
    if (encoding == "UTF-8")
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

namespace {

bool inRanges(const std::vector<Range> &ranges, qsizetype at)
{
    return std::any_of(ranges.begin(), ranges.end(), [at](const Range &r) { return at >= r.begin && at < r.end; });
}

} // namespace

std::optional<QByteArray> encodeCode(const QByteArray &utf8, const QByteArray &encoding,
                                     const std::vector<Range> &referenceable, QString *error)
{
    // A UTF-8 page takes the code unchanged, so referenceable is not consulted.
    if (encoding == "UTF-8")
        return utf8;
    const QString text = QString::fromUtf8(utf8);
    QStringEncoder encoder(encoding.constData(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    // Some converters put '?' in silently (Latin-1 among them): only a way back proves it.
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError() && QString(decoder.decode(whole)) == text)
        return whole;

    // Character by character: i is a byte offset into utf8, which is what the referenceable ranges
    // hold.
    QByteArray out;
    out.reserve(utf8.size() * 2);
    QHash<char32_t, QByteArray> written; // empty: the encoding has no form for it
    qsizetype i = 0;
    while (i < utf8.size()) {
        const uchar lead = uchar(utf8[i]);
        // Bytes below 0x80 are copied without asking the encoder.
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        // The width comes from the lead byte alone, e.g. 0xE4 gives 3 and 0xF0 gives 4, so utf8 is
        // expected to be well-formed.
        const qsizetype width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const QString one = QString::fromUtf8(utf8.constData() + i, width);
        const char32_t code = one.toUcs4().value(0);
        // Each distinct character is converted once, and its bytes, or empty for no form, are
        // cached.
        auto it = written.find(code);
        if (it == written.end()) {
            QStringEncoder oneEncoder(encoding.constData(), QStringConverter::Flag::Stateless);
            QStringDecoder oneDecoder(encoding.constData(), QStringConverter::Flag::Stateless);
            QByteArray bytes = oneEncoder.encode(one);
            // The same round-trip test as for the whole text, applied to this one character.
            if (oneEncoder.hasError() || QString(oneDecoder.decode(bytes)) != one)
                bytes.clear();
            it = written.insert(code, bytes);
        }
        if (!it->isEmpty()) {
            out += *it;
        } else if (inRanges(referenceable, i)) {
            // E.g. U+2603 becomes &#x2603; and U+1F600 becomes &#x1F600;, with the hex digits in
            // upper case.
            out += "&#x" + QByteArray::number(uint(code), 16).toUpper() + ';';
        } else {
            if (error)
                *error = QStringLiteral("字符“%1”在网页的编码（%2）中没有，而它在脚本、样式或注释里，"
                                        "那里无法改写成字符引用")
                             .arg(one, QString::fromLatin1(encoding));
            // The first such character outside a referenceable range ends the whole conversion; no
            // partial output is returned.
            return std::nullopt;
        }
        i += width;
    }
    return out;
}

} // namespace vantrel::page
