#pragma once

// The pinyin of every effect's name, made at build time by tools/make_pinyin_table.cpp:
// one entry per item, categories in display order and items in list order; each entry is
// the name's tokens separated by single spaces, one token per character that reads as
// letters or digits ("QQ菜单" gives "q q cai dan").

#include <cstddef>
#include <string_view>

namespace vantrel {

extern const std::string_view kNamePinyin[];
extern const std::size_t kNamePinyinCount;

} // namespace vantrel
