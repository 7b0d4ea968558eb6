#include "vkcaipPersistentFont.h"

#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"

#include <utility>

namespace vkc::aip {

namespace {

enum : size_t { Face, Size };

constexpr __MemberSpec kMembers[] = {
    {"__face", __MemberSpec::Text},
    {"__size", __MemberSpec::Real, 12.0},
};

std::string nameOf(const Font* font) {
    return font ? font->name() : std::string();
}

// The font of that name with one reference for the caller, or null.
Font* byName(const std::string& name) {
    Illustrator* app = Illustrator::instance();
    return app ? app->fontByName(name) : nullptr;
}

// The font of that name with one reference for the caller, else the default font's.
Font* lookUp(const std::string& name) {
    Font* found = byName(name);
    return found ? found : Font::defaultFont();
}

} // namespace

PersistentFont::PersistentFont(json::Node* node)
    : PersistentData(node, FontType), font_(Font::defaultFont()), members_(node, kMembers, nameOf(font_)),
      face_(nameOf(font_)) {
    // The default font is held already.
    follow(true);
}

PersistentFont::PersistentFont(Font* font, double size, const std::string& key)
    : PersistentFont(json::newNode(json::ObjectType, key)) {
    if (!setFont(font)) {
        Font* fallback = Font::defaultFont();
        setFont(fallback);
        releaseFontRef(fallback);
    }
    setSize(size);
}

PersistentFont::~PersistentFont() {
    releaseFontRef(font_);
}

void PersistentFont::follow(bool holdingDefault) const {
    std::string stored = members_.text(Face);
    if (stored == face_)
        return;
    Font* named = holdingDefault ? byName(stored) : lookUp(stored);
    if (named) {
        releaseFontRef(font_);
        font_ = named;
    }
    face_ = std::move(stored);
}

Font* PersistentFont::font() const {
    follow(false);
    return font_;
}

bool PersistentFont::setFont(Font* font) {
    if (!font) {
        return false;
    }
    // Held before the old one goes: both may be one font whose last reference is the one held here.
    retainShared(font);
    releaseFontRef(font_);
    font_ = font;
    face_ = font->name();
    return members_.setText(Face, face_);
}

bool PersistentFont::setFont(const std::string& name) {
    Font* found = lookUp(name);
    bool set = setFont(found);
    releaseFontRef(found);
    return set;
}

double PersistentFont::size() const {
    return members_.real(Size);
}

bool PersistentFont::setSize(double size) {
    return members_.setReal(Size, size);
}

} // namespace vkc::aip
