/*
 * Writes the paint styles into a persistent dictionary and reads them back, so the two sides must
 * agree on each key and kind. The writers read-or-create a member and then set it; the readers
 * overwrite just the fields whose member is found, which lets the caller's defaults fill the gaps.
 * Nested styles recurse, on writing through writeNested and on reading through a handle of the
 * nested class, whose value() comes back to __readStyle. __fillStyleRecord uses the same writers
 * to build the stand-alone object behind a new handle.
 */
#include "vkccore__StyleMembers.h"

#include "vkcaipArtColor.h"
#include "vkcaipPersistentArray.h"
#include "vkcaipPersistentArtColor.h"
#include "vkcaipPersistentDictionary.h"
#include "vkccoreDashStyleMapPref.h"
#include "vkccoreDashStylePref.h"
#include "vkccoreFillStyleMapPref.h"
#include "vkccoreFillStylePref.h"
#include "vkccoreStrokeStyleMapPref.h"
#include "vkccoreStrokeStylePref.h"
#include "vkccoreStyleShapes.h"
#include "vkccore__PrefRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vkc::core {

namespace {

// At most six lengths are kept.
constexpr int kDashLengths = 6;

// Takes ownership of the objects the dictionary's calls return, so that they are deleted on
// leaving the statement or scope that uses them.
template <class T> std::unique_ptr<T> own(T* value) {
    return std::unique_ptr<T>(value);
}

void writeBool(aip::PersistentDictionary& d, const char* key, bool value) {
    // A member already there comes back with its old value, the argument counting just for a new
    // one, so the setter has to follow. The number, string and colour writers below work the same
    // way.
    if (auto member = own(d.getOrCreateBool(key, value)))
        member->setValue(value);
}

void writeInteger(aip::PersistentDictionary& d, const char* key, int64_t value) {
    if (auto member = own(d.getOrCreateNumber(key, value)))
        member->setIntValue(value);
}

void writeDouble(aip::PersistentDictionary& d, const char* key, double value) {
    if (auto member = own(d.getOrCreateNumber(key, value)))
        member->setFloatValue(value);
}

void writeString(aip::PersistentDictionary& d, const char* key, const std::string& value) {
    if (auto member = own(d.getOrCreateString(key, value)))
        member->setValue(value);
}

void writeColor(aip::PersistentDictionary& d, const char* key, const ArtColor& value) {
    const aip::ArtColor& impl = *directImpl(value);
    if (auto member = own(d.getOrCreateArtColor(key, impl)))
        member->setValue(impl);
}

// The array under `key`, emptied and refilled by `fill`.
template <class Fill> void writeArray(aip::PersistentDictionary& d, const char* key, Fill fill) {
    auto array = own(d.getOrCreateArray(key));
    if (!array)
        return;
    // An array found under the key still has its earlier elements, and filling it without this
    // would append to them.
    array->clear();
    fill(*array);
}

// The nested object is rewritten in place: its node, the handles others hold on it and the members others added stay,
// and its own members take the value. A member of another kind under the key gives way to a new object.
template <class Value> void writeNested(aip::PersistentDictionary& d, const char* key, const Value& value) {
    auto nested = own(d.getOrCreateDictionary(key));
    if (!nested) {
        // Whatever remove hands back is owned by a temporary and deleted at the end of this
        // statement, before the new object is made.
        own(d.remove(key));
        nested = own(d.getOrCreateDictionary(key));
    }
    // The value's type picks the overload, which is how a path style reaches its stroke and the
    // stroke its dash.
    if (nested)
        __writeStyle(*nested, value);
}

void readBool(aip::PersistentDictionary& d, const char* key, bool& out) {
    if (auto member = own(d.getBool(key)))
        out = member->value();
}

void readDouble(aip::PersistentDictionary& d, const char* key, double& out) {
    if (auto member = own(d.getNumber(key)))
        out = member->floatValue();
}

// The nested object under `key` through a handle of its class, when there is one to read.
template <class NestedPref, class Value> void readNested(aip::PersistentDictionary& d, const char* key, Value& out) {
    // The handle takes over the dictionary that was read, and deletes its hold on it when this
    // function ends.
    NestedPref nested(std::unique_ptr<plat::PersistentData>(d.getDictionary(key)));
    // value() starts from the class default, so calling it on an empty handle would overwrite what
    // out already holds. For the same reason a nested object lacking a member sets that field to
    // the default.
    if (!nested.isEmpty())
        out = nested.value();
}

} // namespace

