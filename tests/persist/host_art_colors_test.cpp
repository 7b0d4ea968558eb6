// Art colour values over the simulated host: each colour model kept by its kind code and channels, spot colours by
// their custom colour's name, tint and flags.
#include "HostColors.h"
#include "PluginFixture.h"
#include "vkcaipArtColor.h"
#include "vkcaipPersistentArtColor.h"
#include "vkcaipPersistentDictionary.h"
#include "vkcjsonText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vkc::aip;
using vkc::json::parseJSON;
using vkc::json::writeJSON;

namespace {

class ArtColorValues : public vkctest::PluginFixture {
protected:
    // The constructor runs before gtest calls SetUp, so the flag is already in place when the
    // fixture is set up.
    ArtColorValues() { withFacade = true; }

    // The tests compare this text exactly, so the order of members matters; the expected texts
    // list them alphabetically.
    static std::string compact(const vkc::plat::PersistentData& value) { return writeJSON(value.__nodePtr(), false); }
    // Starts from a zeroed host colour, so for these kinds all channels are expected to be written
    // as 0.
    static ArtColor ofKind(int32_t kind) {
        HostColor host{};
        host.kind = kind;
        return ArtColor(host);
    }
    // The members every colour has, with the kind and channels given and the custom members at their defaults.
    static std::string processText(int type, const char* c1, const char* c2, const char* c3, const char* c4) {
        // Channels are passed as text, so each case fixes how a number must be spelled, for
        // example 1 and not 1.0.
        return std::string("{\"__c1\":") + c1 + ",\"__c2\":" + c2 + ",\"__c3\":" + c3 + ",\"__c4\":" + c4 +
               ",\"__customFlags\":1,\"__customName\":\"\",\"__customTint\":1,\"__customType\":0,\"__type\":" +
               std::to_string(type) + "}";
    }
};

} // namespace

