// Stamp: a plug-in's own data in the document; docs/plugins.md walks through it. "Stamp" keeps a record on each
// selected path, in the path's dictionary: a schema number, a label and a list of marks (an array), one mark more at
// each stamp. Records of schema 1 (a count of stamps, before the list) are brought to schema 2 on the next stamp; a
// record of a schema this Stamp does not know, or holding a value of another kind under one of its keys, is refused by
// name and left as it is. "Stamp Label..." asks for the label in a dialog and
// is enabled only while paths are selected. The document keeps its count of stamps, one value for the whole of it.
// "Read Stamps" writes each selected path's record and that count to the debugger output ("stamp: ..."), which
// hostsim prints, so a test can follow them through a save and reopen.
// A host call or a store that fails under a command ends it told: a stamp takes its step back through the host's
// undo, and neither command writes over or reports a record it could not read.
#include "vkcaiError.h"
#include "vkcaip__HostFailures.h"
#include "vkccoreArray.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreBuiltinMenuGroup.h"
#include "vkccoreButton.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreDictionary.h"
#include "vkccoreIllustrator.h"
#include "vkccoreLabel.h"
#include "vkccoreLayer.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccoreMenuItem.h"
#include "vkccoreModalDialog.h"
#include "vkccorePlugin.h"
#include "vkccorePoint.h"
#include "vkccoreSize.h"
#include "vkccoreStartupFeatures.h"
#include "vkccoreTextField.h"
#include "vkccore__Callback.h"
#include "win32_debug.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using vkc::core::ai::Array;
using vkc::core::ai::Dictionary;
using vkc::core::ai::EntryType;

constexpr auto kToolPalettes = static_cast<vkc::core::BuiltinMenuGroup>(790);

// Keys of the plug-in's own, prefixed so that they meet no other plug-in's.
const std::string kSchema = "stamp.schema";
const std::string kLabel = "stamp.label";
const std::string kMarks = "stamp.marks";
const std::string kCount = "stamp.count"; // schema 1 only
const std::string kTotal = "stamp.total"; // the whole document's, on its first layer
constexpr int64_t kCurrentSchema = 2;

void say(const std::string& line) {
    OutputDebugStringA(("stamp: " + line + "\n").c_str());
}

vkc::core::CurrentDocument* currentDocument() {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    return host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
}

std::vector<std::unique_ptr<vkc::core::Art>> selectedPaths() {
    using namespace vkc::core;
    CurrentDocument* document = currentDocument();
    if (!document)
        return {};
    return document->matchingArt({MatchArtSpec(kMatchPath, kArtSelected, kMatchAttributesSet)});
}

// Data of the whole document has no dictionary of its own: it is kept on the first layer's group art, which is saved
// with the document like any art's. Null without a document.
std::unique_ptr<Dictionary> documentRecord() {
    vkc::core::CurrentDocument* document = currentDocument();
    std::unique_ptr<vkc::core::Layer> layer = document ? document->layerAt(0) : nullptr;
    std::unique_ptr<vkc::core::Art> group = layer ? layer->groupArt() : nullptr;
    return group ? group->dictionary() : nullptr;
}

// The host's error as the user reads it: its four letters when it has them ('MEM!'), else its number.
std::string errorText(HostErr error) {
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(error) >> shift) & 0xFF);
        if (c < ' ' || c > '~')
            return "error " + std::to_string(error);
        code += c;
    }
    return "error '" + code + "'";
}

// A failed size is -1, which the host refuses as an index: the mark goes after the last or nowhere, never over one.
bool appendMark(Array& marks, int64_t mark) {
    return marks.setIntegerAt(marks.count(), mark);
}

// The most marks a record keeps: a save keeps a bounded number of values of one art, and a migration makes one host
// call per mark, so a count past it, as a file may hold, is refused rather than run for hours.
constexpr int64_t kMaxMarks = 65536;

