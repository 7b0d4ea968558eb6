// The public handle of one gradient of a document. All handles of one host gradient share one counted record,
// found through the core globals record's registry; an empty handle answers with neutral values.
#pragma once

#include "HostColorSuites.h"
#include "vkccoreArtColor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {
class Gradient;
}

namespace vkc::core {

class Gradient;
class __IntGradientData;

// Internal: a handle for a new host-side gradient that the call takes over whole; null for none. What the handle
// does not keep is deleted.
std::unique_ptr<Gradient> wrapGradient(aip::Gradient* impl);

// The gradient types.
enum GradientType : int32_t {
    kGradientTypeNone = 0,
    kGradientTypeLinear = 10,
    kGradientTypeRadial = 20,
};

class Gradient {
public:
    // One stop of the ramp, its three numbers fractions from 0 to 1.
    class Stop {
    public:
        // Midpoint and ramp point 0, the none colour, opacity 1.
        Stop();
        // Clamps the three numbers to [0, 1]; NaN becomes 0.
        Stop(double midpoint, double rampPoint, const ArtColor& color, double opacity);
        Stop(const Stop& other) = default;
        Stop& operator=(const Stop& other) = default;
        virtual ~Stop();

        double midpoint = 0.0;
        double rampPoint = 0.0;
        ArtColor color;
        double opacity = 1.0;
    };

    // Takes the caller's new host-side gradient: the handle keeps it in a new registered record, or deletes it
    // when a record for its host gradient exists, nulling *impl either way. Without a registry, or for a null host
    // gradient, the handle is empty and *impl stays the caller's.
    explicit Gradient(aip::Gradient** impl);
    Gradient(const Gradient& other);

    virtual ~Gradient();
    virtual Gradient& operator=(const Gradient& other);
    // Deletes the gradient from the document.
    virtual bool dispose();
    virtual HostGradientHandle handle() const;
    virtual bool isEmpty() const;
    virtual bool isValid() const;
    // A GradientType code.
    virtual int32_t type() const;
    // Only the linear and radial codes change anything.
    virtual void setType(int32_t type);
    // This handle's gradient against the other's registered host gradient.
    virtual bool operator==(const Gradient& other) const;
    virtual bool operator!=(const Gradient& other) const;
    // UTF-8.
    virtual std::string name() const;
    // Throws ai::Error for invalid UTF-8, before the name is set.
    virtual void setName(const std::string& name);
    virtual int32_t stopCount() const;
    // A new stop the caller owns; null when the index is out of range or the host fails.
    virtual std::unique_ptr<Stop> stopAt(int32_t index) const;
    virtual bool setStop(int32_t index, const Stop& stop);
    // The stop the host inserted is written to `stop`.
    virtual bool insertStop(int32_t index, Stop& stop);
    // The removed stop is written to `stop`.
    virtual bool deleteStop(int32_t index, Stop& stop);
    // The colour at a position from 0 to 1 (clamped) of the ramp.
    virtual bool colorAt(double position, ArtColor& color) const;

private:
    aip::Gradient* impl() const;

    __IntGradientData* data_ = nullptr;
};

} // namespace vkc::core
