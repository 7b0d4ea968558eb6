// The host-side objects of patterns and symbols. The host keeps fill patterns, brush patterns and symbols as one
// kind of object (a handle, a name, a tile rectangle, definition art); a symbol adds its own suite for its definition
// art, validity, deletion and new instances.
//
// Every constructor acquires "AI Pattern Suite" 9, "AI Entry Suite" 6, "AI Art Suite" 16 and "AI Unicode String
// Suite" 7 while they are not held; a symbol adds "AI Symbol Suite" 6. Every operation but `handle` and `clone`
// answers its default without a host call once the object is invalid.
#pragma once

#include "HostArtSuites.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class Art;

class Pattern {
public:
    // Valid; stores the handle unchecked.
    explicit Pattern(HostPatternHandle pattern);
    // The other's valid flag and handle.
    Pattern(const Pattern& other);
    Pattern& operator=(const Pattern&) = delete;
    // The host's pattern stays.
    virtual ~Pattern();

    virtual HostPatternHandle handle() const;
    // A new object of the same class with the same valid flag and handle; the caller owns it.
    virtual Pattern* clone() const;
    // True when the host deleted the pattern; the object is invalid from then on.
    virtual bool dispose();
    virtual bool isValid();
    // The flag as it stands, without asking the host.
    bool valid() const { return valid_; }
    // 10 fill pattern, 20 symbol, 30 brush pattern, 0 none of them.
    virtual int32_t kind() const;
    // A new art object the caller owns; null when there is none.
    virtual Art* art() const;
    virtual void setArt(const Art* art);
    // UTF-8; "" when the host cannot read it.
    virtual std::string name() const;
    // Throws ai::Error for invalid UTF-8, before the name is set.
    virtual void setName(const std::string& name);
    // The zero rectangle when the host cannot give it.
    virtual ArtboardRect tileBounds() const;

protected:
    bool valid_ = true;

private:
    HostPatternHandle pattern_ = nullptr;
};

class Symbol : public Pattern {
public:
    explicit Symbol(HostPatternHandle symbol);
    Symbol(const Symbol& other);

    Pattern* clone() const override;
    bool dispose() override;
    bool isValid() override;
    // The definition art.
    Art* art() const override;
    void setArt(const Art* art) override;
    // A new instance at the point, placed by the host paint order relative to the art (null: none); a new art
    // object the caller owns, null when the host made none.
    virtual Art* placeInstance(const ArtboardPoint& point, int16_t order, const Art* relative);
};

} // namespace vkc::aip
