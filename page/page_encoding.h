#pragma once

// The page's own encoding, and our code written in it. Internal to page/.

#include "page/page_markup.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantrel::page {

// The name this program writes in for a charset label as pages use them, following what
// browsers do with it (gb2312 is read as GBK, latin1 as windows-1252, a meta utf-16 as UTF-8);
// empty for a label no converter here knows.
QByteArray encodingForLabel(const QByteArray &label);

bool isUtf8(QByteArrayView bytes);

QString decodeWith(const QByteArray &encoding, QByteArrayView bytes);

// utf8 written in encoding. A character the encoding cannot hold becomes a character reference
// where one is read as the character (referenceable ranges of utf8); anywhere else it is an
// error, said in *error.
std::optional<QByteArray> encodeCode(const QByteArray &utf8, const QByteArray &encoding,
                                     const std::vector<Range> &referenceable, QString *error);

} // namespace vantrel::page
