// The public codes of the text engine's enumerations, shared by features, inspectors and tab stops. Codes are
// multiples of 10 with a fixed 32-bit type, so a value the engine or a caller invents still passes as a number; the
// conversions to and from the engine's own values live with the features.
// Line caps and joins of text use the stroke codes (vkccoreStrokeStyle.h).
#pragma once

#include <cstdint>

namespace vkc::core {

enum AutoKernType : int32_t {
    kAutoKernNone = 10,
    kAutoKernMetric = 20,
    kAutoKernOptical = 30,
    kAutoKernMetricRomanOnly = 40,
};

enum FontCapsOption : int32_t {
    kFontCapsNormal = 10,
    kFontCapsSmallCaps = 20,
    kFontCapsAllCaps = 30,
    kFontCapsAllSmallCaps = 40,
};

enum FontBaselineOption : int32_t {
    kFontBaselineNormal = 10,
    kFontBaselineSuperscript = 20,
    kFontBaselineSubscript = 30,
};

enum FontOpenTypePositionOption : int32_t {
    kFontOpenTypePositionNormal = 10,
    kFontOpenTypePositionSuperscript = 20,
    kFontOpenTypePositionSubscript = 30,
    kFontOpenTypePositionNumerator = 40,
    kFontOpenTypePositionDenominator = 50,
};

enum StrikethroughPosition : int32_t {
    kStrikethroughOff = 10,
    kStrikethroughXHeight = 20,
    kStrikethroughEmBox = 30,
};

// "Right" and "left" are the sides of vertical text; horizontal text is underlined below either way.
enum UnderlinePosition : int32_t {
    kUnderlineOff = 10,
    kUnderlineOnRight = 20,
    kUnderlineOnLeft = 30,
};

enum FigureStyle : int32_t {
    kFigureStyleDefault = 10,
    kFigureStyleTabularLining = 20,
    kFigureStyleProportionalOldStyle = 30,
    kFigureStyleProportionalLining = 40,
    kFigureStyleTabularOldStyle = 50,
};

// Languages in the alphabetical order of their English names, in steps of 10 from 10 to 550. Only the languages
// with a known name are named here; the codes between them (10, 20, 30, 40, 150, ...) pass as plain numbers.
enum TextLanguage : int32_t {
    kLanguageBokmalNorwegian = 50,
    kLanguageBulgarian = 60,
    kLanguageCatalan = 70,
    kLanguageChinese = 80,
    kLanguageCroatian = 90,
    kLanguageCzech = 100,
    kLanguageDanish = 110,
    kLanguageDutch = 120,
    kLanguageEnglish = 130,
    kLanguageBritishEnglish = 140,
    kLanguageFinnish = 180,
    kLanguageFrench = 190,
    kLanguageCanadianFrench = 200,
    kLanguageGerman = 210,
    kLanguageSwissGerman = 220,
    kLanguageGreek = 230,
    kLanguageHungarian = 270,
    kLanguageIcelandic = 280,
    kLanguageItalian = 290,
    kLanguageJapanese = 300,
    kLanguageNynorskNorwegian = 370,
    kLanguagePolish = 390,
    kLanguagePortuguese = 400,
    kLanguageBrazilianPortuguese = 410,
    kLanguageRomanian = 430,
    kLanguageRussian = 440,
    kLanguageSerbian = 450,
    kLanguageSpanish = 480,
    kLanguageSwedish = 490,
    kLanguageTurkish = 530,
    kLanguageUkrainian = 540,
};

// Alignment of paragraphs; the 200s justify every line but the last, which they place as the 100s do.
enum ParagraphJustification : int32_t {
    kJustifyLeft = 100,
    kJustifyRight = 110,
    kJustifyCenter = 120,
    kJustifyLastLeft = 200,
    kJustifyLastRight = 210,
    kJustifyLastCenter = 220,
    kJustifyAll = 300,
};

enum LeadingType : int32_t {
    kLeadingRoman = 10,
    kLeadingJapanese = 20,
};

// The engine's two composers, by their number there.
enum ComposerEngine : int32_t {
    kComposerEngine0 = 10,
    kComposerEngine1 = 20,
};

enum TabType : int32_t {
    kTabLeft = 10,
    kTabCenter = 20,
    kTabRight = 30,
    kTabDecimal = 40,
};

} // namespace vkc::core
