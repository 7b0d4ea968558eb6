// The public handle of one art style: the host's complete appearance of an art object. All handles of one host
// style share one counted record, found through the core globals record's registry, and with it one style parser
// that took the style apart when the first handle was made: the paint fields, effects and blend field it hands out
// reflect the style as it was then. An empty handle, or a style the host could not parse, answers neutral values.
#pragma once

#include "HostArtSuites.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class ArtStyle;
}

namespace vkc::core {

class __IntArtStyleData;
class __IntArtStylePaintFieldData;
class __IntArtStyleEffectData;
class __IntArtStyleBlendFieldData;

class ArtStyle {
public:
    // One fill or stroke of the style. Owns its record, so it cannot be copied; it must not outlive the last handle
    // of its style, whose parser its item belongs to.
    class PaintField {
    public:
        PaintField();
        PaintField(const PaintField&) = delete;
        PaintField& operator=(const PaintField&) = delete;
        virtual ~PaintField();
        const __IntArtStylePaintFieldData* data() const { return data_; }

    private:
        friend class ArtStyle;
        __IntArtStylePaintFieldData* data_;
    };

    // One live effect applied before or after the paint fields; as PaintField.
    class Effect {
    public:
        Effect();
        Effect(const Effect&) = delete;
        Effect& operator=(const Effect&) = delete;
        virtual ~Effect();
        const __IntArtStyleEffectData* data() const { return data_; }

    private:
        friend class ArtStyle;
        __IntArtStyleEffectData* data_;
    };

    // The style's blending; as PaintField.
    class BlendField {
    public:
        BlendField();
        BlendField(const BlendField&) = delete;
        BlendField& operator=(const BlendField&) = delete;
        virtual ~BlendField();
        const __IntArtStyleBlendFieldData* data() const { return data_; }

    private:
        friend class ArtStyle;
        __IntArtStyleBlendFieldData* data_;
    };

    // Takes the caller's new host-side style: the handle keeps it in a new registered record (and parses the
    // style), or deletes it when a record for its host style exists, nulling *impl either way. Without a registry,
    // or for a null host style, the handle is empty and *impl stays the caller's.
    explicit ArtStyle(aip::ArtStyle** impl);
    ArtStyle(const ArtStyle& other);

    virtual ~ArtStyle();
    virtual ArtStyle& operator=(const ArtStyle& other);
    // Equal when both have a style under the same host handle, or neither has one.
    virtual bool operator==(const ArtStyle& other) const;
    virtual bool operator!=(const ArtStyle& other) const;
    virtual HostArtStyleHandle handle() const;
    virtual bool isValid() const;
    // UTF-8; empty for a style the host names by default.
    virtual std::string name() const;
    // Throws ai::Error for invalid UTF-8, before the style is touched.
    virtual void setName(const std::string& name);
    // True for a style without a name of its own, and for an empty handle.
    virtual bool isAnonymous() const;
    // 10 or 20 for the host's two kinds, 0 otherwise.
    virtual int32_t styleKind() const;
    virtual int32_t styleFlags() const;
    // Four facts of the parsed style the host keeps to itself.
    virtual bool parserQuery31() const;
    virtual bool parserQuery32() const;
    virtual bool parserQuery33() const;
    virtual bool parserQuery34() const;
    // The counts are -1 for an empty handle or a style that could not be parsed; 0 means a parsed style without
    // such items.
    virtual int32_t paintFieldCount() const;
    virtual std::unique_ptr<PaintField> paintFieldAt(int32_t index) const;
    virtual std::unique_ptr<PaintField> focusFill() const;
    virtual std::unique_ptr<PaintField> focusStroke() const;
    virtual int32_t preEffectCount() const;
    virtual std::unique_ptr<Effect> preEffectAt(int32_t index) const;
    virtual int32_t postEffectCount() const;
    virtual std::unique_ptr<Effect> postEffectAt(int32_t index) const;
    virtual std::unique_ptr<BlendField> blendField() const;

private:
    friend aip::ArtStyle* artStyleImpl(const ArtStyle& style);
    aip::ArtStyle* impl() const;
    // The parser of a style with an implementation; null otherwise.
    HostStyleParserRef parser() const;
    // A nested handle for a parser item of this style; null for a null item.
    template <class Handle, class Item> std::unique_ptr<Handle> nested(Item item) const;

    __IntArtStyleData* data_ = nullptr;
};

// Internal: the host-side style behind a handle, null for an empty one; it stays the handle's.
aip::ArtStyle* artStyleImpl(const ArtStyle& style);
// Internal: a handle for a new host-side style that the call takes over whole; null for none.
std::unique_ptr<ArtStyle> wrapArtStyle(aip::ArtStyle* impl);

} // namespace vkc::core
