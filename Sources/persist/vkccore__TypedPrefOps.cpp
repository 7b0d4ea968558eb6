/*
 * Gives preferences objects, dictionary preferences and array preferences one set of typed reads
 * and read-or-creates, addressed by key or by index. A read asks the owner's receiver for a value
 * of the wanted kind, and shareFound turns the answer into a handle through the factory and shares
 * it into the caller's. A read-or-create does the same with the receiver's creating call; when
 * another kind occupies a key, freeKey takes it out and the call is made once more. Styles go
 * through styleReadOrCreate, because the receiver knows them just as dictionaries.
 */
#include "vkccore__TypedPrefOps.h"

#include "vkcaipArtColor.h"
#include "vkcaipColor.h"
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
#include "vkcaipPreferences.h"
#include "vkcaipSize.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreArrayPref.h"
#include "vkccoreArtColor.h"
#include "vkccoreArtColorPref.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreArtboardPointPref.h"
#include "vkccoreArtboardRect.h"
#include "vkccoreArtboardRectPref.h"
#include "vkccoreBoolPref.h"
#include "vkccoreColor.h"
#include "vkccoreColorPref.h"
#include "vkccoreDashStyleMapPref.h"
#include "vkccoreDashStylePref.h"
#include "vkccoreDictionaryPref.h"
#include "vkccoreFillStyleMapPref.h"
#include "vkccoreFillStylePref.h"
#include "vkccoreFont.h"
#include "vkccoreFontPref.h"
#include "vkccoreMakePref.h"
#include "vkccoreNumberPref.h"
#include "vkccorePathStyleMapPref.h"
#include "vkccorePathStylePref.h"
#include "vkccorePoint.h"
#include "vkccorePointPref.h"
#include "vkccorePreferences.h"
#include "vkccoreRect.h"
#include "vkccoreRectPref.h"
#include "vkccoreSize.h"
#include "vkccoreSizePref.h"
#include "vkccoreStringPref.h"
#include "vkccoreStrokeStyleMapPref.h"
#include "vkccoreStrokeStylePref.h"
#include "vkccoreTransformMatrix.h"
#include "vkccoreTransformMatrixPref.h"
#include "vkcjsonNode.h"
#include "vkcplatPersistentData.h"

#include <windows.h>

#include <type_traits>

