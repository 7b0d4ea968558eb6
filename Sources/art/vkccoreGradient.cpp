/*
 * Forwards gradient operations to the host-side object in the shared record and turns the results
 * into public values. The object is reached through impl(), whose null is the one test for an
 * empty handle. Taking, sharing and dropping records is left to the registry template, which the
 * constructors, destructor and assignment call. Stops are converted by value on their way in and
 * out, so a public stop is a snapshot: editing it changes nothing in the document until setStop()
 * sends it.
 */
#include "vkccoreGradient.h"

#include "vkcaipArtColor.h"
#include "vkcaipGradient.h"
#include "vkccore__IntGradientData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

#include <algorithm>
#include <cmath>

namespace vkc::core {

namespace {

using Registry = __Registry<const void*, __IntGradientData>;

constexpr auto registry = __globalsRegistry<&__PluginGlobals::gradientRegistry>;

// NaN needs its own test because std::clamp does not turn it into a bound. Otherwise 1.7 gives 1
// and -0.2 gives 0.
double unit(double value) {
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

Gradient::Stop toPublic(const aip::Gradient::Stop& stop) {
    return Gradient::Stop(stop.midpoint, stop.rampPoint, wrapArtColor(stop.color), stop.opacity);
}

} // namespace

std::unique_ptr<Gradient> wrapGradient(aip::Gradient* impl) {
    return wrapTaken<Gradient>(impl);
}

// The record owns the host-side object, so the object lasts as long as the record and not as long
// as any single handle.
__IntGradientData::~__IntGradientData() {
    delete impl;
    impl = nullptr;
    key = nullptr;
}

Gradient::Stop::Stop() = default;

// Inside the parentheses the names mean the parameters, which hide the members of the same name.
Gradient::Stop::Stop(double midpoint, double rampPoint, const ArtColor& color, double opacity)
    : midpoint(unit(midpoint)), rampPoint(unit(rampPoint)), color(color), opacity(unit(opacity)) {}

Gradient::Stop::~Stop() = default;

Gradient::Gradient(aip::Gradient** impl) : data_(Registry::take(registry(), impl)) {}

// Needs no registry map, as the other handle already leads to the record to share.
Gradient::Gradient(const Gradient& other) : data_(Registry::copy(other.data_)) {}

Gradient::~Gradient() {
    Registry::drop(registry(), data_);
}

Gradient& Gradient::operator=(const Gradient& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

aip::Gradient* Gradient::impl() const {
    return data_ ? data_->impl : nullptr;
}

bool Gradient::dispose() {
    // A refusal by the host returns before the registry is touched, so the record stays registered
    // for a gradient that still exists.
    if (!impl() || !impl()->dispose())
        return false;
    // The host may give the dead handle's value to a new gradient, which must not meet this record there.
    Registry::unregister(registry(), data_);
    return true;
}

HostGradientHandle Gradient::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool Gradient::isEmpty() const {
    return !impl();
}

bool Gradient::isValid() const {
    return impl() && impl()->isValid();
}

int32_t Gradient::type() const {
    return impl() ? impl()->type() : kGradientTypeNone;
}

void Gradient::setType(int32_t type) {
    if (impl())
        impl()->setType(type);
}

bool Gradient::operator==(const Gradient& other) const {
    return Registry::equalByImplHandle(data_, other.data_);
}

bool Gradient::operator!=(const Gradient& other) const {
    return !(*this == other);
}

std::string Gradient::name() const {
    return impl() ? impl()->name() : std::string();
}

void Gradient::setName(const std::string& name) {
    if (impl())
        impl()->setName(name);
}

int32_t Gradient::stopCount() const {
    return impl() ? impl()->stopCount() : 0;
}

std::unique_ptr<Gradient::Stop> Gradient::stopAt(int32_t index) const {
    aip::Gradient::Stop stop;
    if (!impl() || !impl()->stopAt(index, stop))
        return nullptr;
    return std::make_unique<Stop>(toPublic(stop));
}

bool Gradient::setStop(int32_t index, const Stop& stop) {
    if (!impl())
        return false;
    // A colour without a host-side part is sent as a default aip::ArtColor, so a null pointer is
    // never dereferenced.
    const aip::ArtColor* color = directImpl(stop.color);
    const aip::Gradient::Stop host(stop.midpoint, stop.rampPoint, color ? *color : aip::ArtColor(), stop.opacity);
    return impl()->setStop(index, host);
}

// The stop is output only: what it held before is not sent to the host, so a caller who wants
// particular values follows up with setStop(). On failure it is left untouched.
bool Gradient::insertStop(int32_t index, Stop& stop) {
    aip::Gradient::Stop made;
    if (!impl() || !impl()->insertStop(index, made))
        return false;
    stop = toPublic(made);
    return true;
}

bool Gradient::deleteStop(int32_t index, Stop& stop) {
    // Received in a local first, so the caller's stop changes only when the deletion succeeded.
    aip::Gradient::Stop removed;
    if (!impl() || !impl()->deleteStop(index, removed))
        return false;
    stop = toPublic(removed);
    return true;
}

bool Gradient::colorAt(double position, ArtColor& color) const {
    // The caller's colour is replaced only on success; a false result leaves it as it was.
    aip::ArtColor found;
    if (!impl() || !impl()->colorAt(position, found))
        return false;
    color = wrapArtColor(found);
    return true;
}

} // namespace vkc::core
