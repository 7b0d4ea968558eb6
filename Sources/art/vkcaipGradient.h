// The host-side object of one gradient of a document: the host's gradient handle and a valid flag. It calls
// "AI Gradient Suite" 8 and "AI Unicode String Suite" 7, acquired by every constructor while they are not held.
//
// Every operation but `handle` and `clone` answers its default without a host call once the object is invalid.
#pragma once

#include "HostSuites.h"
#include "vkcaipArtColor.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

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

    // Valid; stores the handle unchecked.
    explicit Gradient(const HostGradientHandle* gradient);
    // The other's valid flag and handle.
    Gradient(const Gradient& other);
    Gradient& operator=(const Gradient&) = delete;
    // The host's gradient stays.
    virtual ~Gradient();

    virtual HostGradientHandle handle() const;
    // A new object with the same valid flag and handle; the caller owns it.
    virtual Gradient* clone() const;
    // True when the host deleted the gradient; the object is invalid from then on.
    virtual bool dispose();
    // Asks the host while valid; a gradient it no longer knows stays invalid.
    virtual bool isValid();
    // The flag as it stands, without asking the host.
    bool valid() const { return valid_; }
    // 10 linear, 20 radial, 0 anything else.
    virtual int32_t type() const;
    // Only 10 and 20 reach the host.
    virtual void setType(int32_t type);
    // UTF-8.
    virtual std::string name() const;
    // Throws ai::Error for text the host cannot convert, before the name is set.
    virtual void setName(const std::string& name);
    virtual int32_t stopCount() const;
    // Only the low 16 bits of an index count; one out of range is refused without a host call.
    virtual bool stopAt(int32_t index, Stop& stop) const;
    virtual bool setStop(int32_t index, const Stop& stop);
    // An index equal to the count inserts at the end; the stop the host made is written to `stop`.
    virtual bool insertStop(int32_t index, Stop& stop);
    // The removed stop is written to `stop`.
    virtual bool deleteStop(int32_t index, Stop& stop);
    // The position is clamped to [0, 1] (NaN becomes 0).
    virtual bool colorAt(double position, ArtColor& color) const;

protected:
    bool valid_ = true;

private:
    // The index as the host takes it, or false when it is out of range for a count of stops (`allowEnd`: the count
    // itself is in range).
    bool hostIndex(int32_t index, bool allowEnd, int16_t& out) const;

    HostGradientHandle gradient_ = nullptr;
};

} // namespace vkc::aip
