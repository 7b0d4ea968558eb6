/*
 * Recognises which kind of host value a JSON node holds and wraps it in the matching persistent
 * object. Objects carry no single kind tag: each detector looks for a set of marker keys,
 * hostObjectType() takes the first detector that agrees, and wrapHostNode() turns that type into a
 * wrapper. An object that matches no detector is a dictionary.
 */
#include "vkcaipHostValueKinds.h"

#include "vkcaipPersistentArray.h"
#include "vkcaipPersistentArtColor.h"
#include "vkcaipPersistentArtboardPoint.h"
#include "vkcaipPersistentArtboardRect.h"
#include "vkcaipPersistentColor.h"
#include "vkcaipPersistentDictionary.h"
#include "vkcaipPersistentFont.h"
#include "vkcaipPersistentMatrix.h"
#include "vkcaipPersistentPoint.h"
#include "vkcaipPersistentRect.h"
#include "vkcaipPersistentSize.h"

#include <initializer_list>

namespace vkc::aip {

using plat::PersistentData;

namespace {

// Tests only that the keys are present: their values are not looked at and extra keys do no harm.
// A null node, or one without a member map, holds nothing.
bool holdsAll(const json::Node* node, std::initializer_list<const char*> keys) {
    const json::Node::MemberMap* members = node ? node->members() : nullptr;
    if (!members) {
        return false;
    }
    for (const char* key : keys) {
        if (members->find(key) == members->end()) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isArtboardPointNode(const json::Node* node) {
    return holdsAll(node, {"__abx", "__aby"});
}

bool isArtboardRectNode(const json::Node* node) {
    return holdsAll(node, {"__aborigin", "__absize"});
}

bool isArtColorNode(const json::Node* node) {
    return holdsAll(node, {"__c1", "__c2", "__c3", "__c4", "__type", "__customFlags", "__customName", "__customTint",
                           "__customType"});
}

bool isColorNode(const json::Node* node) {
    return holdsAll(node, {"__r", "__g", "__b", "__o"});
}

// Shares "__size" with the rect kind, so only "__face" against "__origin" tells the two apart.
bool isFontNode(const json::Node* node) {
    return holdsAll(node, {"__face", "__size"});
}

bool isMatrixNode(const json::Node* node) {
    return holdsAll(node, {"__a", "__b", "__c", "__d", "__tx", "__ty"});
}

bool isPointNode(const json::Node* node) {
    return holdsAll(node, {"__x", "__y"});
}

bool isRectNode(const json::Node* node) {
    return holdsAll(node, {"__origin", "__size"});
}

bool isSizeNode(const json::Node* node) {
    return holdsAll(node, {"__w", "__h"});
}

// Gives 0 for null and for whatever is not an object, arrays included. For example,
// {"__x":1,"__y":2,"tag":3} fails the detectors before isPointNode and yields PointType, while
// {"__x":1} lacks "__y", passes none and yields DictionaryType.
int32_t hostObjectType(const json::Node* node) {
    if (!node || node->type() != json::ObjectType) {
        return 0;
    }
    // The order decides objects holding the keys of several kinds.
    static constexpr struct {
        bool (*detects)(const json::Node*);
        int32_t type;
    } kinds[] = {
        {isArtboardPointNode, PersistentData::ArtboardPointType},
        {isArtboardRectNode, PersistentData::ArtboardRectType},
        {isArtColorNode, PersistentData::ArtColorType},
        {isColorNode, PersistentData::ColorType},
        {isFontNode, PersistentData::FontType},
        {isMatrixNode, PersistentData::MatrixType},
        {isPointNode, PersistentData::PointType},
        {isRectNode, PersistentData::RectType},
        {isSizeNode, PersistentData::SizeType},
    };
    // The first match wins: an object with "__face", "__origin" and "__size" satisfies both the
    // font and the rect detector and is reported as a font.
    for (const auto& kind : kinds) {
        if (kind.detects(node)) {
            return kind.type;
        }
    }
    return PersistentData::DictionaryType;
}

// The node is handed on to the wrapper that is returned; null gives null. A kind added to the
// table above needs its case here too, or its nodes fall to the default branch.
PersistentData* wrapHostNode(json::Node* adopted) {
    if (!adopted) {
        return nullptr;
    }
    // Arrays are taken out first because hostObjectType() would give them 0, the same as a plain
    // value.
    if (adopted->type() == json::ArrayType) {
        return new PersistentArray(adopted);
    }
    switch (hostObjectType(adopted)) {
    case PersistentData::ArtboardPointType:
        return new PersistentArtboardPoint(adopted);
    case PersistentData::ArtboardRectType:
        return new PersistentArtboardRect(adopted);
    case PersistentData::ArtColorType:
        return new PersistentArtColor(adopted);
    case PersistentData::ColorType:
        return new PersistentColor(adopted);
    case PersistentData::FontType:
        return new PersistentFont(adopted);
    case PersistentData::MatrixType:
        return new PersistentMatrix(adopted);
    case PersistentData::PointType:
        return new PersistentPoint(adopted);
    case PersistentData::RectType:
        return new PersistentRect(adopted);
    case PersistentData::SizeType:
        return new PersistentSize(adopted);
    case PersistentData::DictionaryType:
        return new PersistentDictionary(adopted);
    // Nodes that are neither object nor array arrive here with type 0.
    default:
        return PersistentData::__wrap(adopted);
    }
}

} // namespace vkc::aip