std::string kindName(EntryType kind) {
    switch (kind) {
    case vkc::core::ai::kEntryTypeBool:
        return "a boolean";
    case vkc::core::ai::kEntryTypeInteger:
        return "an integer";
    case vkc::core::ai::kEntryTypeReal:
        return "a real";
    case vkc::core::ai::kEntryTypeString:
        return "a string";
    case vkc::core::ai::kEntryTypeDictionary:
        return "a dictionary";
    case vkc::core::ai::kEntryTypeArray:
        return "an array";
    default:
        return "a value of the host's own";
    }
}

// What is wrong with the value under the key for a record that keeps it as `kind`: empty for a value of that kind
// and for none. A value of another kind is not "no value": the getter answers false for it as for an absent key.
std::string otherKind(const Dictionary& record, const std::string& key, EntryType kind) {
    const EntryType held = record.typeOf(key);
    if (held == vkc::core::ai::kEntryTypeNone || held == kind)
        return {};
    return key + " holds " + kindName(held) + ", not " + kindName(kind);
}

// What Stamp's keys hold, each checked before a record is read or written.
const std::pair<const std::string*, EntryType> kRecordKinds[] = {
    {&kSchema, vkc::core::ai::kEntryTypeInteger},
    {&kLabel, vkc::core::ai::kEntryTypeString},
    {&kMarks, vkc::core::ai::kEntryTypeArray},
    {&kCount, vkc::core::ai::kEntryTypeInteger},
};

// What is wrong with the record as Stamp reads it, before a schema is looked at; empty when nothing is.
std::string recordProblem(const Dictionary& record) {
    for (const auto& [key, kind] : kRecordKinds)
        if (std::string wrong = otherKind(record, *key, kind); !wrong.empty())
            return wrong;
    return {};
}

// What a stamp came to: refused leaves the record as it was, said; failed is for the command to take back.
enum class Stamped { yes, refused, failed };

// Said, and the record left as it is.
Stamped refuse(const std::string& why) {
    say(why + ", and its record is left as it is");
    return Stamped::refused;
}

// A schema-1 record kept only a count; schema 2 keeps the marks themselves, 1 to the count. Refused, with the record
// as it was, for a count no list of marks holds.
Stamped migrateFromSchema1(Dictionary& record) {
    int64_t count = 0;
    if (!record.getInteger(kCount, count))
        return refuse("a record of schema 1 without " + kCount);
    if (count < 0 || count > kMaxMarks)
        return refuse(kCount + " " + std::to_string(count) + " is no number of marks (0 to " +
                      std::to_string(kMaxMarks) + ")");
    if (record.contains(kMarks))
        return refuse("a record of schema 1 holds " + kMarks);
    // No call makes a new array: a copy of an empty handle is a new, empty one.
    std::unique_ptr<Array> marks = Array().copy();
    for (int64_t mark = 1; mark <= count; ++mark)
        if (!appendMark(*marks, mark))
            return Stamped::failed;
    const bool migrated =
        record.setArray(kMarks, *marks) && record.remove(kCount) && record.setInteger(kSchema, kCurrentSchema);
    return migrated ? Stamped::yes : Stamped::failed;
}