// The sign of the count is dropped and six is the ceiling: -4 is stored as 4 with four lengths,
// and 9 as 6 with six lengths.
void __writeStyle(aip::PersistentDictionary& d, const DashStyle& value) {
    // In int, so that the most negative count has a magnitude too.
    const int used = std::min(std::abs(static_cast<int>(value.count)), kDashLengths);
    writeInteger(d, "__ct", used);
    writeDouble(d, "__off", value.offset);
    // Just the lengths in use are stored, so after a write the array is as long as the count says.
    writeArray(d, "__lens", [&](aip::PersistentArray& lengths) {
        for (int i = 0; i < used; ++i) {
            plat::PersistentNumber length(value.lengths[i], std::string());
            lengths.append(&length);
        }
    });
}

// The flag keys differ from the style's keys, so a style and its map could sit in one dictionary
// without overwriting each other. Here count is itself a flag and gives no number, so the length
// flags are written without regard to it.
void __writeStyle(aip::PersistentDictionary& d, const DashStyle::Map& value) {
    writeBool(d, "__ctKn", value.count);
    writeBool(d, "__offKn", value.offset);
    writeArray(d, "__lensKn", [&](aip::PersistentArray& flags) {
        for (bool known : value.lengths) {
            plat::PersistentBool flag(known, std::string());
            flags.append(&flag);
        }
    });
}

void __writeStyle(aip::PersistentDictionary& d, const FillStyle& value) {
    writeColor(d, "__col", value.color);
    writeBool(d, "__oprnt", value.overprint);
}

void __writeStyle(aip::PersistentDictionary& d, const FillStyle::Map& value) {
    writeBool(d, "__colKn", value.color);
    writeBool(d, "__oprntKn", value.overprint);
}

void __writeStyle(aip::PersistentDictionary& d, const StrokeStyle& value) {
    writeNested(d, "__dash", value.dash);
    writeColor(d, "__col", value.color);
    writeBool(d, "__oprnt", value.overprint);
    writeDouble(d, "__w", value.width);
    // Cap and join are stored by name, which keeps the stored form independent of the enumerators'
    // numeric values.
    writeString(d, "__cap", strokeCapName(value.cap));
    writeString(d, "__jn", strokeJoinName(value.join));
    writeDouble(d, "__ml", value.miterLimit);
}

void __writeStyle(aip::PersistentDictionary& d, const StrokeStyle::Map& value) {
    writeNested(d, "__dashKn", value.dash);
    writeBool(d, "__colKn", value.color);
    writeBool(d, "__oprntKn", value.overprint);
    writeBool(d, "__wKn", value.width);
    writeBool(d, "__capKn", value.cap);
    writeBool(d, "__jnKn", value.join);
    writeBool(d, "__mlKn", value.miterLimit);
}

// The used flags do not decide what is written: a fill that is switched off is still stored in
// full and keeps its colour for later.
void __writeStyle(aip::PersistentDictionary& d, const PathStyle& value) {
    writeBool(d, "__uf", value.fillUsed);
    writeBool(d, "__us", value.strokeUsed);
    writeBool(d, "__eo", value.evenOdd);
    writeDouble(d, "__res", value.resolution);
    writeNested(d, "__f", value.fill);
    writeNested(d, "__s", value.stroke);
}

void __writeStyle(aip::PersistentDictionary& d, const PathStyle::Map& value) {
    writeBool(d, "__ufKn", value.fillUsed);
    writeBool(d, "__usKn", value.strokeUsed);
    writeBool(d, "__eoKn", value.evenOdd);
    writeBool(d, "__resKn", value.resolution);
    writeNested(d, "__fKn", value.fill);
    writeNested(d, "__sKn", value.stroke);
}

void __readStyle(aip::PersistentDictionary& d, DashStyle& out) {
    if (auto count = own(d.getNumber("__ct"))) {
        // Stored counts are 16-bit; above six only six lengths exist.
        const auto stored = static_cast<int16_t>(count->intValue());
        // This bounds the count from above: 9 becomes 6, while a negative number stays as it is
        // and makes the loop below read no lengths.
        out.count = std::min<int16_t>(stored, kDashLengths);
    }
    readDouble(d, "__off", out.offset);
    auto lengths = own(d.getArray("__lens"));
    if (!lengths)
        return;
    // The shorter of array and count wins: with a count of 4 and three stored lengths, three are
    // read and the fourth keeps its default. The comparison is done in int because a negative
    // count turned unsigned would become huge.
    const int used = std::min(static_cast<int>(lengths->count()), static_cast<int>(out.count));
    for (int i = 0; i < used; ++i) {
        if (auto length = own(lengths->getNumber(static_cast<uint32_t>(i))))
            out.lengths[i] = length->floatValue();
    }
}

