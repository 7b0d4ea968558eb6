#include "vkcaipArt.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

Art::Art(HostArtHandle art) : art_(art) {
    acquireSuite(sAIArt, "AI Art Suite", 16);
}

Art::~Art() = default;

Art* Art::clone() const {
    return new Art(art_);
}

HostArtHandle Art::handle() const {
    return art_;
}

} // namespace vkc::aip
