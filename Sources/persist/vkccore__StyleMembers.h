// How the paint styles and their maps sit in a dictionary: the members each one writes and reads. Maps carry the
// key of the member they describe with "Kn" appended.
#pragma once

#include "vkccoreDashStyle.h"
#include "vkccoreFillStyle.h"
#include "vkccorePathStyle.h"
#include "vkccoreStrokeStyle.h"

#include <string>

namespace vkc::aip {
class PersistentDictionary;
}

namespace vkc::core {

class PrefData;

// Each member through the dictionary's read-or-create of its kind and that value's setter (a member of another
// kind is not replaced); nested styles as new objects that replace the old ones, which stay when no new one can be
// made (no plug-in object).
void __writeStyle(aip::PersistentDictionary& dictionary, const DashStyle& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const DashStyle::Map& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const FillStyle& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const FillStyle::Map& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const StrokeStyle& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const StrokeStyle::Map& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const PathStyle& value);
void __writeStyle(aip::PersistentDictionary& dictionary, const PathStyle::Map& value);

// Into `out`, which starts as the default value: members missing or of another kind leave its fields alone.
void __readStyle(aip::PersistentDictionary& dictionary, DashStyle& out);
void __readStyle(aip::PersistentDictionary& dictionary, DashStyle::Map& out);
void __readStyle(aip::PersistentDictionary& dictionary, FillStyle& out);
void __readStyle(aip::PersistentDictionary& dictionary, FillStyle::Map& out);
void __readStyle(aip::PersistentDictionary& dictionary, StrokeStyle& out);
void __readStyle(aip::PersistentDictionary& dictionary, StrokeStyle::Map& out);
void __readStyle(aip::PersistentDictionary& dictionary, PathStyle& out);
void __readStyle(aip::PersistentDictionary& dictionary, PathStyle::Map& out);

// The value constructors: a new stand-alone object under `key` holding the value, into the handle's empty record;
// the handle stays empty before start-up and after shutdown.
template <class Value> void __fillStyleRecord(PrefData& handle, const Value& value, const std::string& key);

} // namespace vkc::core
