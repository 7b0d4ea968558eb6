// The text-frame companion of an art object: the bridge from text-frame art to the text engine. An art object makes
// its own companion, which leaves the art alone; a walk over the engine's frames makes companions that own new art.
// Not shared and not counted.
#pragma once

namespace ATE {
class ITextFrame;
}

namespace vkc::aip {

class Art;
class TextRange;

class TextArt {
public:
    // Acquires "AI Text Frame Suite" and the text engine's suites not yet held, whatever the art; stores both as given
    // (art may be null).
    TextArt(Art* art, bool owned);
    TextArt(const TextArt&) = delete;
    TextArt& operator=(const TextArt&) = delete;
    // Deletes the art only when owned.
    ~TextArt();

    Art* art() const { return art_; }
    bool owned() const { return owned_; }

    // The frame of the art as "AI Text Frame Suite" names it; empty without art or when the host names none, which is
    // not raised. Defined by the text classes, which own the frame's value object.
    ATE::ITextFrame textFrame() const;
    // The frame's text range with one reference for the caller; null without art, for art that is no text frame, and
    // before the text classes are installed.
    TextRange* textRange() const;

private:
    Art* art_ = nullptr;
    bool owned_ = false;
};

} // namespace vkc::aip
