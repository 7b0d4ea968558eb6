/*
 * Turns persistent values and JSON text into preference handles. makePref() checks the value, lets
 * handleFor() choose an empty handle by data type, then fills that handle with the value.
 * Dictionaries need a further step, since their data type does not tell a paint style from a plain
 * group; handleForDictionary() decides by shape. PrefData::fromJSON() parses and wraps its text,
 * then takes the same path.
 */
#include "vkccoreMakePref.h"

#include "vkcaipHostValueKinds.h"
#include "vkccoreArrayPref.h"
#include "vkccoreArtColorPref.h"
#include "vkccoreArtboardPointPref.h"
#include "vkccoreArtboardRectPref.h"
#include "vkccoreBoolPref.h"
#include "vkccoreColorPref.h"
#include "vkccoreDashStyleMapPref.h"
#include "vkccoreDashStylePref.h"
#include "vkccoreDictionaryPref.h"
#include "vkccoreFillStyleMapPref.h"
#include "vkccoreFillStylePref.h"
#include "vkccoreFontPref.h"
#include "vkccoreNumberPref.h"
#include "vkccorePathStyleMapPref.h"
#include "vkccorePathStylePref.h"
#include "vkccorePointPref.h"
#include "vkccoreRectPref.h"
#include "vkccoreSizePref.h"
#include "vkccoreStringPref.h"
#include "vkccoreStrokeStyleMapPref.h"
#include "vkccoreStrokeStylePref.h"
#include "vkccoreStyleShapes.h"
#include "vkccoreTransformMatrixPref.h"
#include "vkcjsonText.h"
#include "vkcplatPersistentDictionary.h"

namespace vkc::core {

namespace {

// The empty handle a dictionary's shape calls for.
std::unique_ptr<PrefData> handleForDictionary(plat::PersistentDictionary* dictionary) {
    // The first match wins, so the order of these tests is part of the result. For each style the
    // map shape is tried before the style itself.
    if (hasDashStyleMapShape(dictionary))
        return std::make_unique<DashStyleMapPref>();
    if (hasDashStyleShape(dictionary))
        return std::make_unique<DashStylePref>();
    if (hasStrokeStyleMapShape(dictionary))
        return std::make_unique<StrokeStyleMapPref>();
    // A dictionary that passes both this test and hasFillStyleShape becomes a StrokeStylePref and
    // never reaches the fill tests.
    if (hasStrokeStyleShape(dictionary))
        return std::make_unique<StrokeStylePref>();
    if (hasFillStyleMapShape(dictionary))
        return std::make_unique<FillStyleMapPref>();
    if (hasFillStyleShape(dictionary))
        return std::make_unique<FillStylePref>();
    if (hasPathStyleMapShape(dictionary))
        return std::make_unique<PathStyleMapPref>();
    if (hasPathStyleShape(dictionary))
        return std::make_unique<PathStylePref>();
    return std::make_unique<DictionaryPref>();
}

// The empty handle a value's data type calls for; none for a type no handle holds.
std::unique_ptr<PrefData> handleFor(plat::PersistentData& value) {
    using V = plat::PersistentData;
    switch (value.dataType()) {
    case V::ArrayType:
        return std::make_unique<ArrayPref>();
    case V::ArtboardPointType:
        return std::make_unique<ArtboardPointPref>();
    case V::ArtboardRectType:
        return std::make_unique<ArtboardRectPref>();
    case V::ArtColorType:
        return std::make_unique<ArtColorPref>();
    case V::BoolType:
        return std::make_unique<BoolPref>();
    case V::ColorType:
        return std::make_unique<ColorPref>();
    case V::FontType:
        return std::make_unique<FontPref>();
    case V::MatrixType:
        return std::make_unique<TransformMatrixPref>();
    case V::NumberType:
        return std::make_unique<NumberPref>();
    case V::PointType:
        return std::make_unique<PointPref>();
    case V::RectType:
        return std::make_unique<RectPref>();
    case V::SizeType:
        return std::make_unique<SizePref>();
    case V::StringType:
        return std::make_unique<StringPref>();
    case V::DictionaryType:
        // The shape tests need the dictionary type, so a value that reports DictionaryType but
        // fails the cast gets no handle.
        if (auto* dictionary = dynamic_cast<plat::PersistentDictionary*>(&value))
            return handleForDictionary(dictionary);
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<PrefData> makePref(std::unique_ptr<plat::PersistentData> value) {
    // Also covers a null passed on by a caller, such as a lookup that found nothing, so callers
    // need no test of their own.
    if (!value || !value->__nodePtr())
        return nullptr;
    // The value is still owned by the unique_ptr here, so returning early for an unsupported kind
    // frees it.
    std::unique_ptr<PrefData> handle = handleFor(*value);
    if (!handle)
        return nullptr;
    // The node is fetched in its own statement because the order of evaluating call arguments is
    // unspecified. Inside the call below, release() could run first and leave value null when
    // node() is called.
    json::Node* node = value->node();
    // After release() this function no longer owns the value; on failure it drops only the handle.
    if (!__fillPrefRecord(*handle, node, value.release()))
        return nullptr;
    return handle;
}

std::unique_ptr<PrefData> PrefData::fromJSON(const std::string& text) {
    // The wrapped node is owned from the start, and a null from wrapHostNode() comes back as a
    // null handle through the first check in makePref().
    return makePref(std::unique_ptr<plat::PersistentData>(aip::wrapHostNode(json::parseJSON(text))));
}

} // namespace vkc::core
