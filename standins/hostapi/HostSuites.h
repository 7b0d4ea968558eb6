// Every suite the framework asks the host for, by exact name and version, in one list: the framework declares its
// suite variables and its suite table from it, the simulated host offers exactly these (and a few of its own).
#pragma once

#include "HostTypes.h"

// X(Ident, "Exact Name", version). The document suite appears once, in version 13; its second version shares the
// same variable and is given by kHostDocumentSuiteVersion19.
// clang-format off
#define HOST_SUITE_LIST(X) \
    X(SPAccess, "SP Access Suite", 3)                                                     \
    X(SPBlocks, "SP Blocks Suite", 2)                                                     \
    X(SPPlugins, "SP Plug-ins Suite", 5)                                                   \
    X(SPSuites, "SP Suites Suite", 2)                                                     \
    X(AIAnnotator, "AI Annotator Suite", 5)                                               \
    X(AIContext, "AI Context Suite", 6)                                                   \
    X(AIArray, "AI Array Suite", 5)                                                       \
    X(AIArt, "AI Art Suite", 16)                                                          \
    X(AIArtStyle, "AI Art Style Suite", 6)                                                \
    X(AIArtStyleParser, "AI Art Style Parser Suite", 7)                                   \
    X(AIBlendStyle, "AI Blend Style Suite", 4)                                            \
    X(AIColorConversion, "AI Color Conversion Suite", 9)                                  \
    X(AICursorSnap, "AI Cursor Snap Suite", 4)                                            \
    X(AICustomColor, "AI Custom Color Suite", 7)                                          \
    X(AIDataFilter, "AI Data Filter Suite", 7)                                            \
    X(AIDictionary, "AI Dictionary Suite", 7)                                             \
    X(AIDictionaryIterator, "AI Dictionary Iterator Suite", 2)                            \
    X(AIDocument, "AI Document Suite", 13)                                                \
    X(AIDocumentList, "AI Document List Suite", 7)                                        \
    X(AIDocumentView, "AI Document View Suite", 11)                                       \
    X(AIEntry, "AI Entry Suite", 6)                                                       \
    X(AIExpand, "AI Expand Suite", 3)                                                     \
    X(AIFileFormat, "AI File Format Suite", 12)                                           \
    X(AIFolders, "AI Folders Suite", 4)                                                   \
    X(AIGradient, "AI Gradient Suite", 8)                                                 \
    X(AIGroup, "AI Group Suite", 4)                                                       \
    X(AIIsolationMode, "AI Isolation Mode", 3)                                            \
    X(AILayer, "AI Layer Suite", 12)                                                      \
    X(AILiveEffect, "AI Live Effect Suite", 5)                                            \
    X(AIMask, "AI Mask Suite", 4)                                                         \
    X(AIMatchingArt, "AI Matching Art Suite", 6)                                          \
    X(AIMdMemory, "AI MdMemory Suite", 2)                                                 \
    X(AIMenu, "AI Menu Suite", 10)                                                        \
    X(AIMesh, "AI Mesh Suite", 5)                                                         \
    X(AINotifier, "AI Notifier Suite", 3)                                                 \
    X(AIPaintStyle, "AI Paint Style Suite", 8)                                            \
    X(AIPathStyle, "AI Path Style Suite", 12)                                             \
    X(AIPath, "AI Path Suite", 10)                                                        \
    X(AIPattern, "AI Pattern Suite", 9)                                                   \
    X(AIPlaced, "AI Placed Suite", 7)                                                     \
    X(AIPlugin, "AI Plugin Suite", 4)                                                     \
    X(AIPluginGroup, "AI Plugin Group Suite", 5)                                          \
    X(AIPreference, "AI Preference Suite", 5)                                             \
    X(AIRaster, "AI Raster Suite", 9)                                                     \
    X(AIRealBezier, "AI Real Bezier Suite", 3)                                            \
    X(AIRuntime, "AI Runtime Suite", 11)                                                  \
    X(AIStringFormatUtils, "AI String Format Utils Suite", 2)                             \
    X(AISymbol, "AI Symbol Suite", 6)                                                     \
    X(AITimer, "AI Timer Suite", 4)                                                       \
    X(AIToolbox, "AI Toolbox Suite", 5)                                                   \
    X(AITransformArt, "AI Transform Art Suite", 2)                                        \
    X(AIUIDPool, "AI UID Pool Suite", 5)                                                  \
    X(AIUID, "AI UID Suite", 7)                                                           \
    X(AIUIDREF, "AI UIDREF Suite", 7)                                                     \
    X(AIUIDUtils, "AI UID Utils Suite", 8)                                                \
    X(AIUndo, "AI Undo Suite", 6)                                                         \
    X(AIURL, "AI URL Suite", 2)                                                           \
    X(AIUser, "AI User Suite", 10)                                                        \
    X(AITextFrame, "AI Text Frame Suite", 3)                                              \
    X(AIFont, "AI Font Suite", 5)                                                         \
    X(AIATEPaint, "AIATE Paint Suite", 2)                                                 \
    X(AIATETextUtil, "AI ATE Text Util Suite", 3)                                         \
    X(AIAnnotatorDrawer, "AI Annotator Drawer Suite", 4)                                  \
    X(AIArtboard, "AI Artboard Suite", 2)                                                 \
    X(AIArtboardRange, "AI Artboard Range Suite", 2)                                      \
    X(AIModalParent, "AI Modal Parent Suite", 1)                                          \
    X(AIPanel, "AI Panel Suite", 1)                                                       \
    X(AIPanelFlyoutMenu, "AI Panel Flyout Menu Suite", 1)                                 \
    X(AIUserInterfaceTheme, "AI User Interface Theme Suite", 1)                           \
    X(AIUnicodeString, "AI Unicode String Suite", 7)                                      \
    X(AIFilePath, "AI File Path Suite", 3)                                                \
    X(ATEApplicationPaint, "ATE ApplicationPaint Suite", 1)                               \
    X(ATETextFrame, "ATE TextFrame Suite", 101)                                           \
    X(ATETextRange, "ATE TextRange Suite", 1)                                             \
    X(ATECharFeatures, "ATE CharFeatures Suite", 101)                                     \
    X(ATECharStyle, "ATE CharStyle Suite", 1)                                             \
    X(ATEParaFeatures, "ATE ParaFeatures Suite", 101)                                     \
    X(ATEParaStyle, "ATE ParaStyle Suite", 1)                                             \
    X(ATEFont, "ATE Font Suite", 1)                                                       \
    X(ATEStory, "ATE Story Suite", 1)                                                     \
    X(ATEStories, "ATE Stories Suite", 1)                                                 \
    X(ATEArrayReal, "ATE ArrayReal Suite", 1)                                             \
    X(ATETextResources, "ATE TextResources Suite", 1)                                     \
    X(ATEApplicationTextResources, "ATE ApplicationTextResources Suite", 1)               \
    X(ATEArrayApplicationPaintRef, "ATE ArrayApplicationPaintRef Suite", 1)               \
    X(ATEArrayArrayReal, "ATE ArrayArrayReal Suite", 1)                                   \
    X(ATEArrayAutoKernType, "ATE ArrayAutoKernType Suite", 1)                             \
    X(ATEArrayBaselineDirection, "ATE ArrayBaselineDirection Suite", 1)                   \
    X(ATEArrayBool, "ATE ArrayBool Suite", 1)                                             \
    X(ATEArrayBurasagariType, "ATE ArrayBurasagariType Suite", 1)                         \
    X(ATEArrayFigureStyle, "ATE ArrayFigureStyle Suite", 1)                               \
    X(ATEArrayFontBaselineOption, "ATE ArrayFontBaselineOption Suite", 1)                 \
    X(ATEArrayFontCapsOption, "ATE ArrayFontCapsOption Suite", 1)                         \
    X(ATEArrayFontOpenTypePositionOption, "ATE ArrayFontOpenTypePositionOption Suite", 1) \
    X(ATEArrayFontRef, "ATE ArrayFontRef Suite", 1)                                       \
    X(ATEArrayGlyphID, "ATE ArrayGlyphID Suite", 1)                                       \
    X(ATEArrayInteger, "ATE ArrayInteger Suite", 1)                                       \
    X(ATEArrayKinsokuRef, "ATE ArrayKinsokuRef Suite", 1)                                 \
    X(ATEArrayLanguage, "ATE ArrayLanguage Suite", 1)                                     \
    X(ATEArrayLeadingType, "ATE ArrayLeadingType Suite", 1)                               \
    X(ATEArrayLineCapType, "ATE ArrayLineCapType Suite", 1)                               \
    X(ATEArrayLineJoinType, "ATE ArrayLineJoinType Suite", 1)                             \
    X(ATEArrayMojiKumiRef, "ATE ArrayMojiKumiRef Suite", 1)                               \
    X(ATEArrayMojiKumiSetRef, "ATE ArrayMojiKumiSetRef Suite", 1)                         \
    X(ATEArrayParagraphJustification, "ATE ArrayParagraphJustification Suite", 1)         \
    X(ATEArrayPreferredKinsokuOrder, "ATE ArrayPreferredKinsokuOrder Suite", 1)           \
    X(ATEArrayRealMatrix, "ATE ArrayRealMatrix Suite", 1)                                 \
    X(ATEArrayRealPoint, "ATE ArrayRealPoint Suite", 1)                                   \
    X(ATEArrayStrikethroughPosition, "ATE ArrayStrikethroughPosition Suite", 1)           \
    X(ATEArrayStyleRunAlignment, "ATE ArrayStyleRunAlignment Suite", 1)                   \
    X(ATEArrayTabStopsRef, "ATE ArrayTabStopsRef Suite", 1)                               \
    X(ATEArrayUnderlinePosition, "ATE ArrayUnderlinePosition Suite", 1)                   \
    X(ATEArrayWariChuJustification, "ATE ArrayWariChuJustification Suite", 1)             \
    X(ATECharInspector, "ATE CharInspector Suite", 101)                                   \
    X(ATECharStyles, "ATE CharStyles Suite", 1)                                           \
    X(ATECharStylesIterator, "ATE CharStylesIterator Suite", 1)                           \
    X(ATECompFont, "ATE CompFont Suite", 1)                                               \
    X(ATECompFontClass, "ATE CompFontClass Suite", 1)                                     \
    X(ATECompFontClassSet, "ATE CompFontClassSet Suite", 1)                               \
    X(ATECompFontComponent, "ATE CompFontComponent Suite", 1)                             \
    X(ATECompFontSet, "ATE CompFontSet Suite", 1)                                         \
    X(ATEDocumentTextResources, "ATE DocumentTextResources Suite", 101)                   \
    X(ATEFind, "ATE Find Suite", 101)                                                     \
    X(ATEGlyph, "ATE Glyph Suite", 1)                                                     \
    X(ATEGlyphRun, "ATE GlyphRun Suite", 1)                                               \
    X(ATEGlyphRunsIterator, "ATE GlyphRunsIterator Suite", 1)                             \
    X(ATEGlyphs, "ATE Glyphs Suite", 1)                                                   \
    X(ATEGlyphsIterator, "ATE GlyphsIterator Suite", 1)                                   \
    X(ATEKinsoku, "ATE Kinsoku Suite", 1)                                                 \
    X(ATEKinsokuSet, "ATE KinsokuSet Suite", 1)                                           \
    X(ATEMojiKumi, "ATE MojiKumi Suite", 1)                                               \
    X(ATEMojiKumiSet, "ATE MojiKumiSet Suite", 1)                                         \
    X(ATEParaInspector, "ATE ParaInspector Suite", 101)                                   \
    X(ATEParaStyles, "ATE ParaStyles Suite", 1)                                           \
    X(ATEParaStylesIterator, "ATE ParaStylesIterator Suite", 1)                           \
    X(ATEParagraph, "ATE Paragraph Suite", 1)                                             \
    X(ATEParagraphsIterator, "ATE ParagraphsIterator Suite", 1)                           \
    X(ATESpell, "ATE Spell Suite", 101)                                                   \
    X(ATETabStop, "ATE TabStop Suite", 1)                                                 \
    X(ATETabStops, "ATE TabStops Suite", 1)                                               \
    X(ATETabStopsIterator, "ATE TabStopsIterator Suite", 1)                               \
    X(ATETextFramesIterator, "ATE TextFramesIterator Suite", 1)                           \
    X(ATETextLine, "ATE TextLine Suite", 1)                                               \
    X(ATETextLinesIterator, "ATE TextLinesIterator Suite", 1)                             \
    X(ATETextRanges, "ATE TextRanges Suite", 1)                                           \
    X(ATETextRangesIterator, "ATE TextRangesIterator Suite", 1)                           \
    X(ATETextRunsIterator, "ATE TextRunsIterator Suite", 1)                               \
    X(ATEVersionInfo, "ATE VersionInfo Suite", 1)                                         \
    X(ATEWordsIterator, "ATE WordsIterator Suite", 1)                                     \
    X(ATEArrayComposerEngine, "ATE ArrayComposerEngine Suite", 1)                         \
    X(ATEArrayDiacVPos, "ATE ArrayDiacVPos Suite", 1)                                     \
    X(ATEArrayDigitSet, "ATE ArrayDigitSet Suite", 1)                                     \
    X(ATEArrayDirOverride, "ATE ArrayDirOverride Suite", 1)                               \
    X(ATEArrayJustificationMethod, "ATE ArrayJustificationMethod Suite", 1)               \
    X(ATEArrayKashidas, "ATE ArrayKashidas Suite", 1)                                     \
    X(ATEArrayLine, "ATE ArrayLine Suite", 1)                                             \
    X(ATEArrayParagraphDirection, "ATE ArrayParagraphDirection Suite", 1)                 \
    X(ATEArrayKashidaWidth, "ATE ArrayKashidaWidth Suite", 1)
