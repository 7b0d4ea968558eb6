// Telling stored paint styles apart: each style and each map is a dictionary holding its own "__" keys, nested
// styles being dictionaries of their own shape. The stroke shapes contain the fill shapes, so a caller telling them
// apart tests the stroke shapes first. And the names under which caps and joins are stored.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::plat {
class PersistentDictionary;
}

namespace vkc::core {

// False for no dictionary. A key is present when the dictionary's lookup finds a value under it, of any kind.
bool hasDashStyleMapShape(plat::PersistentDictionary* dictionary);
bool hasDashStyleShape(plat::PersistentDictionary* dictionary);
bool hasFillStyleMapShape(plat::PersistentDictionary* dictionary);
bool hasFillStyleShape(plat::PersistentDictionary* dictionary);
bool hasStrokeStyleMapShape(plat::PersistentDictionary* dictionary);
bool hasStrokeStyleShape(plat::PersistentDictionary* dictionary);
bool hasPathStyleMapShape(plat::PersistentDictionary* dictionary);
bool hasPathStyleShape(plat::PersistentDictionary* dictionary);

// "butt", "round", "proj"; "" for any other code.
std::string strokeCapName(int32_t cap);
// "miter", "round", "bevel"; "" for any other code.
std::string strokeJoinName(int32_t join);
// Exactly "round" and "proj" (byte for byte); butt for any other text.
int32_t strokeCapFromName(const std::string& name);
// Exactly "round" and "bevel"; miter for any other text.
int32_t strokeJoinFromName(const std::string& name);

} // namespace vkc::core
