// The typed reads and read-or-creates that the preferences object, dictionary preferences and array preferences
// offer alike: one read and one read-or-create per preference kind (two for numbers), written once over the
// receiver and its address (a key, or an index).
//
// Owner provides:
//   __typedReceiver()          the host-aware container the operations act on, or null
//   get(Address, slot)         its member lookup through the preference factory
//   __styleKey(Address)        the key a new style object gets: the member's key, or "" for an array element
//   __attachStyle(receiver, Address, value)   files a new style object: add, or insert at the index
#pragma once

#include "vkccoreDashStyle.h"
#include "vkccoreFillStyle.h"
#include "vkccorePathStyle.h"
#include "vkccoreStrokeStyle.h"
#include "vkcplatPersistentData.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vkc::core {

class ArtboardPoint;
class ArtboardRect;
class ArtColor;
class Color;
class Font;
class Point;
class Rect;
class Size;
class TransformMatrix;

class PrefData;
class ArrayPref;
class ArtboardPointPref;
class ArtboardRectPref;
class ArtColorPref;
class BoolPref;
class ColorPref;
class DashStylePref;
class DashStyleMapPref;
class DictionaryPref;
class FillStylePref;
class FillStyleMapPref;
class FontPref;
class TransformMatrixPref;
class NumberPref;
class PathStylePref;
class PathStyleMapPref;
class PointPref;
class RectPref;
class SizePref;
class StringPref;
class StrokeStylePref;
class StrokeStyleMapPref;

// The members a new array or dictionary takes, in order; null for none.
using PrefItems = std::vector<PrefData*>;

// Internal: the items' persistent values as a new container takes them, for as long as this lives; items without
// a value are left out, a null list stays null.
class __PersistentItemsOf {
public:
    explicit __PersistentItemsOf(const PrefItems* items);
    const plat::PersistentItems* get() const { return items_ ? &list_ : nullptr; }

private:
    const PrefItems* items_;
    plat::PersistentItems list_;
};

// Internal: a made preference into an owning slot (whatever it held goes); false with the slot untouched for none.
bool __intoSlot(std::unique_ptr<PrefData> made, std::unique_ptr<PrefData>& slot);

template <class Owner, class Address> class __TypedPrefOps {
public:
    virtual ~__TypedPrefOps() = default;

    virtual bool getArray(Address at, ArrayPref& out);
    virtual bool getOrCreateArray(Address at, const PrefItems* items, ArrayPref& out);
    virtual bool getArtboardPoint(Address at, ArtboardPointPref& out);
    virtual bool getOrCreateArtboardPoint(Address at, const ArtboardPoint& value, ArtboardPointPref& out);
    virtual bool getArtboardRect(Address at, ArtboardRectPref& out);
    virtual bool getOrCreateArtboardRect(Address at, const ArtboardRect& value, ArtboardRectPref& out);
    virtual bool getArtColor(Address at, ArtColorPref& out);
    virtual bool getOrCreateArtColor(Address at, const ArtColor& value, ArtColorPref& out);
    virtual bool getBool(Address at, BoolPref& out);
    virtual bool getOrCreateBool(Address at, bool value, BoolPref& out);
    virtual bool getColor(Address at, ColorPref& out);
    virtual bool getOrCreateColor(Address at, const Color& value, ColorPref& out);
    virtual bool getDashStyle(Address at, DashStylePref& out);
    virtual bool getOrCreateDashStyle(Address at, const DashStyle& value, DashStylePref& out);
    virtual bool getDashStyleMap(Address at, DashStyleMapPref& out);
    virtual bool getOrCreateDashStyleMap(Address at, const DashStyle::Map& value, DashStyleMapPref& out);
    virtual bool getDictionary(Address at, DictionaryPref& out);
    virtual bool getOrCreateDictionary(Address at, const PrefItems* items, DictionaryPref& out);
    virtual bool getFillStyle(Address at, FillStylePref& out);
    virtual bool getOrCreateFillStyle(Address at, const FillStyle& value, FillStylePref& out);
    virtual bool getFillStyleMap(Address at, FillStyleMapPref& out);
    virtual bool getOrCreateFillStyleMap(Address at, const FillStyle::Map& value, FillStyleMapPref& out);
    virtual bool getFont(Address at, FontPref& out);
    virtual bool getOrCreateFont(Address at, const Font& font, double size, FontPref& out);
    virtual bool getMatrix(Address at, TransformMatrixPref& out);
    virtual bool getOrCreateMatrix(Address at, const TransformMatrix& value, TransformMatrixPref& out);
    virtual bool getNumber(Address at, NumberPref& out);
    virtual bool getOrCreateNumber(Address at, int64_t value, NumberPref& out);
    virtual bool getOrCreateNumber(Address at, double value, NumberPref& out);
    // Any other integer creates an integer rather than being ambiguous between the two above.
    template <std::integral T>
    requires(!std::same_as<T, bool>) bool getOrCreateNumber(Address at, T value, NumberPref& out) {
        return getOrCreateNumber(at, static_cast<int64_t>(value), out);
    }
    virtual bool getPathStyle(Address at, PathStylePref& out);
    virtual bool getOrCreatePathStyle(Address at, const PathStyle& value, PathStylePref& out);
    virtual bool getPathStyleMap(Address at, PathStyleMapPref& out);
    virtual bool getOrCreatePathStyleMap(Address at, const PathStyle::Map& value, PathStyleMapPref& out);
    virtual bool getPoint(Address at, PointPref& out);
    virtual bool getOrCreatePoint(Address at, const Point& value, PointPref& out);
    virtual bool getRect(Address at, RectPref& out);
    virtual bool getOrCreateRect(Address at, const Rect& value, RectPref& out);
    virtual bool getSize(Address at, SizePref& out);
    virtual bool getOrCreateSize(Address at, const Size& value, SizePref& out);
    virtual bool getString(Address at, StringPref& out);
    virtual bool getOrCreateString(Address at, const std::string& value, StringPref& out);
    virtual bool getStrokeStyle(Address at, StrokeStylePref& out);
    virtual bool getOrCreateStrokeStyle(Address at, const StrokeStyle& value, StrokeStylePref& out);
    virtual bool getStrokeStyleMap(Address at, StrokeStyleMapPref& out);
    virtual bool getOrCreateStrokeStyleMap(Address at, const StrokeStyle::Map& value, StrokeStyleMapPref& out);

protected:
    __TypedPrefOps() = default;
    __TypedPrefOps(const __TypedPrefOps&) = default;
    __TypedPrefOps& operator=(const __TypedPrefOps&) = default;

private:
    Owner& owner() { return static_cast<Owner&>(*this); }
    bool freeKey(Address at, int32_t code);
    template <class Pref, class Make> bool readOrCreate(Address at, int32_t code, Pref& out, Make make);
    template <class StylePref, class Value>
    bool styleReadOrCreate(Address at, const Value& value, StylePref& out,
                           bool (__TypedPrefOps::*read)(Address, StylePref&), int32_t code);
};

} // namespace vkc::core
