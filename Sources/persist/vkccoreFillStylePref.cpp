/*
 * Stores a fill as members of a persistent dictionary and builds a new FillStyle from them on each
 * read.
 */
#include "vkccoreFillStylePref.h"

#include "vkcaipPersistentDictionary.h"
#include "vkccore__StyleMembers.h"

namespace vkc::core {

FillStylePref::FillStylePref() = default;

FillStylePref::FillStylePref(const FillStylePref& other) : PrefData(other) {}

FillStylePref::FillStylePref(const PrefData& other) : PrefData(other) {}

FillStylePref::FillStylePref(const FillStyle& value, const std::string& key) {
    __fillStyleRecord(*this, value, key);
}

FillStylePref::FillStylePref(std::unique_ptr<plat::PersistentData> value) {
    // The value is handed on whole, so this constructor keeps no pointer to it.
    __takeOver(std::move(value));
}

PrefData* FillStylePref::clone() const {
    // The copy is allocated with new and returned as a raw pointer, so the caller has to delete
    // it.
    return new FillStylePref(*this);
}

int32_t FillStylePref::type() const {
    return FillStyleType;
}

FillStylePref& FillStylePref::operator=(const FillStylePref& other) {
    PrefData::operator=(other);
    return *this;
}

FillStyle FillStylePref::value() const {
    // The default fill doubles as the answer for a handle that holds no dictionary.
    FillStyle style = FillStyle();
    if (auto* dictionary = __heldAs<aip::PersistentDictionary>(*this))
        __readStyle(*dictionary, style);
    return style;
}

bool FillStylePref::setValue(const FillStyle& value) {
    auto* dictionary = __heldAs<aip::PersistentDictionary>(*this);
    if (!dictionary)
        return false;
    // Writes into the dictionary already held and does not replace it.
    __writeStyle(*dictionary, value);
    return true;
}

} // namespace vkc::core
