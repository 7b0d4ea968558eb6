// The public current-document facade. It holds nothing of the document: each operation looks the host-side record
// up anew through the host-application facade, and answers as for an empty document when there is none. One is
// made, by vkc::core::Illustrator.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vkc::core {

class Art;
class Layer;
class MatchArtSpec;
class __IntCurrDocData;

class CurrentDocument {
public:
    CurrentDocument();
    CurrentDocument(const CurrentDocument&) = delete;
    CurrentDocument& operator=(const CurrentDocument&) = delete;
    ~CurrentDocument();

    // Top-level layers, index 0 topmost.
    int32_t layerCount() const;
    std::unique_ptr<Layer> layerAt(int32_t index) const;
    // Some layer, sublayers included, holds selected art.
    bool hasSelectedArt() const;
    // The art matching any of the wanted matches, in the host's order, found in one search.
    std::vector<std::unique_ptr<Art>> matchingArt(const std::vector<MatchArtSpec>& specs) const;

private:
    __IntCurrDocData* data_;
};

} // namespace vkc::core
