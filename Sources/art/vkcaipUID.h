// The shared host-side wrapper of one of the host's unique identifiers: at most one per host UID, counted, holding
// one host reference to it. Art finds its UID through it and a UID leads back to its art.
//
// The host's UID functions run only while a document is current: every operation that makes, converts or gives
// back a host reference runs inside the document bracket, which asks the host for the current document once per
// outermost operation and does nothing without one.
#pragma once

#include "HostAppSuites.h"
#include "HostContainerTypes.h"
#include "HostLayerSuites.h"
#include "vkcaip__Shared.h"

#include <string>

namespace vkc::aip {

class Art;

class UID : public __Shared {
public:
    // Count 0; takes over the caller's host reference and enters the table (no host call).
    explicit UID(HostUIDRef uid);
    UID(const UID&) = delete;
    UID& operator=(const UID&) = delete;

    // The wrapper of the host UID with one count for the caller; null for none, without the globals record or
    // without a current document.
    static UID* fromRef(HostUIDRef uid);
    // The UID of the art, made when the art has none, with one count for the caller; null for none.
    static UID* fromArt(HostArtHandle art);
    // The UID a reference designates, with one count for the caller; null for none.
    static UID* fromUIDRef(HostUIDReferenceRef reference);

    // A new UID reference the caller gives back to the host; null for none.
    HostUIDReferenceRef newUIDRef() const;
    // The art that carries the UID; null for none.
    HostArtHandle hostArt() const;
    // A new art object the caller owns; null for none.
    Art* art() const;
    // UTF-8, with the host's escapes decoded; empty without the globals record. Throws ai::Error when the host's
    // name cannot be read.
    std::string name() const;
    // One count less; the last one takes the wrapper out of the table and gives the host reference back while a
    // document is current.
    void release();
    HostUIDRef handle() const { return uid_; }

    // The document bracket. Entering asks the host for the current document unless an outer operation holds it
    // already, and answers whether the bracket holds one (only then is it entered); leaving forgets the document
    // when the outermost operation leaves. False without the globals record.
    static bool refBracket(bool enter);

private:
    ~UID() = default;

    HostUIDRef uid_ = nullptr;
};

} // namespace vkc::aip