// clang-format on

enum : int32_t {
    // The same number as the AIDocument row of the list, which spells it as a literal 13. Nothing
    // here ties the two together, so a change to one has to be made to the other by hand.
    kHostDocumentSuiteVersion13 = 13,
    // Has no row in the list, so an expansion of HOST_SUITE_LIST yields "AI Document Suite" with
    // 13 only, and code that wants version 19 has to name this constant itself. A second
    // AIDocument row would not do instead: the identifier is pasted into names, so a macro that
    // defines one variable per row would define the same variable twice.
    kHostDocumentSuiteVersion19 = 19,
};

// Every listed suite's table type, declared so suite variables can be typed before the table itself is written.
#define HOST_DECLARE_SUITE_STRUCT(ident, name, version) struct Host##ident##Suite;
// Each row becomes one forward declaration: X(AIPanel, "AI Panel Suite", 1) turns into struct
// HostAIPanelSuite; with the name and version dropped. The semicolon comes from the macro, so none
// follows here. An identifier has to match the struct name in its suite's header exactly; a
// misspelt one still compiles here but declares a separate type that is never completed. A suite
// whose table is not defined stays an incomplete type: pointers to it can be declared and passed
// around, but using an entry or sizeof fails to compile. The full definitions included below
// complete these same types, since extern "C" opens no new scope.
HOST_SUITE_LIST(HOST_DECLARE_SUITE_STRUCT)
#undef HOST_DECLARE_SUITE_STRUCT

// The tables written so far.
#include "HostAnnotatorSuites.h"
#include "HostAppSuites.h"
#include "HostArtSuites.h"
#include "HostArtboardSuites.h"
#include "HostBasicSuite.h"
#include "HostBezierSuite.h"
#include "HostColorPickerSuites.h"
#include "HostColorSuites.h"
#include "HostContainerSuites.h"
#include "HostDataFilterSuite.h"
#include "HostDocumentViewSuite.h"
#include "HostFontSuite.h"
#include "HostLayerSuites.h"
#include "HostPanelSuites.h"
#include "HostPatternSuites.h"
#include "HostPluginSuites.h"
#include "HostRuntimeSuite.h"
#include "HostSPSuites.h"
#include "HostStringSuites.h"
#include "HostTagSuite.h"
#include "HostTextSuites.h"