// One more mark on the path's record, made or brought to the current schema first. A record Stamp cannot read as its
// own (a schema it does not know, a value of another kind) is refused by name and left as it is; a store that fails
// is `failed`, for the command to take back.
Stamped stamp(Dictionary& record, const std::string& label) {
    // A value the host failed to read is not "no value": nothing is written over it.
    const vkc::aip::HostFailureWatch reading;
    const std::string problem = recordProblem(record);
    if (reading.failed())
        return Stamped::failed;
    if (!problem.empty())
        return refuse(problem);
    int64_t schema = 0;
    if (!record.getInteger(kSchema, schema)) {
        if (reading.failed())
            return Stamped::failed;
        for (const auto& kept : kRecordKinds)
            if (record.contains(*kept.first))
                return refuse("a record without " + kSchema + " holds " + *kept.first);
        std::unique_ptr<Array> marks = Array().copy();
        if (!record.setArray(kMarks, *marks) || !record.setInteger(kSchema, kCurrentSchema))
            return Stamped::failed;
        schema = kCurrentSchema;
    }
    if (schema == 1) {
        if (const Stamped migrated = migrateFromSchema1(record); migrated != Stamped::yes)
            return migrated;
        schema = kCurrentSchema;
    }
    if (schema != kCurrentSchema)
        return refuse("schema " + std::to_string(schema) + " is not one this Stamp knows");
    Array marks;
    if (!record.getArray(kMarks, marks))
        return reading.failed() ? Stamped::failed : refuse("a record of schema 2 without " + kMarks);
    // A count the host failed to give is -1.
    const int32_t count = marks.count();
    if (count < 0)
        return Stamped::failed;
    if (count >= kMaxMarks)
        return refuse("its " + std::to_string(count) + " marks are as many as a record keeps");
    return appendMark(marks, count + 1) && record.setString(kLabel, label) ? Stamped::yes : Stamped::failed;
}

