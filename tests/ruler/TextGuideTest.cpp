// The guide's text section in code the build compiles: a plug-in's reading and styling of the text of text-frame art,
// as the guide's snippets show it (they are copied from here), run in-process beside Ruler over a document with text.
#include <gtest/gtest.h>

#include "Host.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostSvg.h"
#include "HostText.h"
#include "vkcATEException.h"
#include "vkcaipSuiteTable.h"
#include "vkcaipSuites.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreIllustrator.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccorePlugin.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextRange.h"
#include "vkccoreTextStory.h"
#include "win32sim.h"
#include "win32sim_resource.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);
extern "C" const HostResourceTable* VkcResourceTable();

namespace {

// What a labelling plug-in does with text, in the guide's words.

// Every text frame of the current document, found as any art is.
std::vector<std::unique_ptr<vkc::core::Art>> textFrames() {
    using namespace vkc::core;
    Illustrator* host = Illustrator::instance();
    CurrentDocument* document = host && host->documentCount() != 0 ? host->currentDocument() : nullptr;
    if (!document)
        return {};
    return document->matchingArt({MatchArtSpec(kMatchTextFrame, 0, kMatchAttributesSet)});
}

// The frame's text as UTF-8, its paragraphs one a line; "" for art that is no text frame.
std::string frameText(const vkc::core::Art& frame) {
    std::unique_ptr<vkc::core::TextRange> text(vkc::core::textFrameRange(frame));
    return text ? text->contents("\n") : std::string();
}

// Sets the size of the characters from `start` to `end` of the frame's story (UTF-16 positions), the rest as it was.
void setSize(const vkc::core::Art& frame, int32_t start, int32_t end, double size) {
    std::unique_ptr<vkc::core::TextRange> text(vkc::core::textFrameRange(frame));
    if (!text)
        return;
    std::unique_ptr<vkc::core::TextStory> story(text->story());
    std::unique_ptr<vkc::core::TextRange> part(story->textRange(start, end));
    std::unique_ptr<vkc::core::TextCharFeatures> features(part->uniqueLocalCharFeatures());
    if (!features)
        return;
    features->setFontSize(size);
    part->replaceOrAddLocalCharFeatures(*features);
}

// A document of one path and two texts, the first of two paragraphs.
constexpr char kDocument[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300">
<path id="wall" d="M10 10 L200 10"/>
<text id="kitchen" x="20" y="40" font-size="12">Kitchen<tspan x="20" dy="14">4.2 m</tspan></text>
<text id="hall" x="20" y="120" font-size="12">Hall &#x05E9;&#x05DC;&#x05D5;&#x05DD;</text>
</svg>)";

// Text size attribute number in the engine.
constexpr int kFontSizeAttribute = 1;

class TextGuide : public ::testing::Test {
public:
    void SetUp() override {
        win32sim::setModuleResources(nullptr, VkcResourceTable());
        hostsim::SvgReport report;
        document = hostsim::readSvg(host, kDocument, &report);
        ASSERT_NE(document, nullptr) << report.error;
        ASSERT_EQ(host.send(plugin, "SP Interface", "Startup"), kHostNoErr);
    }
    void TearDown() override {
        if (vkc::core::Plugin::instance())
            host.send(plugin, "SP Interface", "Shutdown");
        const hostsim::TextEngineAudit audit = hostsim::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hostsim::describe(audit);
        EXPECT_EQ(host.outstandingAcquisitions(plugin), 0);
        for (const auto& entry : vkc::aip::suiteTable())
            *entry.variable = nullptr;
        vkc::aip::sSPBasic = nullptr;
        win32sim::setModuleResources(nullptr, nullptr);
    }

    hostsim::Host host;
    HostPluginRef plugin = host.addInProcessPlugin("Ruler", &PluginMain, VkcResourceTable());
    HostDocumentRef document = nullptr;
};

TEST_F(TextGuide, APlugInFindsReadsAndStylesTheTextOfTextFrames) {
    {
        const std::vector<std::unique_ptr<vkc::core::Art>> frames = textFrames();
        ASSERT_EQ(frames.size(), 2u);
        std::vector<std::string> texts;
        const vkc::core::Art* kitchenFrame = nullptr;
        for (const auto& frame : frames) {
            texts.push_back(frameText(*frame));
            if (texts.back().rfind("Kitchen", 0) == 0)
                kitchenFrame = frame.get();
        }
        // In the host's order: the frontmost first.
        EXPECT_EQ(texts, (std::vector<std::string>{"Hall \u05E9\u05DC\u05D5\u05DD", "Kitchen\n4.2 m"}));
        ASSERT_NE(kitchenFrame, nullptr);

        setSize(*kitchenFrame, 0, 7, 18.0);
        const HostArtHandle kitchen = kitchenFrame->handle();
        EXPECT_EQ(hostsim::localCharAttribute(host, kitchen, 0, kFontSizeAttribute), hostsim::TextAttrValue(18.0f));
        EXPECT_EQ(hostsim::localCharAttribute(host, kitchen, 6, kFontSizeAttribute), hostsim::TextAttrValue(18.0f));
        EXPECT_EQ(hostsim::localCharAttribute(host, kitchen, 8, kFontSizeAttribute), hostsim::TextAttrValue(12.0f))
            << "past the part: as it was";
        EXPECT_EQ(hostsim::frameText(host, kitchen), u"Kitchen\r4.2 m") << "the text itself unchanged";
    }
    // Art that is no text frame has no text.
    vkc::core::CurrentDocument* current = vkc::core::Illustrator::instance()->currentDocument();
    const auto paths = current->matchingArt({vkc::core::MatchArtSpec(vkc::core::kMatchPath, 0, 10)});
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(std::unique_ptr<vkc::core::TextRange>(vkc::core::textFrameRange(*paths[0])), nullptr);
    EXPECT_EQ(frameText(*paths[0]), "");
}

// What the engine cannot hold is refused: the call throws the engine's error, which names itself, and changes nothing.
TEST_F(TextGuide, WhatTheEngineCannotHoldIsRefused) {
    const std::vector<std::unique_ptr<vkc::core::Art>> frames = textFrames();
    ASSERT_FALSE(frames.empty());
    std::unique_ptr<vkc::core::TextRange> text(vkc::core::textFrameRange(*frames.front()));
    ASSERT_NE(text, nullptr);
    std::unique_ptr<vkc::core::TextStory> story(text->story());
    const int32_t size = text->size();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"a range past the story's end", [&] { std::unique_ptr<vkc::core::TextRange>(story->textRange(0, size + 1)); }},
        {"a font size of 0", [&] { setSize(*frames.front(), 0, 2, 0.0); }},
        {"a negative font size", [&] { setSize(*frames.front(), 0, 2, -12.0); }},
        {"a font size that is no number", [&] { setSize(*frames.front(), 0, 2, std::nan("")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "taken";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, kHostOutOfRangeErr);
            EXPECT_EQ(std::string(e.what()).rfind("text engine error 'RNGE'", 0), 0u) << e.what();
        }
        EXPECT_EQ(hostsim::localCharAttribute(host, frames.front()->handle(), 0, kFontSizeAttribute),
                  hostsim::TextAttrValue(12.0f));
    }
}

} // namespace