TEST_F(ArtColorValues, ModelsWriteTheirKindAndChannelsAndReadBack) {
    struct Case {
        const char* name;
        ArtColor colour;
        std::string json;
        int32_t readType;
    };
    // The number in the text is the kind code that is stored, and readType is what comes back. The
    // two need not agree: pattern and gradient keep their codes 2 and 4 in the file but read as
    // none.
    const Case cases[] = {
        {"gray", ArtColor(0.25), processText(0, "0.25", "0", "0", "0"), ArtColor::TypeGray},
        {"RGB", ArtColor::fromRGB(1, 0.5, 0), processText(5, "1", "0.5", "0", "0"), ArtColor::TypeRGB},
        {"CMYK", ArtColor(0, 0.25, 0.5, 0.75), processText(1, "0", "0.25", "0.5", "0.75"), ArtColor::TypeCMYK},
        {"Lab", ArtColor::fromLab(50, 20, -30), processText(64217, "50", "20", "-30", "0"), ArtColor::TypeLab},
        {"HSB", ArtColor::fromHSB(0.5, 0.25, 0.75), processText(64231, "0.5", "0.25", "0.75", "0"), ArtColor::TypeHSB},
        {"pattern", ofKind(kHostPatternColor), processText(2, "0", "0", "0", "0"), ArtColor::TypeNone},
        {"gradient", ofKind(kHostGradientColor), processText(4, "0", "0", "0", "0"), ArtColor::TypeNone},
        {"none", ArtColor::none(), processText(6, "0", "0", "0", "0"), ArtColor::TypeNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentDictionary holder(nullptr, "");
        // The key is not in the dictionary yet, so the colour passed as the default is what gets
        // stored. The caller owns the returned wrapper.
        std::unique_ptr<PersistentArtColor> written(holder.getOrCreateArtColor("c", c.colour));
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(compact(*written), c.json);

        // Goes through the text and a new dictionary, so the colour has to be rebuilt from the
        // stored members alone.
        PersistentDictionary reread(parseJSON(compact(holder)));
        std::unique_ptr<PersistentArtColor> read(reread.getArtColor("c"));
        ASSERT_NE(read, nullptr);
        ArtColor back = read->value();
        EXPECT_EQ(back.colorType(), c.readType);
        // A pattern or gradient has come back as none and can no longer equal the colour it was
        // written from.
        if (c.readType != ArtColor::TypeNone) {
            EXPECT_TRUE(back == c.colour);
        }
    }
}

TEST_F(ArtColorValues, UnknownKindCodesReadAsNone) {
    // Codes 7 and -1 stand for no kind. The third text is a spot colour, type 3, whose
    // __customType of 3 lies outside the 0 to 2 that spot colours write. The last holds "5" as a
    // string, which is not taken for the number 5, RGB.
    const char* texts[] = {
        R"({"__type":7,"__c1":1})",
        R"({"__type":-1})",
        R"({"__type":3,"__customType":3,"__customName":"Brand","__c1":1})",
        R"({"__type":"5","__c1":1})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        PersistentArtColor value(parseJSON(text));
        EXPECT_EQ(value.value().colorType(), ArtColor::TypeNone);
    }
}

TEST_F(ArtColorValues, MembersOfAnotherKindFailTheWriteAndTheOthersLand) {
    // Both members hold the wrong JSON kind for their place: a number as the name and a string as
    // the type.
    PersistentArtColor value(parseJSON(R"({"__customName":5,"__type":"x"})"));
    // The write is not all or nothing: false means that some member was refused, yet the channels
    // and the other members have changed. The two mismatched members keep their old values, so the
    // result mixes old and new.
    EXPECT_FALSE(value.setValue(ArtColor::fromRGB(0.5, 0.25, 1)));
    EXPECT_EQ(compact(value), R"({"__c1":0.5,"__c2":0.25,"__c3":1,"__c4":0,"__customFlags":1,"__customName":5,)"
                              R"("__customTint":1,"__customType":0,"__type":"x"})");

    // For contrast, an object made from a colour has members of the right kinds, so changing it
    // from gray to RGB succeeds in full.
    PersistentArtColor clean(ArtColor(0.5), "c");
    EXPECT_TRUE(clean.setValue(ArtColor::fromRGB(0.5, 0.25, 1)));
}

TEST_F(ArtColorValues, SpotColoursKeepNameTintFlagsAndModel) {
    ASSERT_NE(host.openDocument(), nullptr);
    struct Case {
        const char* name;
        ArtColor colour;
        int32_t spotType;
        int customType;
        const char* channels;
    };
    const Case cases[] = {
        {"RGB", ArtColor::fromRGB(1, 0.5, 0), ArtColor::TypeSpotRGB, 1, R"("__c1":1,"__c2":0.5,"__c3":0,"__c4":0)"},
        {"CMYK", ArtColor(0, 0.25, 0.5, 0.75), ArtColor::TypeSpotCMYK, 0,
         R"("__c1":0,"__c2":0.25,"__c3":0.5,"__c4":0.75)"},
        {"Lab", ArtColor::fromLab(50, 20, -30), ArtColor::TypeSpotLab, 2, R"("__c1":50,"__c2":20,"__c3":-30,"__c4":0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // makeSpot changes the colour in place, so it works on a copy of the constant case.
        ArtColor spot = c.colour;
        ASSERT_TRUE(spot.makeSpot("Brand", 0.5, 2));
        ASSERT_EQ(spot.colorType(), c.spotType);
        PersistentArtColor written(spot, "c");
        // The channels are those of the base colour, not scaled by the tint of 0.5. The type is 3
        // for every spot colour, and __customType tells the model: 0 for CMYK, 1 for RGB and 2 for
        // Lab.
        EXPECT_EQ(compact(written), std::string("{") + c.channels +
                                        R"(,"__customFlags":2,"__customName":"Brand","__customTint":0.5,)" +
                                        "\"__customType\":" + std::to_string(c.customType) + ",\"__type\":3}");
        PersistentArtColor read(parseJSON(compact(written)));
        ArtColor back = read.value();
        EXPECT_EQ(back.colorType(), c.spotType);
        EXPECT_EQ(back.spotName(), "Brand");
        EXPECT_EQ(back.spotKindFlags(), 2);
        // An exact comparison is sound here because 0.5 has an exact binary form.
        EXPECT_EQ(back.hostColor().custom.tint, 0.5f);
        EXPECT_TRUE(back == spot);
    }
}

// Reading a spot colour makes a host custom colour; only asking for the value does, and only once per change.
TEST_F(ArtColorValues, SpotCustomColourIsMadeWhenTheValueIsFirstAskedFor) {
    ASSERT_NE(host.openDocument(), nullptr);
    const char* text = R"({"s":{"__c1":1,"__c2":0,"__c3":0,"__c4":0,"__customFlags":1,"__customName":"Red ink",)"
                       R"("__customTint":1,"__customType":1,"__type":3}})";
    PersistentDictionary holder(parseJSON(text));
    const size_t before = hostsim::customColorsCreated(host);
    // Fetches the same entry in three ways, none of which may make a custom colour yet. The black
    // default goes unused because "s" exists already.
    std::unique_ptr<vkc::plat::PersistentData> got(holder.get("s"));
    std::unique_ptr<PersistentArtColor> typed(holder.getArtColor("s"));
    std::unique_ptr<PersistentArtColor> again(holder.getOrCreateArtColor("s", ArtColor::black()));
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(hostsim::customColorsCreated(host), before);

    EXPECT_EQ(typed->value().spotName(), "Red ink");
    EXPECT_EQ(typed->value().colorType(), ArtColor::TypeSpotRGB);
    // The first value() call made the custom colour and the second reused it, so two calls add
    // only one.
    EXPECT_EQ(hostsim::customColorsCreated(host), before + 1);

    ArtColor spot = typed->value();
    // Setting a value makes no custom colour itself, but it drops the one kept from before, even
    // though the colour is the same. The next value() therefore makes a second one, which gives
    // before + 2.
    EXPECT_TRUE(typed->setValue(spot));
    EXPECT_EQ(hostsim::customColorsCreated(host), before + 1);
    EXPECT_EQ(typed->value().spotName(), "Red ink");
    EXPECT_EQ(hostsim::customColorsCreated(host), before + 2);
}
