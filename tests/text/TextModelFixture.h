// The text classes in a plug-in started through its entry point, over one open document whose layer 0 holds A1, a
// frame of "Hello world\rSecond line" (200 x 100), A2, a frame of "Other" (100 x 30), and a path P. Teardown fails
// on references left in the text engine, a wrapper left registered, and (through the plug-in fixture) a suite still
// held after shutdown.
#pragma once

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostText.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreTextRange.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace vkctest {

namespace hs = hostsim;

// The registries by name, for failure messages; the ones holding a wrapper.
inline std::vector<std::string> occupiedTextRegistries(const vkc::aip::__PluginGlobals& g) {
    std::vector<std::string> occupied;
    auto check = [&](const char* name, bool empty) {
        if (!empty)
            occupied.emplace_back(name);
    };
    check("char features", g.textCharFeaturesTable.isEmpty());
    check("char inspector", g.textCharInspectorTable.isEmpty());
    check("char style", g.textCharStyleTable.isEmpty());
    check("char style set", g.textCharStyleSetTable.isEmpty());
    check("glyph run", g.textGlyphRunTable.isEmpty());
    check("line", g.textLineTable.isEmpty());
    check("paragraph", g.textParaTable.isEmpty());
    check("para features", g.textParaFeaturesTable.isEmpty());
    check("para inspector", g.textParaInspectorTable.isEmpty());
    check("para style", g.textParaStyleTable.isEmpty());
    check("para style set", g.textParaStyleSetTable.isEmpty());
    check("range", g.textRangeTable.isEmpty());
    check("range set", g.textRangeSetTable.isEmpty());
    check("story", g.textStoryTable.isEmpty());
    check("story set", g.textStorySetTable.isEmpty());
    check("tab stop", g.textTabStopTable.isEmpty());
    check("tab stop set", g.textTabStopSetTable.isEmpty());
    check("word", g.textWordTable.isEmpty());
    return occupied;
}

class TextModelFixture : public PluginFixture {
protected:
    TextModelFixture() {
        entry = &PluginMain;
        startThroughEntry = true;
    }

    void SetUp() override {
        PluginFixture::SetUp();
        if (HasFatalFailure())
            return;
        host.openDocument();
        layer = hs::layerGroupArt(host, hs::currentLayer(host));
        A1 = hs::addTextFrame(host, layer, HostRealRect{0, 0, 200, -100}, u"Hello world\rSecond line");
        A2 = hs::addTextFrame(host, layer, HostRealRect{0, -200, 100, -230}, u"Other");
        P = hs::addPathData(host, layer, "M0 0 L10 0");
        ASSERT_TRUE(A1 && A2 && P);
    }

    void TearDown() override {
        if (const vkc::aip::__PluginGlobals* g = textGlobals()) {
            const std::vector<std::string> occupied = occupiedTextRegistries(*g);
            EXPECT_TRUE(occupied.empty()) << "left registered: " << ::testing::PrintToString(occupied);
        }
        if (expectCleanAudit) {
            const hs::TextEngineAudit audit = hs::textEngineAudit(host);
            EXPECT_TRUE(audit.clean()) << hs::describe(audit);
        }
        PluginFixture::TearDown();
    }

    // The host layer's globals record of the plug-in the entry point made; null after shutdown.
    static vkc::aip::__PluginGlobals* textGlobals() {
        vkc::aip::__PluginAccess* plugin = vkc::aip::__PluginAccess::instance();
        return plugin ? plugin->hostGlobals() : nullptr;
    }

    // The range over a frame's text, through its art's companion, as a public handle; null when there is none.
    std::unique_ptr<vkc::core::TextRange> frameRange(HostArtHandle art) {
        vkc::aip::Art impl(art);
        vkc::aip::TextRange* range = impl.textArt()->textRange();
        if (!range)
            return nullptr;
        auto handle = std::make_unique<vkc::core::TextRange>(vkc::core::wrapTextRange(*range));
        range->release();
        return handle;
    }

    // A test that leaves engine references behind on purpose says so and checks them itself.
    bool expectCleanAudit = true;
    HostArtHandle layer = nullptr;
    HostArtHandle A1 = nullptr;
    HostArtHandle A2 = nullptr;
    HostArtHandle P = nullptr;
};

// The fixture with R0, the range over S1, made before each test and dropped before the registries are checked.
class TextRangeFixture : public TextModelFixture {
protected:
    void SetUp() override {
        TextModelFixture::SetUp();
        if (HasFatalFailure())
            return;
        R0 = frameRange(A1);
        ASSERT_TRUE(R0);
    }
    void TearDown() override {
        R0.reset();
        TextModelFixture::TearDown();
    }

    std::unique_ptr<vkc::core::TextRange> R0;
};

} // namespace vkctest
