// The public handle of one gradient of a document. All handles of one host gradient share one counted record,
// found through the core globals record's registry; an empty handle answers with neutral values.
//
// Only what art colours need stands so far: the lifecycle, the handle and comparison.
#pragma once

#include "HostColorSuites.h"

namespace vkc::aip {
class Gradient;
}

namespace vkc::core {

class __IntGradientData;

class Gradient {
public:
    // Takes the caller's new host-side gradient: the handle keeps it in a new registered record, or deletes it
    // when a record for its host gradient exists, nulling *impl either way. Without a registry, or for a null host
    // gradient, the handle is empty and *impl stays the caller's.
    explicit Gradient(aip::Gradient** impl);
    Gradient(const Gradient& other);

    virtual ~Gradient();
    virtual Gradient& operator=(const Gradient& other);
    virtual HostGradientHandle handle() const;
    virtual bool isEmpty() const;
    // This handle's gradient against the other's registered host gradient.
    virtual bool operator==(const Gradient& other) const;
    virtual bool operator!=(const Gradient& other) const;

private:
    aip::Gradient* impl() const;

    __IntGradientData* data_ = nullptr;
};

} // namespace vkc::core
