// The plug-in started through its entry point beside a host that opened two-stories.svg: a text S1 "Hello
// world\rSecond line" at font size 9, a text S2 "Other" and a path. The scenario walks it through the public text
// classes and checks each result against the engine's own model; TearDown fails on anything the text engine still
// holds, a wrapper left registered or a suite still held.
#pragma once

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostLayerSuites.h"
#include "HostSvg.h"
#include "HostText.h"
#include "PluginFixture.h"
#include "TextModelFixture.h"
#include "vkcATE.h"
#include "vkcaipArt.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkccoreTextRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vkctest {

class TextEndToEndFixture : public PluginFixture {
protected:
    TextEndToEndFixture() {
        entry = &PluginMain;
        startThroughEntry = true;
    }

    void TearDown() override {
        if (const vkc::aip::__PluginGlobals* g = textGlobals()) {
            const std::vector<std::string> occupied = occupiedTextRegistries(*g);
            EXPECT_TRUE(occupied.empty()) << "left registered: " << ::testing::PrintToString(occupied);
        }
        const hostsim::TextEngineAudit audit = hostsim::textEngineAudit(host);
        EXPECT_TRUE(audit.clean()) << hostsim::describe(audit);
        PluginFixture::TearDown();
    }

    static vkc::aip::__PluginGlobals* textGlobals() {
        vkc::aip::__PluginAccess* plugin = vkc::aip::__PluginAccess::instance();
        return plugin ? plugin->hostGlobals() : nullptr;
    }

    // Every text-frame art of the document in reading order (layers from the bottom, children from the back).
    std::vector<HostArtHandle> textFrames(HostDocumentRef document) const {
        std::vector<HostArtHandle> found;
        std::vector<HostLayerHandle> all = hostsim::layers(host, document);
        for (auto layer = all.rbegin(); layer != all.rend(); ++layer)
            collectTextFrames(hostsim::layerGroupArt(host, *layer), found);
        return found;
    }

    // Route A: the art's companion gives the range over its story, wrapped as a public handle.
    std::unique_ptr<vkc::core::TextRange> frameRange(HostArtHandle art) const {
        vkc::aip::Art impl(art);
        vkc::aip::TextRange* range = impl.textArt()->textRange();
        if (!range)
            return nullptr;
        auto handle = std::make_unique<vkc::core::TextRange>(vkc::core::wrapTextRange(*range));
        range->release();
        return handle;
    }

    // The span the engine has for the range under a public handle.
    std::optional<std::pair<int32_t, int32_t>> engineSpan(const vkc::core::TextRange& range) const {
        if (range.isNull())
            return std::nullopt;
        return hostsim::textRangeSpan(host, range.wrapper()->ateObject().ref());
    }

    // The engine's local font size at a position; 0 when none is set.
    float engineFontSize(HostArtHandle art, int32_t at) const {
        const auto value = hostsim::localCharAttribute(host, art, at, kFontSizeAttribute);
        return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : 0.0f;
    }

    template <class T> static void deleteAll(std::vector<T*>& items) {
        for (T* item : items)
            delete item;
        items.clear();
    }

    // The engine's character attribute numbers the scenario uses.
    static constexpr int kFontSizeAttribute = 1;
    static constexpr int kAutoKernAttribute = 9;
    // And paragraph attribute numbers.
    static constexpr int kJustificationAttribute = 0;
    static constexpr int kSpaceBeforeAttribute = 4;

private:
    void collectTextFrames(HostArtHandle container, std::vector<HostArtHandle>& found) const {
        const hostsim::ArtInfo info = hostsim::artInfo(host, container);
        for (auto child = info.children.rbegin(); child != info.children.rend(); ++child) {
            if (hostsim::artInfo(host, *child).type == kHostTextFrameArt)
                found.push_back(*child);
            else
                collectTextFrames(*child, found);
        }
    }
};

} // namespace vkctest
