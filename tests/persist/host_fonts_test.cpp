// Font values over the simulated host's fonts: kept by name, held as shared host fonts.
#include "PluginFixture.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkcaipPersistentDictionary.h"
#include "vkcaipPersistentFont.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcjsonText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vkc::aip;
using vkc::json::parseJSON;
using vkc::json::writeJSON;

namespace {

// Together these three pick out the one host entry that failDefaultFont() makes fail; finding
// fonts by name keeps working, which the last test relies on.
constexpr const char* kFontSuite = "AI Font Suite";
constexpr int32_t kFontSuiteVersion = 5;
constexpr int kDefaultFontEntry = 17;

// Reads the default font's name before each test body runs, so the expectations can name the
// fallback without fixing which face the host gives.
class FontValues : public vkctest::PluginFixture {
protected:
    FontValues() { withFacade = true; }

    void SetUp() override {
        PluginFixture::SetUp();
        Font* font = Font::defaultFont();
        ASSERT_NE(font, nullptr);
        defaultName = font->name();
        // defaultFont() hands over a reference, so it is given back here; the name is already
        // copied into the member and outlives it.
        font->release();
        ASSERT_FALSE(defaultName.empty());
    }

    // The host has no default font to give.
    void failDefaultFont() { host.failEntry(kFontSuite, kFontSuiteVersion, kDefaultFontEntry, 1); }

    static std::string compact(const vkc::plat::PersistentData& value) { return writeJSON(value.__nodePtr(), false); }
    // A null font becomes a text of its own, so a missing font shows as a failed comparison rather
    // than a null dereference.
    static std::string nameOf(const Font* font) { return font ? font->name() : std::string("<none>"); }

    std::string defaultName;
};

} // namespace

TEST_F(FontValues, StoredNamesFindTheirFontOrTheDefaultAndAreKept) {
    struct Case {
        const char* face;
        const char* held; // null: the default font
    };
    // The lookup ignores case, and an unknown or empty name falls back to the default font, yet
    // the stored text is left alone: "dejavu serif" holds DejaVu Serif and still writes back in
    // lower case.
    const Case cases[] = {
        {"No Such Font", nullptr},
        {"dejavu serif", "DejaVu Serif"},
        {"DejaVu Sans Mono", "DejaVu Sans Mono"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        std::string text = std::string(R"({"__face":")") + c.face + R"(","__size":12})";
        PersistentFont value(parseJSON(text));
        EXPECT_EQ(nameOf(value.font()), c.held ? std::string(c.held) : defaultName);
        EXPECT_EQ(value.size(), 12.0);
        EXPECT_EQ(compact(value), text);
    }
}

TEST_F(FontValues, SettingAFontHoldsItAndStoresItsName) {
    PersistentDictionary holder(nullptr, "");
    std::unique_ptr<PersistentFont> value(holder.getOrCreateFont("f", nullptr, 10));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(nameOf(value->font()), defaultName);
    EXPECT_EQ(value->size(), 10.0);

    // Setting by name stores the found font's own spelling, not the one asked for: "dejavu sans
    // mono" is written as "DejaVu Sans Mono".
    EXPECT_TRUE(value->setFont("dejavu sans mono"));
    EXPECT_EQ(nameOf(value->font()), "DejaVu Sans Mono");
    EXPECT_TRUE(value->setSize(8.5));
    std::unique_ptr<vkc::plat::PersistentData> member(holder.get("f"));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(compact(*member), R"({"__face":"DejaVu Sans Mono","__size":8.5})");

    EXPECT_TRUE(value->setFont("Nothing Like It"));
    EXPECT_EQ(nameOf(value->font()), defaultName);
    // An unknown name succeeds through the default font, but a null font reports failure; the cast
    // selects the pointer overload.
    EXPECT_FALSE(value->setFont(static_cast<Font*>(nullptr)));
    EXPECT_EQ(nameOf(value->font()), defaultName);
}

TEST_F(FontValues, ReferencesFollowTheHeldFont) {
    Font* mono = Illustrator::instance()->fontByName("DejaVu Sans Mono");
    ASSERT_NE(mono, nullptr);
    const int32_t before = mono->refCount;
    {
        PersistentFont value(mono, 12, "f");
        EXPECT_EQ(value.font(), mono);
        EXPECT_EQ(mono->refCount, before + 1);
        // The held font set again while it is the only reference this value has.
        EXPECT_TRUE(value.setFont(value.font()));
        EXPECT_EQ(mono->refCount, before + 1);
        EXPECT_TRUE(value.setFont("DejaVu Serif"));
        EXPECT_EQ(mono->refCount, before);
    }
    EXPECT_EQ(mono->refCount, before);
    mono->release();

    // A font whose only reference is the value's.
    HostFontKey key = host.addFont("Lonely Face");
    Font* lonely = Font::fromKey(key);
    ASSERT_NE(lonely, nullptr);
    auto value = std::make_unique<PersistentFont>(lonely, 9, "g");
    lonely->release();
    ASSERT_EQ(value->font()->refCount, 1);
    // Releasing the old font before retaining the new one would drop the count from 1 to 0 and
    // destroy the very font being set.
    EXPECT_TRUE(value->setFont(value->font()));
    EXPECT_EQ(nameOf(value->font()), "Lonely Face");
    value.reset();
    Font* left = nullptr;
    // With the last reference gone the font has left the table, so its key finds nothing.
    EXPECT_FALSE(hostGlobals()->fontTable.get(key, left));
}

TEST_F(FontValues, WithoutADefaultFontNothingIsHeldAndTheFaceStartsEmpty) {
    // Has to come after SetUp(), which reads the default font's name and asserts that there is
    // one.
    failDefaultFont();
    PersistentDictionary holder(nullptr, "");
    std::unique_ptr<PersistentFont> value(holder.getOrCreateFont("f", nullptr, 12));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->font(), nullptr);
    EXPECT_EQ(compact(*value), R"({"__face":"","__size":12})");
    EXPECT_FALSE(value->setFont("No Such Font"));
    EXPECT_FALSE(value->setFont(static_cast<Font*>(nullptr)));

    // A stored name still finds its font.
    PersistentFont named(parseJSON(R"({"__face":"DejaVu Serif","__size":12})"));
    EXPECT_EQ(nameOf(named.font()), "DejaVu Serif");
    EXPECT_TRUE(value->setFont(named.font()));
    EXPECT_EQ(compact(*value), R"({"__face":"DejaVu Serif","__size":12})");
}
