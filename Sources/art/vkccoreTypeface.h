// The public handle of one host typeface (a font family) with its styles. Each handle owns a record of its own;
// copies and assignments copy the key.
#pragma once

#include "HostFontSuite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::core {

class Font;
class __IntTypefaceData;

class Typeface {
public:
    // A null key gives an empty handle. Acquires the font suite when it is not held yet.
    explicit Typeface(HostTypefaceKey key = nullptr);
    // A record of its own holding the other's key.
    Typeface(const Typeface& other);
    virtual ~Typeface();

    virtual Typeface& operator=(const Typeface& other);
    virtual bool isEmpty() const;
    // Null for an empty handle.
    virtual HostTypefaceKey key() const;
    virtual bool operator==(const Typeface& other) const;
    virtual bool operator!=(const Typeface& other) const;
    // The number of styles; -1 for an empty handle or a host error.
    virtual int32_t styleCount() const;
    // The font of the style at `index`; null for an empty handle, a host error or a style without font.
    virtual std::unique_ptr<Font> fontForStyle(int32_t index) const;
    // The family name; empty for an empty handle or a host error.
    virtual std::string name() const;

private:
    __IntTypefaceData* data_ = nullptr; // owned
};

} // namespace vkc::core
