// Stamp: a plug-in's own data in the document; docs/plugins.md walks through it. "Stamp" keeps a record on each
// selected path, in the path's dictionary: a schema number, a label and a list of marks (an array), one mark more at
// each stamp. Records of schema 1 (a count of stamps, before the list) are brought to schema 2 on the next stamp; a
// record of a schema this Stamp does not know is left as it is. "Read Stamps" writes each selected path's record to
// the debugger output ("stamp: ..."), which hostsim prints, so a test can follow it through a save and reopen.
#include "vkccoreArray.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDictionary.h"
#include "vkccoreIllustrator.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccoreMenuItem.h"
#include "vkccorePlugin.h"
#include "vkccore__Callback.h"
#include "win32_debug.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using vkc::core::ai::Array;
using vkc::core::ai::Dictionary;

constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);

// Keys of the plug-in's own, prefixed so that they meet no other plug-in's.
const std::string kSchema = "stamp.schema";
const std::string kLabel = "stamp.label";
const std::string kMarks = "stamp.marks";
const std::string kCount = "stamp.count"; // schema 1 only
constexpr int64_t kCurrentSchema = 2;

void say(const std::string& line) {
    OutputDebugStringA(("stamp: " + line + "\n").c_str());
}

std::vector<std::unique_ptr<vkc::core::Art>> selectedPaths() {
    using namespace vkc::core;
    Illustrator* host = Illustrator::instance();
    CurrentDocument* document = host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
    if (!document)
        return {};
    return document->matchingArt({MatchArtSpec(kMatchPath, kArtSelected, kMatchAttributesSet)});
}

// A schema-1 record kept only a count; schema 2 keeps the marks themselves, 1 to the count.
bool migrateFromSchema1(Dictionary& record) {
    int64_t count = 0;
    if (!record.getInteger(kCount, count))
        return false;
    // No call makes a new array: a copy of an empty handle is a new, empty one.
    std::unique_ptr<Array> marks = Array().copy();
    for (int64_t mark = 1; mark <= count; ++mark)
        if (!marks->setIntegerAt(marks->count(), mark))
            return false;
    return record.setArray(kMarks, *marks) && record.remove(kCount) && record.setInteger(kSchema, 2);
}

// One more mark on the path's record, made or brought to the current schema first. False, with the record as it
// was, for a schema this Stamp does not know.
bool stamp(Dictionary& record, const std::string& label) {
    int64_t schema = 0;
    if (!record.getInteger(kSchema, schema)) {
        std::unique_ptr<Array> marks = Array().copy();
        if (!record.setArray(kMarks, *marks) || !record.setInteger(kSchema, kCurrentSchema))
            return false;
        schema = kCurrentSchema;
    }
    if (schema == 1 && migrateFromSchema1(record))
        schema = 2;
    if (schema != kCurrentSchema) {
        say("schema " + std::to_string(schema) + " is not one this Stamp knows, and its record is left as it is");
        return false;
    }
    Array marks;
    if (!record.getArray(kMarks, marks))
        return false;
    // Integers are 32-bit at the host: a wider one is refused and the list stays as it was.
    const int64_t next = marks.count() + 1;
    return marks.setIntegerAt(marks.count(), next) && record.setString(kLabel, label);
}

std::string describe(const Dictionary& record) {
    int64_t schema = 0;
    if (!record.getInteger(kSchema, schema))
        return "no record";
    std::string label;
    record.getString(kLabel, label);
    std::string text = "schema " + std::to_string(schema) + ", label \"" + label + "\", marks";
    Array marks;
    if (record.getArray(kMarks, marks))
        for (int32_t i = 0; i < marks.count(); ++i) {
            int64_t mark = 0;
            text += marks.integerAt(i, mark) ? " " + std::to_string(mark) : " ?";
        }
    return text;
}

class Stamp {
public:
    using Callback = vkc::core::__Callback<Stamp>;

    void startup() {
        stampItem_ = vkc::core::MenuItem(kToolPalettes, "Stamp", Callback(this, &Stamp::stampSelected));
        readItem_ = vkc::core::MenuItem(kToolPalettes, "Read Stamps", Callback(this, &Stamp::readSelected));
    }

    void shutdown() {
        stampItem_.destroy();
        readItem_.destroy();
    }

private:
    // One undo step: everything changed here is one command the user takes back at once.
    void stampSelected() {
        int stamped = 0;
        for (const auto& path : selectedPaths())
            if (std::unique_ptr<Dictionary> record = path->dictionary(); record && stamp(*record, "checked"))
                ++stamped;
        say("stamped " + std::to_string(stamped));
    }

    void readSelected() {
        for (const auto& path : selectedPaths())
            if (std::unique_ptr<Dictionary> record = path->dictionary())
                say(describe(*record));
    }

    vkc::core::MenuItem stampItem_;
    vkc::core::MenuItem readItem_;
};

Stamp* gStamp = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    gStamp = new Stamp();
    plugin->setName("Stamp");
    plugin->setStartupCallback(__Callback<Stamp>(gStamp, &Stamp::startup));
    plugin->setShutdownCallback(__Callback<Stamp>(gStamp, &Stamp::shutdown));
    return true;
}

void pluginDestroy(Plugin*) {
    delete gStamp;
    gStamp = nullptr;
}

} // namespace vkc::core
