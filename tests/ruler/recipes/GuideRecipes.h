// The recipes of tests/ruler/recipes/GuideRecipes.cpp that GuideRecipesTest runs.
#pragma once

#include "vkccoreArray.h"
#include "vkccoreDictionary.h"

#include <cstdint>
#include <memory>
#include <string>

namespace guiderecipes {

// Can be null, for one when no document is open, so check it before dereferencing it for roomList.
std::unique_ptr<vkc::core::ai::Dictionary> documentRecord();
bool roomList(vkc::core::ai::Dictionary& record, vkc::core::ai::Array& rooms);
bool appendRoom(vkc::core::ai::Array& rooms, const std::string& name, double area);
// On false, name may already be overwritten, since the area is read last.
bool roomAt(const vkc::core::ai::Array& rooms, int32_t index, std::string& name, double& area);

} // namespace guiderecipes
