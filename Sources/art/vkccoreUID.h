// The public handle of one unique identifier of art in a document. A handle holds one count on the UID's shared
// host-side wrapper; copies hold one more on the same wrapper. A handle made while no document is current is empty.
#pragma once

#include "HostContainerTypes.h"
#include "vkcaip__SharedRef.h"

#include <memory>
#include <string>

namespace vkc::aip {
class UID;
}

namespace vkc::core {

class Art;
class UID;

// Internal: a new handle on the wrapper of the implementation's host UID (empty without one, or without a current
// document); null for a null implementation. The implementation's own count stays the caller's.
std::unique_ptr<UID> wrapUID(const aip::UID* impl);
// Internal: the handle's wrapper, still held by the handle; null for an empty handle.
aip::UID* directImpl(const UID& uid);

class UID {
public:
    // Empty: an out handle for reads.
    UID();
    // One more count on the same wrapper.
    UID(const UID& other);

    virtual ~UID();
    virtual UID& operator=(const UID& other);
    // The same wrapper, or both empty.
    virtual bool operator==(const UID& other) const;
    virtual bool operator!=(const UID& other) const;
    virtual HostUIDRef handle() const;
    virtual bool isEmpty() const;
    // A new handle on the art the UID names, which the caller owns and deletes; null for none.
    virtual Art* art() const;
    // UTF-8, the host's escapes decoded.
    virtual std::string name() const;

private:
    // Finds the wrapper of the implementation's host UID, one more count; empty when there is none.
    explicit UID(const aip::UID* impl);

    friend std::unique_ptr<UID> wrapUID(const aip::UID* impl);
    friend aip::UID* directImpl(const UID& uid);

    aip::__SharedRef<aip::UID> impl_;
};

} // namespace vkc::core