std::string describe(const Dictionary& record) {
    if (std::string problem = recordProblem(record); !problem.empty())
        return "a record Stamp cannot read: " + problem;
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

    explicit Stamp(vkc::core::Plugin* plugin) : plugin_(plugin) {}

    // Stamp is its two first commands: without either the start-up is refused, named. Without "Stamp Label..." it
    // goes on, and says so.
    void startup() {
        stampItem_ = vkc::core::MenuItem(kToolPalettes, "Stamp", Callback(this, &Stamp::stampChecked));
        features_.required("its menu item \"Stamp\"", stampItem_.hostHandle() != nullptr);
        readItem_ = vkc::core::MenuItem(kToolPalettes, "Read Stamps", Callback(this, &Stamp::readSelected));
        features_.required("its menu item \"Read Stamps\"", readItem_.hostHandle() != nullptr);
        labelItem_ = vkc::core::MenuItem(kToolPalettes, "Stamp Label...", Callback(this, &Stamp::stampLabelled));
        features_.optional("its menu item \"Stamp Label...\"", labelItem_.hostHandle() != nullptr);
        plugin_->setMenuUpdateCallback(Callback(this, &Stamp::updateMenus));
        features_.finish();
    }

    void shutdown() {
        stampItem_.destroy();
        readItem_.destroy();
        labelItem_.destroy();
    }

private:
    // The host asks before it shows its menus: "Stamp Label..." is enabled while there are paths to stamp. A
    // selection the host failed to give is not "nothing selected": the item stays enabled, and the command says what
    // failed.
    void updateMenus() {
        const vkc::aip::HostFailureWatch searching;
        const bool selected = !selectedPaths().empty();
        labelItem_.setEnabled(selected || searching.failed());
    }

    void stampChecked() { stampSelection("checked"); }

    // OK stamps the selection with the label typed; Cancel (or Escape) changes nothing.
    void stampLabelled() {
        using namespace vkc::core;
        dialog_ = ModalDialog("Stamp Label", Size(260, 92));
        dialog_.addWidget(Label(Point(20, 24), "Label", 50));
        labelField_ = TextField(Point(76, 20), "", 164);
        dialog_.addWidget(labelField_);
        Button cancel(Point(20, 56), "Cancel", 105);
        cancel.setStyle(kCancelButtonStyle);
        cancel.setClickCallback(Callback(this, &Stamp::endDialog));
        dialog_.addWidget(cancel);
        Button ok(Point(135, 56), "OK", 105);
        ok.setStyle(kDefaultButtonStyle);
        ok.setClickCallback(Callback(this, &Stamp::endDialog));
        dialog_.addWidget(ok);
        dialog_.show();
        const bool chosen = dialog_.result() == 1;
        const std::string label = labelField_.text();
        dialog_.destroy();
        if (chosen)
            stampSelection(label);
    }

    void endDialog() { dialog_.dismiss(); }

    // One undo step: everything changed here is one command the user takes back at once, and is taken back when a
    // host call or a store under it fails.
    void stampSelection(const std::string& label) {
        const vkc::aip::HostFailureWatch stamping;
        int stamped = 0;
        std::string failure;
        try {
            for (const auto& path : selectedPaths()) {
                std::unique_ptr<Dictionary> record = path->dictionary();
                const Stamped done = record ? stamp(*record, label) : Stamped::failed;
                if (done == Stamped::failed) {
                    failure = "the record of a path was not stored";
                    break;
                }
                if (done == Stamped::yes)
                    ++stamped;
            }
            if (stamped > 0 && failure.empty())
                failure = countStamps(stamped);
        } catch (const ai::Error& error) {
            // A string the host would not make fails the command with the host's error.
            giveUp("the host failed " + errorText(error.code()));
        }
        if (stamping.failed())
            giveUp("the host failed " + errorText(stamping.lastError()));
        if (!failure.empty())
            giveUp(failure);
        say("stamped " + std::to_string(stamped));
    }

    // The document's count grows by `stamped`; else why it did not. A count Stamp cannot read as its own is not "no
    // count": nothing is written over it. The caller's watch sees a host call that failed.
    std::string countStamps(int stamped) {
        const vkc::aip::HostFailureWatch reading;
        std::unique_ptr<Dictionary> record = documentRecord();
        if (!record)
            return reading.failed() ? std::string() : "the document has no layer to keep its count of stamps";
        if (std::string wrong = otherKind(*record, kTotal, vkc::core::ai::kEntryTypeInteger); !wrong.empty())
            return "the document's count of stamps is not one Stamp reads: " + wrong;
        int64_t total = 0; // none yet
        if (!record->getInteger(kTotal, total) && reading.failed())
            return {};
        // The host holds 32 bits: a total it cannot hold is refused by the setter, the old one kept.
        if (!record->setInteger(kTotal, total + stamped))
            return "the document's count of stamps, " + std::to_string(total) + ", could not grow by " +
                   std::to_string(stamped);
        return {};
    }

    // Nothing is said of a record until all were read: a record the host failed to read is not "no record".
    void readSelected() {
        const vkc::aip::HostFailureWatch reading;
        std::vector<std::string> lines;
        for (const auto& path : selectedPaths())
            if (std::unique_ptr<Dictionary> record = path->dictionary())
                lines.push_back(describe(*record));
        std::string total = "0";
        if (std::unique_ptr<Dictionary> record = documentRecord()) {
            int64_t count = 0;
            if (std::string wrong = otherKind(*record, kTotal, vkc::core::ai::kEntryTypeInteger); !wrong.empty())
                total = "none Stamp reads (" + wrong + ")";
            else if (record->getInteger(kTotal, count))
                total = std::to_string(count);
        }
        lines.push_back("the document's stamps: " + total);
        if (reading.failed())
            throw std::runtime_error("Stamp could not read the records: the host failed " +
                                     errorText(reading.lastError()) + ".");
        for (const std::string& line : lines)
            say(line);
    }

    // Thrown, the text is what the user is told (the framework names the failed command with it).
    [[noreturn]] void giveUp(const std::string& why) {
        const std::string text = "Stamp could not stamp the selection: " + why;
        if (plugin_->undo())
            throw std::runtime_error(text + "; the drawing is as it was.");
        throw std::runtime_error(text + "; it could not take back what it had done.");
    }

    vkc::core::Plugin* plugin_;
    vkc::core::StartupFeatures features_{"Stamp"};
    vkc::core::MenuItem stampItem_;
    vkc::core::MenuItem readItem_;
    vkc::core::MenuItem labelItem_;
    vkc::core::ModalDialog dialog_;
    vkc::core::TextField labelField_;
};

Stamp* gStamp = nullptr;

} // namespace

namespace vkc::core {

bool pluginSetup(Plugin* plugin) {
    gStamp = new Stamp(plugin);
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
