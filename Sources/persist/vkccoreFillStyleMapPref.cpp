/*
 * Keeps the known-field flags of a fill in a persistent dictionary, translating to and from
 * FillStyle::Map with the shared style member functions.
 */
#include "vkccoreFillStyleMapPref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

FillStyleMapPref::FillStyleMapPref() = default;

FillStyleMapPref::FillStyleMapPref(const FillStyleMapPref& other) : PrefData(other) {}

// Any handle is accepted, whatever it holds; a mismatch shows only when value() or setValue()
// looks for a dictionary.
FillStyleMapPref::FillStyleMapPref(const PrefData& other) : PrefData(other) {}

FillStyleMapPref::FillStyleMapPref(const FillStyle::Map& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

FillStyleMapPref::FillStyleMapPref(std::unique_ptr<plat::PersistentData> value) {
    __takeOver(std::move(value));
}

PrefData* FillStyleMapPref::clone() const {
    return new FillStyleMapPref(*this);
}

int32_t FillStyleMapPref::type() const {
    // A constant of the class, so it says nothing about whether a dictionary is held.
    return FillStyleMapType;
}

FillStyleMapPref& FillStyleMapPref::operator=(const FillStyleMapPref& other) {
    PrefData::operator=(other);
    return *this;
}

FillStyle::Map FillStyleMapPref::value() const {
    // Starting from Map(false) gives the lookup failure a defined result, since __readStyle is
    // then skipped.
    FillStyle::Map style = FillStyle::Map(false);
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool FillStyleMapPref::setValue(const FillStyle::Map& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    // Must come before the write, which dereferences the pointer.
    if (!dictionary)
        return false;
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
