/*
 * Converts between public language codes and engine language numbers by searching two constant
 * tables in order. The main table serves both directions, while the second is consulted only when
 * reading. Reading and writing back can therefore change the number: engine 4 reads as German,
 * 210, and 210 is written as 42.
 */
#include "vkccoreTextLanguages.h"

#include "vkccoreTextCodes.h"

#include <array>

namespace vkc::core {

namespace {

// Every code with an engine language, with the number it writes. Some languages the engine knows under several
// numbers; those read as the code too.
struct Language {
    int32_t code;
    int32_t engine;
};

// Each code and each engine number appears once, so the order of rows does not affect a result.
// Keep the size equal to the number of rows: a spare one would be {0, 0} and make code 0 convert
// to engine number 0, which is English.
constexpr std::array<Language, 45> kLanguages = {{
    {10, 35},
    {20, 39},
    {30, 34},
    {kLanguageBokmalNorwegian, 8},
    {kLanguageBulgarian, 20},
    {kLanguageCatalan, 17},
    {kLanguageChinese, 29},
    {kLanguageCroatian, 31},
    {kLanguageCzech, 22},
    {kLanguageDanish, 16},
    {kLanguageDutch, 43},
    {kLanguageEnglish, 0},
    {kLanguageBritishEnglish, 14},
    {150, 45},
    {160, 40},
    {170, 41},
    {kLanguageFinnish, 1},
    {kLanguageFrench, 2},
    {kLanguageCanadianFrench, 3},
    {kLanguageGerman, 42},
    {kLanguageSwissGerman, 44},
    {kLanguageGreek, 25},
    {250, 32},
    {kLanguageHungarian, 28},
    {kLanguageIcelandic, 27},
    {kLanguageItalian, 7},
    {kLanguageJapanese, 30},
    {320, 48},
    {330, 37},
    {340, 36},
    {kLanguageNynorskNorwegian, 9},
    {kLanguagePolish, 23},
    {kLanguagePortuguese, 10},
    {kLanguageBrazilianPortuguese, 11},
    {kLanguageRomanian, 24},
    {kLanguageRussian, 18},
    {kLanguageSerbian, 21},
    {460, 38},
    {470, 33},
    {kLanguageSpanish, 12},
    {kLanguageSwedish, 13},
    {520, 46},
    {kLanguageTurkish, 26},
    {kLanguageUkrainian, 19},
    {550, 47},
}};

// Older engine numbers of three languages: read, never written.
constexpr std::array<Language, 4> kAlsoRead = {{
    {kLanguageDutch, 15},
    {kLanguageGerman, 4},
    {kLanguageGerman, 5},
    {kLanguageSwissGerman, 6},
}};

} // namespace

int32_t textLanguageFromHost(int32_t engine) {
    for (const Language& language : kLanguages)
        if (language.engine == engine)
            return language.code;
    for (const Language& language : kAlsoRead)
        if (language.engine == engine)
            return language.code;
    // 0 is free to mean "no such language" because the public codes start at 10.
    return 0;
}

// Returns false and leaves `engine` untouched for a code without a row, such as 40 or 240. Callers
// must test the result, since 0 is a valid engine number.
bool textLanguageToHost(int32_t code, int32_t& engine) {
    for (const Language& language : kLanguages) {
        if (language.code == code) {
            engine = language.engine;
            return true;
        }
    }
    return false;
}

} // namespace vkc::core
