// The text companion of an art handle: the bridge from text-frame art to the text classes. The art record makes one
// that holds the record and leaves it alone; the text classes make their own around objects the companion owns.
#pragma once

namespace vkc::core {

class __IntArtData;

class TextArt {
public:
    // Acquires "AI Text Frame Suite" when it is not held; holds `held` as given.
    TextArt(__IntArtData* held, bool owned);
    TextArt(const TextArt&) = delete;
    TextArt& operator=(const TextArt&) = delete;
    // Deletes the held object only when owned.
    ~TextArt();

    __IntArtData* held() const { return held_; }
    bool owned() const { return owned_; }

private:
    __IntArtData* held_ = nullptr;
    bool owned_ = false;
};

} // namespace vkc::core
