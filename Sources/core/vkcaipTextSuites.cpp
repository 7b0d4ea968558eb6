/*
 * Fills the suite variables that text objects call through, in one fixed pass. Each variable is
 * tested on its own, so a repeated call asks the host only for what is still empty, and a refusal
 * does not stop the pass. Nothing is reported back, so a caller must check a variable before using
 * its table.
 */
#include "vkcaipTextSuites.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

// S is deduced from the variable, and the one-argument acquireSuite takes the name and version
// from SuiteOf<S>. A suite absent from HOST_SUITE_LIST therefore does not compile here.
template <class S> void acquireIfEmpty(const S*& variable) {
    if (!variable)
        acquireSuite(variable);
}

} // namespace

// After closeSuites has run, acquisition is refused, so a late call leaves the empty variables
// null.
void acquireTextSuites(TextExtraSuite extra) {
    // With none, neither branch runs and the pass starts directly at the engine's list.
    if (extra == TextExtraSuite::textFrame)
        acquireIfEmpty(sAITextFrame);
    else if (extra == TextExtraSuite::atePaint)
        acquireIfEmpty(sAIATEPaint);
    // Suites newly acquired here join the globals' list in this order, and the shutdown sweep
    // takes them from the front, so moving a line also moves its release.
    acquireIfEmpty(sATEApplicationPaint);
    acquireIfEmpty(sATEApplicationTextResources);
    acquireIfEmpty(sATEArrayApplicationPaintRef);
    acquireIfEmpty(sATEArrayArrayReal);
    acquireIfEmpty(sATEArrayAutoKernType);
    acquireIfEmpty(sATEArrayBaselineDirection);
    acquireIfEmpty(sATEArrayBool);
    acquireIfEmpty(sATEArrayBurasagariType);
    acquireIfEmpty(sATEArrayFigureStyle);
    acquireIfEmpty(sATEArrayFontBaselineOption);
    acquireIfEmpty(sATEArrayFontCapsOption);
    acquireIfEmpty(sATEArrayFontOpenTypePositionOption);
    acquireIfEmpty(sATEArrayFontRef);
    acquireIfEmpty(sATEArrayGlyphID);
    acquireIfEmpty(sATEArrayInteger);
    acquireIfEmpty(sATEArrayKinsokuRef);
    acquireIfEmpty(sATEArrayLanguage);
    acquireIfEmpty(sATEArrayLeadingType);
    acquireIfEmpty(sATEArrayLineCapType);
    acquireIfEmpty(sATEArrayLineJoinType);
    acquireIfEmpty(sATEArrayMojiKumiRef);
    acquireIfEmpty(sATEArrayMojiKumiSetRef);
    acquireIfEmpty(sATEArrayParagraphJustification);
    acquireIfEmpty(sATEArrayPreferredKinsokuOrder);
    acquireIfEmpty(sATEArrayReal);
    acquireIfEmpty(sATEArrayRealMatrix);
    acquireIfEmpty(sATEArrayRealPoint);
    acquireIfEmpty(sATEArrayStrikethroughPosition);
    acquireIfEmpty(sATEArrayStyleRunAlignment);
    acquireIfEmpty(sATEArrayTabStopsRef);
    acquireIfEmpty(sATEArrayUnderlinePosition);
    acquireIfEmpty(sATEArrayWariChuJustification);
    acquireIfEmpty(sATECharFeatures);
    acquireIfEmpty(sATECharInspector);
    acquireIfEmpty(sATECharStyle);
    acquireIfEmpty(sATECharStyles);
    acquireIfEmpty(sATECharStylesIterator);
    acquireIfEmpty(sATECompFont);
    acquireIfEmpty(sATECompFontClass);
    acquireIfEmpty(sATECompFontClassSet);
    acquireIfEmpty(sATECompFontComponent);
    acquireIfEmpty(sATECompFontSet);
    acquireIfEmpty(sATEDocumentTextResources);
    acquireIfEmpty(sATEFind);
    acquireIfEmpty(sATEFont);
    acquireIfEmpty(sATEGlyph);
    acquireIfEmpty(sATEGlyphRun);
    acquireIfEmpty(sATEGlyphRunsIterator);
    acquireIfEmpty(sATEGlyphs);
    acquireIfEmpty(sATEGlyphsIterator);
    acquireIfEmpty(sATEKinsoku);
    acquireIfEmpty(sATEKinsokuSet);
    acquireIfEmpty(sATEMojiKumi);
    acquireIfEmpty(sATEMojiKumiSet);
    acquireIfEmpty(sATEParaFeatures);
    acquireIfEmpty(sATEParaInspector);
    acquireIfEmpty(sATEParaStyle);
    acquireIfEmpty(sATEParaStyles);
    acquireIfEmpty(sATEParaStylesIterator);
    acquireIfEmpty(sATEParagraph);
    acquireIfEmpty(sATEParagraphsIterator);
    acquireIfEmpty(sATESpell);
    acquireIfEmpty(sATEStories);
    acquireIfEmpty(sATEStory);
    acquireIfEmpty(sATETabStop);
    acquireIfEmpty(sATETabStops);
    acquireIfEmpty(sATETabStopsIterator);
    acquireIfEmpty(sATETextFrame);
    acquireIfEmpty(sATETextFramesIterator);
    acquireIfEmpty(sATETextLine);
    acquireIfEmpty(sATETextLinesIterator);
    acquireIfEmpty(sATETextRange);
    acquireIfEmpty(sATETextRanges);
    acquireIfEmpty(sATETextRangesIterator);
    acquireIfEmpty(sATETextResources);
    acquireIfEmpty(sATETextRunsIterator);
    acquireIfEmpty(sATEVersionInfo);
    acquireIfEmpty(sATEWordsIterator);
    // These go through the same step as the ones above: if the host refuses one, its variable
    // stays null, the rest are still tried, and the next call asks for it again.
    acquireIfEmpty(sATEArrayComposerEngine);
    acquireIfEmpty(sATEArrayDiacVPos);
    acquireIfEmpty(sATEArrayDigitSet);
    acquireIfEmpty(sATEArrayDirOverride);
    acquireIfEmpty(sATEArrayJustificationMethod);
    acquireIfEmpty(sATEArrayKashidas);
    acquireIfEmpty(sATEArrayLine);
    acquireIfEmpty(sATEArrayParagraphDirection);
    acquireIfEmpty(sATEArrayKashidaWidth);
}

} // namespace vkc::aip
