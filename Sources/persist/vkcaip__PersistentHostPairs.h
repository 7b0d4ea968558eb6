// The typed pairs of the nine host kinds, shared by the host-aware dictionary, array and preferences document.
// Every getter goes through the owner's `get`, which classifies objects by their keys.
#pragma once

#include "vkcplatPersistentData.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class ArtboardPoint;
class ArtboardRect;
class ArtColor;
class Color;
class Font;
class Point;
class Rect;
class Size;
class TransformMatrix;

class PersistentArray;
class PersistentArtboardPoint;
class PersistentArtboardRect;
class PersistentArtColor;
class PersistentColor;
class PersistentDictionary;
class PersistentFont;
class PersistentMatrix;
class PersistentPoint;
class PersistentRect;
class PersistentSize;

// Address is the key (dictionary, preferences) or the index (array). A getter gives null for nothing found and for
// a value of another kind (which stays in the tree). A get-or-create that finds nothing makes the value from the
// default (under the key, or the empty key in an array) and files it (`add`, or `insert` at the index); a value
// the owner refuses (a key holding another kind, an index past the end) gives null, with nothing changed.
template <class Owner, class Address> class __PersistentHostPairs {
public:
    PersistentArtboardPoint* getArtboardPoint(Address at);
    PersistentArtboardPoint* getOrCreateArtboardPoint(Address at, const ArtboardPoint& value);
    PersistentArtboardRect* getArtboardRect(Address at);
    PersistentArtboardRect* getOrCreateArtboardRect(Address at, const ArtboardRect& value);
    PersistentArtColor* getArtColor(Address at);
    PersistentArtColor* getOrCreateArtColor(Address at, const ArtColor& value);
    PersistentColor* getColor(Address at);
    PersistentColor* getOrCreateColor(Address at, const Color& value);
    PersistentFont* getFont(Address at);
    // A new font value holds `font`, or the default font when it is null.
    PersistentFont* getOrCreateFont(Address at, Font* font, double size);
    PersistentMatrix* getMatrix(Address at);
    PersistentMatrix* getOrCreateMatrix(Address at, const TransformMatrix& value);
    PersistentPoint* getPoint(Address at);
    PersistentPoint* getOrCreatePoint(Address at, const Point& value);
    PersistentRect* getRect(Address at);
    PersistentRect* getOrCreateRect(Address at, const Rect& value);
    PersistentSize* getSize(Address at);
    PersistentSize* getOrCreateSize(Address at, const Size& value);

protected:
    __PersistentHostPairs() = default;
    ~__PersistentHostPairs() = default;

    // The bodies of the host-aware container pairs; the owner declares the pairs itself, as they replace virtual
    // pairs of its base.
    PersistentArray* hostArray(Address at);
    PersistentArray* hostOrCreateArray(Address at, const plat::PersistentItems* items);
    PersistentDictionary* hostDictionary(Address at);
    PersistentDictionary* hostOrCreateDictionary(Address at, const plat::PersistentItems* items);

private:
    Owner& owner() { return static_cast<Owner&>(*this); }
    template <class Typed> Typed* typed(Address at, int32_t type);
    template <class Typed, class Make> Typed* getOrCreate(Address at, int32_t type, Make make);
};

} // namespace vkc::aip
