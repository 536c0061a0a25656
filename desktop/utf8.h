#pragma once

// The catalogue's texts are UTF-8 std::string_views; widgets and files want QString.

#include <QString>
#include <string_view>

namespace vantrel {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace vantrel
