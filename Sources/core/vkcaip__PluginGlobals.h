// The host layer's process-wide state, found through vkc::aip::__hostGlobals().
#pragma once

#include "HostAppSuites.h"
#include "HostContainerTypes.h"
#include "HostFontSuite.h"
#include "HostTextRefs.h"
#include "HostToolSuite.h"
#include "vkcutilsList.h"
#include "vkcutilsMap.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vkc::pui {
struct __PluginGlobals;
}

namespace vkc::aip {

class Suite;
class Localizer;
class Illustrator;
class Font;
class BaseTool;
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
class UID;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyle;
class TextCharStyleSet;
class TextGlyphRun;
class TextLine;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyle;
class TextParaStyleSet;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextTabStop;
class TextTabStopSet;
class TextWord;

// A suite is registered under its exact name and the version asked for.
using SuiteKey = std::pair<std::string, int32_t>;

struct __PluginGlobals {
    __PluginGlobals() = default;
    __PluginGlobals(const __PluginGlobals&) = delete;
    __PluginGlobals& operator=(const __PluginGlobals&) = delete;
    ~__PluginGlobals() { delete uidNameEscapes; }

    // Owned by the interface layer, which hangs it here and takes it down again.
    pui::__PluginGlobals* uiGlobals = nullptr;
    // Number of current holders per suite.
    utils::Map<SuiteKey, int32_t> suiteRegistry;
    // The plug-in's tools by host handle, for the tool messages; each tool's public record owns it, not this table.
    utils::Map<HostToolHandle, BaseTool*> toolTable;
    // The one wrapper per host font key; a wrapper enters when made and leaves when its last reference goes.
    utils::Map<HostFontKey, Font*> fontTable;
    // The one wrapper per host container reference and per host UID, in the same way.
    utils::Map<HostArrayRef, IllustratorArray*> arrayTable;
    utils::Map<HostDictionaryRef, IllustratorDictionary*> dictionaryTable;
    utils::Map<HostEntryRef, IllustratorEntry*> entryTable;
    utils::Map<HostUIDRef, UID*> uidTable;
    // The one wrapper per host text-engine reference, a table per kind, in the same way. Character and paragraph
    // styles, glyph runs and lines have no wrapper yet: their tables stay empty.
    utils::Map<ATE::_CharFeatures*, TextCharFeatures*> textCharFeaturesTable;
    utils::Map<ATE::_CharInspector*, TextCharInspector*> textCharInspectorTable;
    utils::Map<ATE::_CharStyle*, TextCharStyle*> textCharStyleTable;
    utils::Map<ATE::_CharStyles*, TextCharStyleSet*> textCharStyleSetTable;
    utils::Map<ATE::_GlyphRun*, TextGlyphRun*> textGlyphRunTable;
    utils::Map<ATE::_TextLine*, TextLine*> textLineTable;
    utils::Map<ATE::_Paragraph*, TextPara*> textParaTable;
    utils::Map<ATE::_ParaFeatures*, TextParaFeatures*> textParaFeaturesTable;
    utils::Map<ATE::_ParaInspector*, TextParaInspector*> textParaInspectorTable;
    utils::Map<ATE::_ParaStyle*, TextParaStyle*> textParaStyleTable;
    utils::Map<ATE::_ParaStyles*, TextParaStyleSet*> textParaStyleSetTable;
    utils::Map<ATE::_TextRange*, TextRange*> textRangeTable;
    utils::Map<ATE::_TextRanges*, TextRangeSet*> textRangeSetTable;
    utils::Map<ATE::_Story*, TextStory*> textStoryTable;
    utils::Map<ATE::_Stories*, TextStorySet*> textStorySetTable;
    utils::Map<ATE::_TabStop*, TextTabStop*> textTabStopTable;
    utils::Map<ATE::_TabStops*, TextTabStopSet*> textTabStopSetTable;
    utils::Map<ATE::_WordsIterator*, TextWord*> textWordTable;
    // The document the outermost UID operation found current, and how deep UID operations are nested in it; null
    // and 0 between operations.
    HostDocumentRef uidBracketDocument = nullptr;
    int32_t uidBracketDepth = 0;
    // Character (UTF-8) to the escape the host writes in UID names; built on the first name read, owned here.
    utils::Map<std::string, std::string>* uidNameEscapes = nullptr;
    // Created and deleted by the plug-in object, never by this record.
    Localizer* localizer = nullptr;
    Illustrator* illustrator = nullptr;
    // Held suites in the order their counts first rose to 1; the shutdown sweep deletes them, this record does not.
    utils::List<Suite*> suiteList;
};

} // namespace vkc::aip
