#include "vkcaipTextSuites.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

template <class S> void acquireIfEmpty(const S*& variable, const char* name, int32_t version) {
    if (!variable)
        acquireSuite(variable, name, version);
}

} // namespace

void acquireTextSuites(TextExtraSuite extra) {
    if (extra == TextExtraSuite::textFrame)
        acquireIfEmpty(sAITextFrame, "AI Text Frame Suite", 3);
    else if (extra == TextExtraSuite::atePaint)
        acquireIfEmpty(sAIATEPaint, "AIATE Paint Suite", 2);
    acquireIfEmpty(sATEApplicationPaint, "ATE ApplicationPaint Suite", 1);
    acquireIfEmpty(sATEApplicationTextResources, "ATE ApplicationTextResources Suite", 1);
    acquireIfEmpty(sATEArrayApplicationPaintRef, "ATE ArrayApplicationPaintRef Suite", 1);
    acquireIfEmpty(sATEArrayArrayReal, "ATE ArrayArrayReal Suite", 1);
    acquireIfEmpty(sATEArrayAutoKernType, "ATE ArrayAutoKernType Suite", 1);
    acquireIfEmpty(sATEArrayBaselineDirection, "ATE ArrayBaselineDirection Suite", 1);
    acquireIfEmpty(sATEArrayBool, "ATE ArrayBool Suite", 1);
    acquireIfEmpty(sATEArrayBurasagariType, "ATE ArrayBurasagariType Suite", 1);
    acquireIfEmpty(sATEArrayFigureStyle, "ATE ArrayFigureStyle Suite", 1);
    acquireIfEmpty(sATEArrayFontBaselineOption, "ATE ArrayFontBaselineOption Suite", 1);
    acquireIfEmpty(sATEArrayFontCapsOption, "ATE ArrayFontCapsOption Suite", 1);
    acquireIfEmpty(sATEArrayFontOpenTypePositionOption, "ATE ArrayFontOpenTypePositionOption Suite", 1);
    acquireIfEmpty(sATEArrayFontRef, "ATE ArrayFontRef Suite", 1);
    acquireIfEmpty(sATEArrayGlyphID, "ATE ArrayGlyphID Suite", 1);
    acquireIfEmpty(sATEArrayInteger, "ATE ArrayInteger Suite", 1);
    acquireIfEmpty(sATEArrayKinsokuRef, "ATE ArrayKinsokuRef Suite", 1);
    acquireIfEmpty(sATEArrayLanguage, "ATE ArrayLanguage Suite", 1);
    acquireIfEmpty(sATEArrayLeadingType, "ATE ArrayLeadingType Suite", 1);
    acquireIfEmpty(sATEArrayLineCapType, "ATE ArrayLineCapType Suite", 1);
    acquireIfEmpty(sATEArrayLineJoinType, "ATE ArrayLineJoinType Suite", 1);
    acquireIfEmpty(sATEArrayMojiKumiRef, "ATE ArrayMojiKumiRef Suite", 1);
    acquireIfEmpty(sATEArrayMojiKumiSetRef, "ATE ArrayMojiKumiSetRef Suite", 1);
    acquireIfEmpty(sATEArrayParagraphJustification, "ATE ArrayParagraphJustification Suite", 1);
    acquireIfEmpty(sATEArrayPreferredKinsokuOrder, "ATE ArrayPreferredKinsokuOrder Suite", 1);
    acquireIfEmpty(sATEArrayReal, "ATE ArrayReal Suite", 1);
    acquireIfEmpty(sATEArrayRealMatrix, "ATE ArrayRealMatrix Suite", 1);
    acquireIfEmpty(sATEArrayRealPoint, "ATE ArrayRealPoint Suite", 1);
    acquireIfEmpty(sATEArrayStrikethroughPosition, "ATE ArrayStrikethroughPosition Suite", 1);
    acquireIfEmpty(sATEArrayStyleRunAlignment, "ATE ArrayStyleRunAlignment Suite", 1);
    acquireIfEmpty(sATEArrayTabStopsRef, "ATE ArrayTabStopsRef Suite", 1);
    acquireIfEmpty(sATEArrayUnderlinePosition, "ATE ArrayUnderlinePosition Suite", 1);
    acquireIfEmpty(sATEArrayWariChuJustification, "ATE ArrayWariChuJustification Suite", 1);
    acquireIfEmpty(sATECharFeatures, "ATE CharFeatures Suite", 101);
    acquireIfEmpty(sATECharInspector, "ATE CharInspector Suite", 101);
    acquireIfEmpty(sATECharStyle, "ATE CharStyle Suite", 1);
    acquireIfEmpty(sATECharStyles, "ATE CharStyles Suite", 1);
    acquireIfEmpty(sATECharStylesIterator, "ATE CharStylesIterator Suite", 1);
    acquireIfEmpty(sATECompFont, "ATE CompFont Suite", 1);
    acquireIfEmpty(sATECompFontClass, "ATE CompFontClass Suite", 1);
    acquireIfEmpty(sATECompFontClassSet, "ATE CompFontClassSet Suite", 1);
    acquireIfEmpty(sATECompFontComponent, "ATE CompFontComponent Suite", 1);
    acquireIfEmpty(sATECompFontSet, "ATE CompFontSet Suite", 1);
    acquireIfEmpty(sATEDocumentTextResources, "ATE DocumentTextResources Suite", 101);
    acquireIfEmpty(sATEFind, "ATE Find Suite", 101);
    acquireIfEmpty(sATEFont, "ATE Font Suite", 1);
    acquireIfEmpty(sATEGlyph, "ATE Glyph Suite", 1);
    acquireIfEmpty(sATEGlyphRun, "ATE GlyphRun Suite", 1);
    acquireIfEmpty(sATEGlyphRunsIterator, "ATE GlyphRunsIterator Suite", 1);
    acquireIfEmpty(sATEGlyphs, "ATE Glyphs Suite", 1);
    acquireIfEmpty(sATEGlyphsIterator, "ATE GlyphsIterator Suite", 1);
    acquireIfEmpty(sATEKinsoku, "ATE Kinsoku Suite", 1);
    acquireIfEmpty(sATEKinsokuSet, "ATE KinsokuSet Suite", 1);
    acquireIfEmpty(sATEMojiKumi, "ATE MojiKumi Suite", 1);
    acquireIfEmpty(sATEMojiKumiSet, "ATE MojiKumiSet Suite", 1);
    acquireIfEmpty(sATEParaFeatures, "ATE ParaFeatures Suite", 101);
    acquireIfEmpty(sATEParaInspector, "ATE ParaInspector Suite", 101);
    acquireIfEmpty(sATEParaStyle, "ATE ParaStyle Suite", 1);
    acquireIfEmpty(sATEParaStyles, "ATE ParaStyles Suite", 1);
    acquireIfEmpty(sATEParaStylesIterator, "ATE ParaStylesIterator Suite", 1);
    acquireIfEmpty(sATEParagraph, "ATE Paragraph Suite", 1);
    acquireIfEmpty(sATEParagraphsIterator, "ATE ParagraphsIterator Suite", 1);
    acquireIfEmpty(sATESpell, "ATE Spell Suite", 101);
    acquireIfEmpty(sATEStories, "ATE Stories Suite", 1);
    acquireIfEmpty(sATEStory, "ATE Story Suite", 1);
    acquireIfEmpty(sATETabStop, "ATE TabStop Suite", 1);
    acquireIfEmpty(sATETabStops, "ATE TabStops Suite", 1);
    acquireIfEmpty(sATETabStopsIterator, "ATE TabStopsIterator Suite", 1);
    acquireIfEmpty(sATETextFrame, "ATE TextFrame Suite", 101);
    acquireIfEmpty(sATETextFramesIterator, "ATE TextFramesIterator Suite", 1);
    acquireIfEmpty(sATETextLine, "ATE TextLine Suite", 1);
    acquireIfEmpty(sATETextLinesIterator, "ATE TextLinesIterator Suite", 1);
    acquireIfEmpty(sATETextRange, "ATE TextRange Suite", 1);
    acquireIfEmpty(sATETextRanges, "ATE TextRanges Suite", 1);
    acquireIfEmpty(sATETextRangesIterator, "ATE TextRangesIterator Suite", 1);
    acquireIfEmpty(sATETextResources, "ATE TextResources Suite", 1);
    acquireIfEmpty(sATETextRunsIterator, "ATE TextRunsIterator Suite", 1);
    acquireIfEmpty(sATEVersionInfo, "ATE VersionInfo Suite", 1);
    acquireIfEmpty(sATEWordsIterator, "ATE WordsIterator Suite", 1);
    acquireIfEmpty(sATEArrayComposerEngine, "ATE ArrayComposerEngine Suite", 1);
    acquireIfEmpty(sATEArrayDiacVPos, "ATE ArrayDiacVPos Suite", 1);
    acquireIfEmpty(sATEArrayDigitSet, "ATE ArrayDigitSet Suite", 1);
    acquireIfEmpty(sATEArrayDirOverride, "ATE ArrayDirOverride Suite", 1);
    acquireIfEmpty(sATEArrayJustificationMethod, "ATE ArrayJustificationMethod Suite", 1);
    acquireIfEmpty(sATEArrayKashidas, "ATE ArrayKashidas Suite", 1);
    acquireIfEmpty(sATEArrayLine, "ATE ArrayLine Suite", 1);
    acquireIfEmpty(sATEArrayParagraphDirection, "ATE ArrayParagraphDirection Suite", 1);
    acquireIfEmpty(sATEArrayKashidaWidth, "ATE ArrayKashidaWidth Suite", 1);
}

} // namespace vkc::aip
