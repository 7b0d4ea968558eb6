#include "vkcaipLayer.h"

#include "vkcaipArt.h"
#include "vkcaipSuites.h"

namespace vkc::aip {

Layer::Layer(HostLayerHandle layer) {
    acquireSuite(sAIArt, "AI Art Suite", 16);
    acquireSuite(sAILayer, "AI Layer Suite", 12);
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
    HostArtHandle art = nullptr;
    if (sAIArt && sAIArt->getLayerGroupArt(layer, &art) == kHostNoErr)
        groupArt_ = new Art(art);
}

Layer::~Layer() {
    delete groupArt_;
    groupArt_ = nullptr;
}

Layer* Layer::clone() const {
    auto* copy = new Layer();
    copy->valid_ = valid_;
    copy->groupArt_ = groupArt_ ? groupArt_->clone() : nullptr;
    return copy;
}

HostLayerHandle Layer::handle() const {
    HostLayerHandle layer = nullptr;
    if (!valid_ || !groupArt_ || !sAIArt || sAIArt->getLayerOfArt(groupArt_->handle(), &layer) != kHostNoErr)
        return nullptr;
    return layer;
}

Art* Layer::groupArt() const {
    return valid_ ? groupArt_ : nullptr;
}

bool Layer::equals(const Layer* other) const {
    if (!valid_ || !other)
        return false;
    return handle() == other->handle();
}

} // namespace vkc::aip
