#include "vkcaipArtStyle.h"

namespace vkc::aip {

ArtStyle::ArtStyle(HostArtStyleHandle style) : style_(style) {}

ArtStyle::~ArtStyle() = default;

HostArtStyleHandle ArtStyle::handle() const {
    return style_;
}

bool ArtStyle::isValid() {
    return false;
}

std::string ArtStyle::name() const {
    return {};
}

void ArtStyle::setName(const std::string&) {}

int32_t ArtStyle::styleKind() const {
    return 0;
}

int32_t ArtStyle::styleFlags() const {
    return 0;
}

} // namespace vkc::aip
