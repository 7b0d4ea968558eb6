// A font kept by name with a size: {"__face": the font's name, "__size": points}. The value holds one reference on
// the shared host font the name finds.
#pragma once

#include "vkcaip__HostMembers.h"
#include "vkcplatPersistentData.h"

#include <string>

namespace vkc::aip {

class Font;

class PersistentFont : public plat::PersistentData {
public:
    // Takes over a reference the caller holds; missing members are created with the default font's name and 12.
    // A stored name that no font has holds the default font and keeps the name as stored.
    explicit PersistentFont(json::Node* node);
    // A new object under `key` holding `font` (the default font when null) and the size.
    PersistentFont(Font* font, double size, const std::string& key);
    ~PersistentFont() override;

    // The held font without a new reference; null when not even a default font exists. When "__face" was changed
    // through another value over the same object since, the font it names now is held first.
    virtual Font* font() const;
    // Holds the font and stores its name; false for null, and when the name did not reach the object.
    virtual bool setFont(Font* font);
    // The font of that name (in any ASCII case), else the default font; false when there is neither.
    virtual bool setFont(const std::string& name);
    virtual double size() const;
    virtual bool setSize(double size);

private:
    // Holds the font "__face" names unless `font_` was found for that very text; for a name no font has, the
    // default font (kept as it is when `holdingDefault`).
    void follow(bool holdingDefault) const;

    // First: its name is the default of "__face".
    mutable Font* font_;
    __HostMembers members_;
    // The "__face" text `font_` stands for.
    mutable std::string face_;
};

} // namespace vkc::aip
