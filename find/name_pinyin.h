#pragma once

// The pinyin of every effect's name, made at build time by tools/make_pinyin_table.cpp:
// one entry per item, categories in display order and items in list order; each entry is
// the name's tokens separated by single spaces, one token per character that reads as
// letters or digits ("QQ菜单" gives "q q cai dan").

#include <cstddef>
#include <string_view>

namespace vantrel {

extern const std::string_view NamePinyin[];
extern const std::size_t NamePinyinCount;

// The pinyin of every item's keywords (catalog/effect_meaning.cpp), one entry per item in the
// same order: the keywords' tokens, keyword by keyword separated by "|", in the order of the
// keywords; a keyword with no Chinese gives an empty part.
extern const std::string_view KeywordPinyin[];
extern const std::size_t KeywordPinyinCount;

} // namespace vantrel
