// The text-frame companion of an art object: what it acquires, and whose art it deletes.
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"

#include <gtest/gtest.h>

namespace {

// An art object that counts its own deletion.
class CountedArt : public vkc::aip::Art {
public:
    // The base gets a null host handle, so only the wrapper's lifetime is at stake. The counter is
    // held by reference and must outlive the object, which is what lets a test read it after the
    // deletion.
    explicit CountedArt(int& deaths) : Art(nullptr), deaths_(deaths) {}
    ~CountedArt() override { ++deaths_; }

private:
    int& deaths_;
};

using TextArtTest = vkctest::PluginFixture;

TEST_F(TextArtTest, AcquiresTheTextFrameSuiteWhateverTheArt) {
    // The suite pointer has to be null here, or the check inside the block could not show that
    // making the companion acquired it.
    ASSERT_EQ(vkc::aip::sAITextFrame, nullptr);
    {
        vkc::aip::TextArt bare(nullptr, true);
        EXPECT_EQ(bare.art(), nullptr);
        EXPECT_NE(vkc::aip::sAITextFrame, nullptr);
        EXPECT_EQ(host.acquisitionCount(pluginRef, "AI Text Frame Suite", 3), 1);
    }
    // Held once, however many companions are made.
    vkc::aip::TextArt again(nullptr, false);
    EXPECT_EQ(host.acquisitionCount(pluginRef, "AI Text Frame Suite", 3), 1);
}

TEST_F(TextArtTest, DeletesItsArtOnlyWhenItOwnsIt) {
    struct Case {
        bool owned;
        int deaths;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.owned);
        int deaths = 0;
        auto* art = new CountedArt(deaths);
        {
            vkc::aip::TextArt text(art, c.owned);
            EXPECT_EQ(text.art(), art);
            EXPECT_EQ(text.owned(), c.owned);
        }
        EXPECT_EQ(deaths, c.deaths);
        // An unowned art outlives its companion, so the test deletes it. In the owned case it is
        // already gone and a second delete would be undefined behaviour.
        if (!c.owned)
            delete art;
    }
}

TEST_F(TextArtTest, WithoutArtGivesNoTextRangeAndAsksTheHostNothing) {
    host.setCallLogEnabled(true);
    vkc::aip::TextArt text(nullptr, false);
    // Cleared after the construction, so that only calls made by textRange itself can show up
    // below.
    host.clearCallLog();
    EXPECT_EQ(text.textRange(), nullptr);
    EXPECT_TRUE(host.callLog().empty());
}

} // namespace