namespace vkc::core {

namespace {

// A found or made value through the factory, shared into `out` when it is of the wanted class and kind; the
// transient handle goes either way.
template <class Pref> bool shareFound(plat::PersistentData* found, int32_t code, Pref& out) {
    // Ownership passes to the factory's argument first, so the found value needs no cleanup on the
    // return paths below. If the factory makes nothing, the cast of a null pointer gives null and
    // the result is false.
    std::unique_ptr<PrefData> made = makePref(std::unique_ptr<plat::PersistentData>(found));
    auto* typed = dynamic_cast<Pref*>(made.get());
    // The cast alone would also accept a class derived from the wanted one, so the code has to
    // match as well. Until both hold, the caller's handle is left as it was.
    if (!typed || typed->type() != code)
        return false;
    out = *typed;
    // Assignment does nothing without a registry (after shutdown): then nothing was handed out.
    return out.__data() == typed->__data();
}

// What a member holds, for the line that says it was replaced.
const char* kindOfMember(const json::Node* member) {
    // This names the JSON type, not the preference class: a colour or a style kept as an object is
    // reported as an object.
    switch (member->type()) {
    case json::NullType:
        return "null";
    case json::BoolType:
        return "a boolean";
    case json::NumberType:
        return "a number";
    case json::StringType:
        return "a string";
    case json::ArrayType:
        return "an array";
    case json::ObjectType:
        return "an object";
    default:
        return "a value";
    }
}

} // namespace

__PersistentItemsOf::__PersistentItemsOf(const PrefItems* items) : items_(items) {
    if (!items)
        return;
    // Null items and handles without a value are skipped, so the list can be shorter than the
    // input: three items with an empty one in the middle give two entries. The entries are
    // pointers taken from the handles, which must stay alive while the list is in use.
    for (PrefData* item : *items) {
        if (plat::PersistentData* value = item ? handleImpl(*item) : nullptr)
            list_.pushBack(value);
    }
}

// The slot changes just when something was made; after a failure it still holds its earlier
// preference.
bool __intoSlot(std::unique_ptr<PrefData> made, std::unique_ptr<PrefData>& slot) {
    if (!made)
        return false;
    slot = std::move(made);
    return true;
}

// A key that holds null or a member of another kind gives it up, so that a read-or-create can file the default
// there: a handle left outside the file would take the user's later choices and lose them at every save. Said once
// on the debugger output, naming the plug-in and the member. False, with nothing changed, when the key holds a member
// of the kind asked (a read that failed for another reason) or nothing can be taken out.
template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::freeKey(Address at, int32_t code) {
    // Choosing at compile time also keeps the code below, which needs a string key, from being
    // built for an index.
    if constexpr (std::is_integral_v<std::remove_cvref_t<Address>>) {
        return false;
    } else {
        auto* r = owner().__typedReceiver();
        json::Node* object = r ? r->__nodePtr() : nullptr;
        // A member found here comes with a reference, given back by releaseNodeRef below. It keeps
        // the node usable after its removal from the object.
        json::Node* held = object ? object->member(at) : nullptr;
        // A key with no member is already free, which counts as success; without a receiver or an
        // object there is no place to free.
        if (!held)
            return object != nullptr;
        std::unique_ptr<PrefData> found;
        // Null is tested by itself because get() makes no preference of it. Otherwise the
        // preference codes are compared, not the JSON types, so an object that reads as a fill
        // style gives way to a request for a dash style. When get() fails on a member that is not
        // null, the member stays.
        const bool otherKind = held->type() == json::NullType || (owner().get(at, found) && found->type() != code);
        // Several plug-ins write to one debugger output: the line names whose setting it was.
        const aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
        const std::string whose = plugin ? plugin->name() + ": " : std::string();
        // The text is put together before the removal, while the member is certain to be in place
        // for kindOfMember, and is sent just when the member really went.
        const std::string line = whose + "Preference \"" + at + "\" held " + kindOfMember(held) +
                                 ", not the kind asked for; replaced by one holding its default\n";
        // The order of the operands matters: removeMember must not run for a member of the kind
        // asked for.
        const bool removed = otherKind && object->removeMember(held);
        // Given back whether or not the member was removed; held must not be used after this.
        json::releaseNodeRef(held);
        if (removed)
            OutputDebugStringA(line.c_str());
        return removed;
    }
}

// A typed read-or-create through the receiver's own: the found or new value, else, at a key that held another
// kind, a new one in its place.
template <class Owner, class Address>
template <class Pref, class Make>
bool __TypedPrefOps<Owner, Address>::readOrCreate(Address at, int32_t code, Pref& out, Make make) {
    auto* r = owner().__typedReceiver();
    if (!r)
        return false;
    // When a value of the right kind is already there, it is shared as it stands and the caller's
    // default goes unused.
    if (shareFound(make(r), code, out))
        return true;
    if constexpr (std::is_integral_v<std::remove_cvref_t<Address>>) {
        return false; // at an index the new value goes in front of what is there: nothing is in its way
    } else {
        // With a string under the key and a number asked for, the first attempt fails, freeKey
        // takes the string out, and the second call to make files a number holding the default. If
        // freeKey refuses, make is not called again. Since make can run twice, it must not use up
        // what it captures.
        return freeKey(at, code) && shareFound(make(r), code, out);
    }
}

// A style has no container operation of its own: it is a dictionary of a certain shape, so an address holding
// anything else is left alone, and a new style object is made by its handle and filed here.
template <class Owner, class Address>
template <class StylePref, class Value>
bool __TypedPrefOps<Owner, Address>::styleReadOrCreate(Address at, const Value& value, StylePref& out,
                                                       bool (__TypedPrefOps::*read)(Address, StylePref&),
                                                       int32_t code) {
    // The typed read comes in as a member pointer, so this one body serves the different styles. A
    // style that is found is shared unchanged, and the value passed in is not written to it.
    if ((this->*read)(at, out))
        return true;
    if constexpr (std::is_integral_v<std::remove_cvref_t<Address>>) {
        std::unique_ptr<PrefData> taken;
        // An array element that can be read as a preference, of whatever kind, blocks the
        // creation. The handle in taken serves just for this test and goes at the end of the
        // block.
        if (owner().get(at, taken))
            return false;
    } else if (!freeKey(at, code)) {
        return false;
    }
    auto* r = owner().__typedReceiver();
    if (!r)
        return false;
    // The handle's value constructor builds a complete object with no parent, under the key the
    // owner derives from the address.
    StylePref made(value, Owner::__styleKey(at));
    // Nothing is made before start-up or after shutdown.
    if (made.isEmpty())
        return false;
    // The caller's handle shares the record before the object is filed, and the object is then
    // fetched through that handle. So the caller ends up holding the very object that goes into
    // the container, and the record outlives the local handle.
    out = made;
    Owner::__attachStyle(r, at, handleImpl(out));
    return true;
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getArray(Address at, ArrayPref& out) {
    auto* r = owner().__typedReceiver();
    // The other typed reads follow this pattern: no receiver means false without asking, and out
    // is assigned just when the kind fits.
    return r && shareFound(r->getArray(at), PrefData::ArrayType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateArray(Address at, const PrefItems* items, ArrayPref& out) {
    // The list built from the items is a temporary that lives until the receiver's call has
    // returned. It is built inside the lambda, so a second attempt after freeKey gets a fresh one.
    return readOrCreate(at, PrefData::ArrayType, out,
                        [&](auto* r) { return r->getOrCreateArray(at, __PersistentItemsOf(items).get()); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getArtboardPoint(Address at, ArtboardPointPref& out) {
    auto* r = owner().__typedReceiver();
    // Artboard points have a code of their own, so a value the factory makes into a plain point is
    // refused here.
    return r && shareFound(r->getArtboardPoint(at), PrefData::ArtboardPointType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateArtboardPoint(Address at, const ArtboardPoint& value,
                                                              ArtboardPointPref& out) {
    // The core value is converted inside the lambda, so the conversion is done for each attempt
    // and needs no storage here.
    return readOrCreate(at, PrefData::ArtboardPointType, out,
                        [&](auto* r) { return r->getOrCreateArtboardPoint(at, pointImpl(value)); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getArtboardRect(Address at, ArtboardRectPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getArtboardRect(at), PrefData::ArtboardRectType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateArtboardRect(Address at, const ArtboardRect& value,
                                                             ArtboardRectPref& out) {
    // The code passed here serves both the check on what was found and the decision in freeKey, so
    // it must name the same kind as the receiver's call.
    return readOrCreate(at, PrefData::ArtboardRectType, out,
                        [&](auto* r) { return r->getOrCreateArtboardRect(at, rectImpl(value)); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getArtColor(Address at, ArtColorPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getArtColor(at), PrefData::ArtColorType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateArtColor(Address at, const ArtColor& value, ArtColorPref& out) {
    // The receiver is given the underlying aip colour itself, hence the dereference of what
    // directImpl returns.
    return readOrCreate(at, PrefData::ArtColorType, out,
                        [&](auto* r) { return r->getOrCreateArtColor(at, *directImpl(value)); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getBool(Address at, BoolPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getBool(at), PrefData::BoolType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateBool(Address at, bool value, BoolPref& out) {
    // The value is a default and not an assignment: with false stored and true passed, the handle
    // comes back on the stored false.
    return readOrCreate(at, PrefData::BoolType, out, [&](auto* r) { return r->getOrCreateBool(at, value); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getColor(Address at, ColorPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getColor(at), PrefData::ColorType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateColor(Address at, const Color& value, ColorPref& out) {
    return readOrCreate(at, PrefData::ColorType, out,
                        [&](auto* r) { return r->getOrCreateColor(at, colorImpl(value)); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getDashStyle(Address at, DashStylePref& out) {
    auto* r = owner().__typedReceiver();
    // The receiver can just say that there is a dictionary. Whether it has the shape of a dash
    // style shows in the class the factory makes of it, which shareFound then checks.
    return r && shareFound(r->getDictionary(at), PrefData::DashStyleType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateDashStyle(Address at, const DashStyle& value, DashStylePref& out) {
    // The read and the code must name the same style: the read decides whether one is already
    // there, and the code tells freeKey what may stay under the key.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getDashStyle, PrefData::DashStyleType);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getDashStyleMap(Address at, DashStyleMapPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::DashStyleMapType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateDashStyleMap(Address at, const DashStyle::Map& value,
                                                             DashStyleMapPref& out) {
    // A style and its map have different codes, so a dash style found under the key does not count
    // as its map and makes way for a new one.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getDashStyleMap, PrefData::DashStyleMapType);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getDictionary(Address at, DictionaryPref& out) {
    auto* r = owner().__typedReceiver();
    // An object that the factory makes into a style handle is refused here, although the receiver
    // returns it as a dictionary.
    return r && shareFound(r->getDictionary(at), PrefData::DictionaryType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateDictionary(Address at, const PrefItems* items, DictionaryPref& out) {
    // For the same reason a style object under the key is another kind for this call: it is taken
    // out and a dictionary made from the items is filed in its place.
    return readOrCreate(at, PrefData::DictionaryType, out,
                        [&](auto* r) { return r->getOrCreateDictionary(at, __PersistentItemsOf(items).get()); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getFillStyle(Address at, FillStylePref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::FillStyleType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateFillStyle(Address at, const FillStyle& value, FillStylePref& out) {
    // At a free key a new object is built from the value. At a key holding a number, the number is
    // taken out first; at an array index holding a number, the call returns false and the element
    // stays.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getFillStyle, PrefData::FillStyleType);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getFillStyleMap(Address at, FillStyleMapPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::FillStyleMapType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateFillStyleMap(Address at, const FillStyle::Map& value,
                                                             FillStyleMapPref& out) {
    // A new map object carries a flag for each field, both true and false ones, since the map's
    // writer stores them without a condition.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getFillStyleMap, PrefData::FillStyleMapType);
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getFont(Address at, FontPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getFont(at), PrefData::FontType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateFont(Address at, const Font& font, double size, FontPref& out) {
    // Font and size form a single preference, so both are defaults together: a font already stored
    // keeps its own size whatever size is passed.
    return readOrCreate(at, PrefData::FontType, out,
                        [&](auto* r) { return r->getOrCreateFont(at, directImpl(font), size); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getMatrix(Address at, TransformMatrixPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getMatrix(at), PrefData::TransformMatrixType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateMatrix(Address at, const TransformMatrix& value,
                                                       TransformMatrixPref& out) {
    // As with the other value kinds, a matrix already stored under the address wins over the one
    // passed in.
    return readOrCreate(at, PrefData::TransformMatrixType, out,
                        [&](auto* r) { return r->getOrCreateMatrix(at, transformMatrixImpl(value)); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getNumber(Address at, NumberPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getNumber(at), PrefData::NumberType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateNumber(Address at, int64_t value, NumberPref& out) {
    // The integer and floating versions ask for the same kind, so either finds a number stored by
    // the other. A stored 2.5 is shared as it is and not replaced by the integer default.
    return readOrCreate(at, PrefData::NumberType, out, [&](auto* r) { return r->getOrCreateNumber(at, value); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateNumber(Address at, double value, NumberPref& out) {
    return readOrCreate(at, PrefData::NumberType, out, [&](auto* r) { return r->getOrCreateNumber(at, value); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getPathStyle(Address at, PathStylePref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::PathStyleType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreatePathStyle(Address at, const PathStyle& value, PathStylePref& out) {
    // A new path style arrives with its fill and stroke objects already inside, because the value
    // constructor writes nested styles before the object is attached.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getPathStyle, PrefData::PathStyleType);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getPathStyleMap(Address at, PathStyleMapPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::PathStyleMapType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreatePathStyleMap(Address at, const PathStyle::Map& value,
                                                             PathStyleMapPref& out) {
    // The nested fill and stroke maps are likewise complete before the outer object is filed, so
    // the container does not receive a half-built map.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getPathStyleMap, PrefData::PathStyleMapType);
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getPoint(Address at, PointPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getPoint(at), PrefData::PointType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreatePoint(Address at, const Point& value, PointPref& out) {
    // A plain point and an artboard point are different kinds here, so asking for one at a key
    // that holds the other replaces it.
    return readOrCreate(at, PrefData::PointType, out,
                        [&](auto* r) { return r->getOrCreatePoint(at, pointImpl(value)); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getRect(Address at, RectPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getRect(at), PrefData::RectType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateRect(Address at, const Rect& value, RectPref& out) {
    return readOrCreate(at, PrefData::RectType, out, [&](auto* r) { return r->getOrCreateRect(at, rectImpl(value)); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getSize(Address at, SizePref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getSize(at), PrefData::SizeType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateSize(Address at, const Size& value, SizePref& out) {
    // The aip size is put together from the two fields as a temporary, which lasts until the
    // receiver's call has returned.
    return readOrCreate(at, PrefData::SizeType, out,
                        [&](auto* r) { return r->getOrCreateSize(at, aip::Size(value.width, value.height)); });
}

template <class Owner, class Address> bool __TypedPrefOps<Owner, Address>::getString(Address at, StringPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getString(at), PrefData::StringType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateString(Address at, const std::string& value, StringPref& out) {
    // Nothing is converted between kinds: a number under the key is not turned into text but gives
    // way to the string passed in.
    return readOrCreate(at, PrefData::StringType, out, [&](auto* r) { return r->getOrCreateString(at, value); });
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getStrokeStyle(Address at, StrokeStylePref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::StrokeStyleType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateStrokeStyle(Address at, const StrokeStyle& value,
                                                            StrokeStylePref& out) {
    // A stroke style already there is not completed from the value: members it lacks stay missing,
    // and reading it through the handle gives the class defaults for them.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getStrokeStyle, PrefData::StrokeStyleType);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getStrokeStyleMap(Address at, StrokeStyleMapPref& out) {
    auto* r = owner().__typedReceiver();
    return r && shareFound(r->getDictionary(at), PrefData::StrokeStyleMapType, out);
}

template <class Owner, class Address>
bool __TypedPrefOps<Owner, Address>::getOrCreateStrokeStyleMap(Address at, const StrokeStyle::Map& value,
                                                               StrokeStyleMapPref& out) {
    // When another kind stands at an array index this returns false and leaves the element,
    // whereas at a key that element would be replaced.
    return styleReadOrCreate(at, value, out, &__TypedPrefOps::getStrokeStyleMap, PrefData::StrokeStyleMapType);
}
// The address type chooses between the branches above: two owners are addressed by key, the array
// by an unsigned index. An owner has to supply __typedReceiver, get, __styleKey and __attachStyle,
// and needs its line here because the member bodies are in this source file.
template class __TypedPrefOps<Preferences, const std::string&>;
template class __TypedPrefOps<DictionaryPref, const std::string&>;
template class __TypedPrefOps<ArrayPref, uint32_t>;

} // namespace vkc::core
