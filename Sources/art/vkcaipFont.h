// The shared wrapper of one host font key: at most one per key, counted, found through the host-layer globals
// record's font table.
#pragma once

#include "HostFontSuite.h"
#include "vkcaip__Shared.h"

#include <string>

namespace vkc::aip {

class Font : public __Shared {
public:
    // Count 0; enters the font table when the host-layer globals record exists.
    explicit Font(HostFontKey key);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The key's wrapper with one reference for the caller; null for a null key or without the globals record.
    static Font* fromKey(HostFontKey key);

    HostFontKey key() const { return key_; }
    // The host's full name of the font, in UTF-8; empty when the host cannot say.
    std::string name() const;
    // One reference less; the last one takes the wrapper out of the table and deletes it.
    void release();

private:
    ~Font() = default;

    HostFontKey key_;
};

} // namespace vkc::aip
