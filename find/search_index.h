#pragma once

// The program's one search index, which the search window and the gallery share: reading
// every effect's text takes a while and a good deal of memory, so it is done once, when the
// first of them opens.

#include "find/effect_search.h"

namespace vantrel {

const EffectSearch &searchIndex();

} // namespace vantrel
