// What the art model and the events floor ask of the text classes, which sit above them: the text floor fills this
// table and the plug-in object installs it when it is made. Until then a text frame yields no range.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {
class TextRange;
}

namespace vkc::aip {

class TextArt;
class TextRange;

struct __TextBridge {
    // The frame's range with one reference for the caller, or null.
    TextRange* (*frameRange)(const TextArt& text);
    TextRange* (*retain)(TextRange* range);
    void (*release)(TextRange* range);
    std::string (*contents)(TextRange* range, const std::string& lineEnd);
    void (*setRange)(TextRange* range, int32_t start, int32_t end);
    // Where the range starts in its story: a later frame's text does not start at 0.
    int32_t (*start)(TextRange* range);
    // A new public handle sharing the range; the caller owns it.
    core::TextRange* (*newHandle)(TextRange* range);
};

// The installed table, or null.
const __TextBridge* __textBridge();
void __setTextBridge(const __TextBridge* bridge);

} // namespace vkc::aip
