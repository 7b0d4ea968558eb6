// A plug-in object on the simulated host whose resources the test lists: PNG images made with Cairo, SVG texts under
// each of the types an SVG may be filed under, and bytes that are no image.
#pragma once

#include "ImagePng.h"
#include "PluginFixture.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace imagetest {

constexpr uint32_t kPngType = 0x504E4749;   // "PNGI"
constexpr uint32_t kSvgType3 = 0x00535647;  // "SVG"
constexpr uint32_t kSvgTypeSp = 0x53564720; // "SVG "
constexpr uint32_t kSvgTypeLd = 0x20535647; // " SVG"
constexpr uint32_t kSvgTypeUs = 0x5356475F; // "SVG_"

class ImageFixture : public vkctest::PluginFixture {
protected:
    ImageFixture() {
        withFacade = true;
        table_.count = 0;
        table_.entries = nullptr;
        resources = &table_;
    }

    // Lists a resource; only before SetUp, which hands the table to the host.
    void addResource(uint32_t type, int32_t id, std::vector<uint8_t> bytes) {
        listed_.push_back(Listed{type, id, std::move(bytes)});
        entries_.clear();
        for (const Listed& r : listed_)
            entries_.push_back(
                HostResourceEntry{r.type, r.id, nullptr, 1033, r.bytes.data(), static_cast<uint32_t>(r.bytes.size())});
        table_.count = static_cast<uint32_t>(entries_.size());
        table_.entries = entries_.data();
    }
    void addResource(uint32_t type, int32_t id, const std::string& text) {
        addResource(type, id, std::vector<uint8_t>(text.begin(), text.end()));
    }

private:
    struct Listed {
        uint32_t type;
        int32_t id;
        std::vector<uint8_t> bytes;
    };
    std::deque<Listed> listed_; // entries point into these bytes: they must not move
    std::vector<HostResourceEntry> entries_;
    HostResourceTable table_{};
};

} // namespace imagetest
