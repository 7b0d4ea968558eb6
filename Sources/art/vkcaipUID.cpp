#include "vkcaipUID.h"

namespace vkc::aip {

UID::UID(HostUIDRef uid) : uid_(uid) {}

UID* UID::fromRef(HostUIDRef) {
    return nullptr;
}

UID* UID::fromArt(HostArtHandle) {
    return nullptr;
}

UID* UID::fromUIDRef(HostUIDReferenceRef) {
    return nullptr;
}

HostUIDReferenceRef UID::newUIDRef() const {
    return nullptr;
}

HostArtHandle UID::hostArt() const {
    return nullptr;
}

Art* UID::art() const {
    return nullptr;
}

std::string UID::name() const {
    return {};
}

void UID::release() {
    if (--refCount <= 0)
        delete this;
}

} // namespace vkc::aip
