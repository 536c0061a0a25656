/*
 * Builds the one shared search index on the first call and returns that same instance on every
 * later call.
 */
#include "find/search_index.h"

namespace vantrel {

const EffectSearch &searchIndex()
{
    static const EffectSearch index;
    return index;
}

} // namespace vantrel