void __readStyle(aip::PersistentDictionary& d, DashStyle::Map& out) {
    readBool(d, "__ctKn", out.count);
    readBool(d, "__offKn", out.offset);
    auto flags = own(d.getArray("__lensKn"));
    if (!flags)
        return;
    // Stored flags past the sixth are ignored. The bound does not involve out.count, which is a
    // flag in a map.
    const uint32_t used = std::min<uint32_t>(flags->count(), kDashLengths);
    for (uint32_t i = 0; i < used; ++i) {
        if (auto flag = own(flags->getBool(i)))
            out.lengths[i] = flag->value();
    }
}

void __readStyle(aip::PersistentDictionary& d, FillStyle& out) {
    readBool(d, "__oprnt", out.overprint);
    // The dictionary deals in the aip colour class, so the value is wrapped into the core one; a
    // missing colour leaves the field alone.
    if (auto color = own(d.getArtColor("__col")))
        out.color = wrapArtColor(color->value());
}

void __readStyle(aip::PersistentDictionary& d, FillStyle::Map& out) {
    readBool(d, "__colKn", out.color);
    readBool(d, "__oprntKn", out.overprint);
}

void __readStyle(aip::PersistentDictionary& d, StrokeStyle& out) {
    readNested<DashStylePref>(d, "__dash", out.dash);
    if (auto color = own(d.getArtColor("__col")))
        out.color = wrapArtColor(color->value());
    readBool(d, "__oprnt", out.overprint);
    readDouble(d, "__w", out.width);
    // The name is turned back into the enumerator by the counterpart of the call used for writing;
    // a missing member skips the conversion and leaves the default cap.
    if (auto cap = own(d.getString("__cap")))
        out.cap = strokeCapFromName(cap->value());
    if (auto join = own(d.getString("__jn")))
        out.join = strokeJoinFromName(join->value());
    readDouble(d, "__ml", out.miterLimit);
}

void __readStyle(aip::PersistentDictionary& d, StrokeStyle::Map& out) {
    readNested<DashStyleMapPref>(d, "__dashKn", out.dash);
    readBool(d, "__colKn", out.color);
    readBool(d, "__oprntKn", out.overprint);
    readBool(d, "__wKn", out.width);
    readBool(d, "__capKn", out.cap);
    readBool(d, "__jnKn", out.join);
    readBool(d, "__mlKn", out.miterLimit);
}

// Fill and stroke are read even when their used flags are false, matching the writer, so a style
// that is switched off comes back with its values.
void __readStyle(aip::PersistentDictionary& d, PathStyle& out) {
    readNested<FillStylePref>(d, "__f", out.fill);
    readNested<StrokeStylePref>(d, "__s", out.stroke);
    readBool(d, "__uf", out.fillUsed);
    readBool(d, "__us", out.strokeUsed);
    readBool(d, "__eo", out.evenOdd);
    readDouble(d, "__res", out.resolution);
}

void __readStyle(aip::PersistentDictionary& d, PathStyle::Map& out) {
    readNested<FillStyleMapPref>(d, "__fKn", out.fill);
    readNested<StrokeStyleMapPref>(d, "__sKn", out.stroke);
    readBool(d, "__ufKn", out.fillUsed);
    readBool(d, "__usKn", out.strokeUsed);
    readBool(d, "__eoKn", out.evenOdd);
    readBool(d, "__resKn", out.resolution);
}

template <class Value> void __fillStyleRecord(PrefData& handle, const Value& value, const std::string& key) {
    if (!__prefRegistry())
        return;
    // The object is made without a parent and filled completely before any handle can see it.
    auto dictionary = std::make_unique<aip::PersistentDictionary>(nullptr, key);
    __writeStyle(*dictionary, value);
    // The node is fetched in a statement of its own because arguments are evaluated in no fixed
    // order: release() could run first and leave the pointer null. After the release the object is
    // no longer owned here.
    json::Node* node = dictionary->node();
    __fillPrefRecord(handle, node, dictionary.release());
}

// The template's body is in this source file and not in the header, so a value type used elsewhere
// needs its line here to link.
template void __fillStyleRecord(PrefData&, const DashStyle&, const std::string&);
template void __fillStyleRecord(PrefData&, const DashStyle::Map&, const std::string&);
template void __fillStyleRecord(PrefData&, const FillStyle&, const std::string&);
template void __fillStyleRecord(PrefData&, const FillStyle::Map&, const std::string&);
template void __fillStyleRecord(PrefData&, const StrokeStyle&, const std::string&);
template void __fillStyleRecord(PrefData&, const StrokeStyle::Map&, const std::string&);
template void __fillStyleRecord(PrefData&, const PathStyle&, const std::string&);
template void __fillStyleRecord(PrefData&, const PathStyle::Map&, const std::string&);

} // namespace vkc::core
