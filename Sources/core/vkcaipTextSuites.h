// The text engine's suites, all held from the first text object on: every text factory and every text-frame
// companion walks the same list, acquiring what is not held yet and looking at no outcome.
#pragma once

namespace vkc::aip {

// The one suite a kind of text object needs besides the engine's own list, acquired first.
enum class TextExtraSuite {
    none,
    textFrame, // "AI Text Frame Suite" 3
    atePaint,  // "AIATE Paint Suite" 2
};

void acquireTextSuites(TextExtraSuite extra = TextExtraSuite::none);

} // namespace vkc::aip
