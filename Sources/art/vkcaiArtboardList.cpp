/*
 * Ties two host objects, the artboard list and a properties record, to the lifetime of C++
 * objects: constructors ask the suite, destructors hand the reference back. A local receives the
 * host's answer first, so ref_ stays null unless the call succeeded, and the destructor then has
 * nothing to give back.
 */
#include "vkcaiArtboardList.h"

#include "vkcaipSuites.h"

namespace ai {

using vkc::aip::sAIArtboard;

ArtboardList::ArtboardList() {
    HostArtboardListRef list = nullptr;
    if (sAIArtboard && sAIArtboard->getArtboardList(&list) == kHostNoErr)
        ref_ = list;
}

ArtboardList::~ArtboardList() {
    if (ref_ && sAIArtboard)
        sAIArtboard->releaseArtboardList(ref_);
}

ArtboardProperties::ArtboardProperties() {
    HostArtboardPropertiesRef properties = nullptr;
    if (sAIArtboard && sAIArtboard->initArtboardProperties(&properties) == kHostNoErr)
        ref_ = properties;
}

ArtboardProperties::ArtboardProperties(const ArtboardProperties& other) {
    HostArtboardPropertiesRef properties = nullptr;
    if (sAIArtboard && other.ref_ && sAIArtboard->cloneArtboardProperties(&properties, other.ref_) == kHostNoErr)
        ref_ = properties;
}

ArtboardProperties::~ArtboardProperties() {
    if (ref_ && sAIArtboard)
        sAIArtboard->disposeArtboardProperties(ref_);
}

} // namespace ai
