/*
 * Registers the built-in button captions with a localizer for each locale code listed. The loader
 * crosses two tables: one pairs text keys with caption fields, the other pairs groups of locale
 * codes with a set of captions. Each pairing becomes one addText call, and the locales of one key
 * are all added before the next key starts.
 */
#include "vkccoreBuiltinTexts.h"

#include "vkcplatLocalizer.h"

#include <cstdint>

namespace vkc::core {

namespace {

// Rows fill these by position, so reordering the fields would swap captions; a string left out of
// a row would be a null pointer.
struct ButtonTexts {
    const char* yes;
    const char* no;
    const char* ok;
    const char* cancel;
    const char* dontShowAgain;
};

struct LocaleRow {
    // Codes not given in a row become 0, which the loader skips: {150, 140} is held as 150, 140,
    // 0.
    int32_t locales[3];
    ButtonTexts texts;
};

const ButtonTexts kEnglish = {"Yes", "No", "OK", "Cancel", "Don't show again"};

// One row per text set; codes sharing a row are listed together. The rows' order is the order of registration.
const LocaleRow kRows[] = {
    {{100}, kEnglish},
    {{110}, kEnglish},
    {{120}, kEnglish},
    {{130}, kEnglish},
    {{150, 140}, kEnglish},
    {{160}, kEnglish},
    {{210, 190, 180}, kEnglish},
    {{220}, kEnglish},
    {{230}, kEnglish},
    {{250, 240}, kEnglish},
    {{270}, kEnglish},
    {{280}, kEnglish},
    {{290}, kEnglish},
    {{300},
     {"\xE3\x81\xAF\xE3\x81\x84", "\xE3\x81\xAA\xE3\x81\x97", "OK",
      "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB",
      "\xE6\xAC\xA1\xE3\x81\x8B\xE3\x82\x89\xE9\x9D\x9E\xE8\xA1\xA8\xE7\xA4\xBA"}},
    {{310}, kEnglish},
    {{340}, kEnglish},
    {{320}, kEnglish},
    {{330}, kEnglish},
    {{350}, kEnglish},
    {{370, 360}, kEnglish},
    {{380}, kEnglish},
    {{390}, kEnglish},
    {{400, 410}, kEnglish},
    {{420}, kEnglish},
    {{430}, kEnglish},
    {{440}, kEnglish},
    {{450}, kEnglish},
    {{460}, kEnglish},
    {{480}, {"\xE6\x98\xAF", "\xE5\x90\xA6", "OK", "\xE5\x8F\x96\xE6\xB6\x88", "Don't show again"}},
    {{470},
     {"\xE6\x98\xAF", "\xE5\x90\xA6", "\xE7\xA1\xAE\xE5\xAE\x9A", "\xE5\x8F\x96\xE6\xB6\x88",
      "\xE4\xB8\x8D\xE5\x86\x8D\xE6\x98\xBE\xE7\xA4\xBA"}},
};

struct KeyField {
    const char* key;
    // A pointer to member lets one loop read a different caption for each key.
    const char* ButtonTexts::*field;
};

// A new caption needs an entry here as well as a field and its texts, or the loader never
// registers it.
const KeyField kKeys[] = {
    {kYesBtnTextKey, &ButtonTexts::yes},
    {kNoBtnTextKey, &ButtonTexts::no},
    {kOKBtnTextKey, &ButtonTexts::ok},
    {kCancelBtnTextKey, &ButtonTexts::cancel},
    {kDontShowAgainBtnTextKey, &ButtonTexts::dontShowAgain},
};

} // namespace

void loadBuiltinTexts(vkc::plat::Localizer* localizer) {
    if (!localizer)
        return;
    for (const auto& key : kKeys) {
        for (const auto& row : kRows) {
            for (const int32_t code : row.locales) {
                if (code != 0)
                    localizer->addText(key.key, static_cast<vkc::plat::Locale>(code), row.texts.*key.field);
            }
        }
    }
}

} // namespace vkc::core
