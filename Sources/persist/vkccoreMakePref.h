// The preference factories: a persistent value, or a JSON text, as a new handle of the class its kind calls for.
#pragma once

#include "vkccorePrefData.h"

#include <memory>

namespace vkc::plat {
class PersistentData;
}

namespace vkc::core {

// A new handle over the value, which it takes over, entered in the registry under the value's node; none (the
// value freed) without a value, without a node, or for a kind no handle holds. A dictionary gets the class of the
// first paint-style shape it has, tested with the stroke shapes before the fill shapes they contain; a plain
// dictionary handle otherwise.
std::unique_ptr<PrefData> makePref(std::unique_ptr<plat::PersistentData> value);

} // namespace vkc::core
