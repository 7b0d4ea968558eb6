/*
 * Gives the host-aware dictionary, array and preferences document one shared set of typed getters
 * and get-or-creates, through a base that reaches its owner by a static cast. Getters pass the
 * address to the owner's `get` and narrow the result in `typed`; get-or-creates hand the owner,
 * the type code and a small maker function to plat::__getOrCreateIn. A wrapper that comes back
 * belongs to the caller. The template bodies live here and not in the header, so the pairs are
 * usable just for the owners instantiated at the end.
 */
#include "vkcaip__PersistentHostPairs.h"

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
#include "vkcplat__PersistentTypedPairs.h"

#include <type_traits>

namespace vkc::aip {

using plat::PersistentData;

template <class Owner, class Address>
template <class Typed>
Typed* __PersistentHostPairs<Owner, Address>::typed(Address at, int32_t type) {
    PersistentData* found = owner().get(at);
    // Both tests are needed: the code tells the kind, and the cast tells the class. A plain
    // plat::PersistentDictionary under the dictionary code is not the host-aware class, so it is
    // refused instead of miscast.
    if (found && found->dataType() == type) {
        if (auto* match = dynamic_cast<Typed*>(found)) {
            return match;
        }
    }
    // Frees the wrapper of a value that did not match, since the caller gets null and could not do
    // it. When nothing was found this deletes null, which does nothing.
    delete found;
    return nullptr;
}

template <class Owner, class Address>
template <class Typed, class Make>
Typed* __PersistentHostPairs<Owner, Address>::getOrCreate(Address at, int32_t type, Make make) {
    // `make` is given a key rather than `at`, because in an array the address is an index. The
    // makers below capture their arguments by reference, so they must not be kept beyond this
    // call.
    return plat::__getOrCreateIn<Typed>(owner(), at, type, make);
}

template <class Owner, class Address> PersistentArray* __PersistentHostPairs<Owner, Address>::hostArray(Address at) {
    return typed<PersistentArray>(at, PersistentData::ArrayType);
}

template <class Owner, class Address>
PersistentArray* __PersistentHostPairs<Owner, Address>::hostOrCreateArray(Address at,
                                                                          const plat::PersistentItems* items) {
    // `items` matter just when a new array is made; an array already at the address comes back
    // with its own elements.
    return getOrCreate<PersistentArray>(at, PersistentData::ArrayType,
                                        [&](const std::string& key) { return new PersistentArray(items, key); });
}

template <class Owner, class Address>
PersistentDictionary* __PersistentHostPairs<Owner, Address>::hostDictionary(Address at) {
    return typed<PersistentDictionary>(at, PersistentData::DictionaryType);
}

template <class Owner, class Address>
PersistentDictionary*
__PersistentHostPairs<Owner, Address>::hostOrCreateDictionary(Address at, const plat::PersistentItems* items) {
    return getOrCreate<PersistentDictionary>(at, PersistentData::DictionaryType, [&](const std::string& key) {
        return new PersistentDictionary(items, key);
    });
}

// One getter and one get-or-create per kind, all alike: the value class's constructor from a value and a key
// makes the new one.
#define VKC_HOST_PAIR(Name, Class, Code, ValueType)                                                                    \
    template <class Owner, class Address> Class* __PersistentHostPairs<Owner, Address>::get##Name(Address at) {        \
        return typed<Class>(at, PersistentData::Code);                                                                 \
    }                                                                                                                  \
    template <class Owner, class Address>                                                                              \
    Class* __PersistentHostPairs<Owner, Address>::getOrCreate##Name(Address at, const ValueType& value) {              \
        return getOrCreate<Class>(at, PersistentData::Code,                                                            \
                                  [&](const std::string& key) { return new Class(value, key); });                      \
    }

// The value type is a separate argument because it can differ from the pair's name: the Matrix
// line gives getMatrix and getOrCreateMatrix, the latter taking a TransformMatrix.
VKC_HOST_PAIR(ArtboardPoint, PersistentArtboardPoint, ArtboardPointType, ArtboardPoint)
VKC_HOST_PAIR(ArtboardRect, PersistentArtboardRect, ArtboardRectType, ArtboardRect)
VKC_HOST_PAIR(ArtColor, PersistentArtColor, ArtColorType, ArtColor)
VKC_HOST_PAIR(Color, PersistentColor, ColorType, Color)
VKC_HOST_PAIR(Matrix, PersistentMatrix, MatrixType, TransformMatrix)
VKC_HOST_PAIR(Point, PersistentPoint, PointType, Point)
VKC_HOST_PAIR(Rect, PersistentRect, RectType, Rect)
VKC_HOST_PAIR(Size, PersistentSize, SizeType, Size)

#undef VKC_HOST_PAIR

template <class Owner, class Address> PersistentFont* __PersistentHostPairs<Owner, Address>::getFont(Address at) {
    // Fonts stand outside the macro because a new one is built from two arguments, font and size,
    // where the macro passes a single value.
    return typed<PersistentFont>(at, PersistentData::FontType);
}

template <class Owner, class Address>
PersistentFont* __PersistentHostPairs<Owner, Address>::getOrCreateFont(Address at, Font* font, double size) {
    return getOrCreate<PersistentFont>(at, PersistentData::FontType,
                                       [&](const std::string& key) { return new PersistentFont(font, size, key); });
}

// These must follow every definition above, as an explicit instantiation covers the members
// defined by that point. A further owner class needs its own line here, with its complete type
// included, or its calls to the pairs will not link.
template class __PersistentHostPairs<PersistentDictionary, const std::string&>;
template class __PersistentHostPairs<PersistentArray, uint32_t>;
template class __PersistentHostPairs<Preferences, const std::string&>;

} // namespace vkc::aip
