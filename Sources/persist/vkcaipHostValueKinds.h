// Telling host values apart in a tree: each kind is a JSON object holding all of its own "__" keys. One
// classification serves every place that wraps an object (the host-aware containers and the preference factory),
// so they can never disagree about what a member is.
#pragma once

#include "vkcjsonNode.h"
#include "vkcplatPersistentData.h"

#include <cstdint>

namespace vkc::aip {

// True for an object node holding every key of the kind; the members' kinds and extra members do not matter.
bool isArtboardPointNode(const json::Node* node);
bool isArtboardRectNode(const json::Node* node);
bool isArtColorNode(const json::Node* node);
bool isColorNode(const json::Node* node);
bool isFontNode(const json::Node* node);
bool isMatrixNode(const json::Node* node);
bool isPointNode(const json::Node* node);
bool isRectNode(const json::Node* node);
bool isSizeNode(const json::Node* node);

// The data type an object node is wrapped as: the first kind whose keys it holds, in the order artboard point,
// artboard rectangle, art colour, colour, font, matrix, point, rectangle, size; else a dictionary. 0 for null and
// for nodes that are not objects.
int32_t hostObjectType(const json::Node* node);

// Wraps a node, taking over the caller's reference: arrays and dictionaries as the host-aware containers, objects
// of a host kind as that kind's value, other kinds as the plain persistent values. Null for a null pointer and a
// JSON null (the reference is released).
plat::PersistentData* wrapHostNode(json::Node* adopted);

} // namespace vkc::aip
