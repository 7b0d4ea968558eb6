#include "vkcaipPersistentFont.h"

#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"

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

// The font of that name with one reference for the caller, else the default font's.
Font* lookUp(const std::string& name) {
    Illustrator* app = Illustrator::instance();
    Font* found = app ? app->fontByName(name) : nullptr;
    return found ? found : Font::defaultFont();
}

} // namespace

PersistentFont::PersistentFont(json::Node* node)
    : PersistentData(node, FontType), font_(Font::defaultFont()), members_(node, kMembers, nameOf(font_)) {
    const std::string stored = members_.text(Face);
    if (stored != nameOf(font_)) {
        Illustrator* app = Illustrator::instance();
        if (Font* named = app ? app->fontByName(stored) : nullptr) {
            releaseFontRef(font_);
            font_ = named;
        }
    }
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

Font* PersistentFont::font() const {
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
    return members_.setText(Face, font->name());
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
