// The shared host-side wrapper of one of the host's unique identifiers: at most one per host UID, counted, holding
// one host reference to it. Art finds its UID through it and a UID leads back to its art.
//
// Only the shape of the interface stands so far: nothing reaches the host yet, so no wrapper is found or made from a
// host object, names are empty and no art comes back.
#pragma once

#include "HostContainerTypes.h"
#include "HostLayerSuites.h"
#include "vkcaip__Shared.h"

#include <string>

namespace vkc::aip {

class Art;

class UID : public __Shared {
public:
    // Count 0; takes over the caller's host reference.
    explicit UID(HostUIDRef uid);
    UID(const UID&) = delete;
    UID& operator=(const UID&) = delete;

    // The wrapper of the host UID with one reference for the caller; null for none.
    static UID* fromRef(HostUIDRef uid);
    // The UID of the art with one reference for the caller; null for none.
    static UID* fromArt(HostArtHandle art);
    // The UID a reference designates, with one reference for the caller; null for none.
    static UID* fromUIDRef(HostUIDReferenceRef reference);

    // A new UID reference the caller gives back to the host; null for none.
    HostUIDReferenceRef newUIDRef() const;
    // The art that carries the UID; null for none.
    HostArtHandle hostArt() const;
    // A new art object the caller owns; null for none.
    Art* art() const;
    // UTF-8, with the host's escapes decoded.
    std::string name() const;
    // One reference less; the last one deletes the wrapper.
    void release();
    HostUIDRef handle() const { return uid_; }

private:
    ~UID() = default;

    HostUIDRef uid_ = nullptr;
};

} // namespace vkc::aip
