/*
 * Reads and edits a host gradient through its handle, translating between the host's percentages
 * and fractions from 0 to 1. Methods that touch the gradient first test the valid flag and the
 * suite, and those that take a stop index also pass it through one range check before the host
 * sees it. Stop records are converted on the way in and out. Copies share the handle but carry
 * their own valid flag, so what one object learns about the gradient does not reach the others.
 */
#include "vkcaipGradient.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__HostText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vkc::aip {

namespace {

// Host ramp positions are percentages.
constexpr double kPercent = 100.0;

void acquireGradientSuites() {
    acquireSuite(sAIGradient);
    acquireSuite(sAIUnicodeString);
}

// NaN becomes the low end, so no NaN reaches the host.
double clampTo(double value, double high) {
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, high);
}

// A host midpoint of 50 becomes 0.5; opacity is a fraction on both sides and is not scaled. The
// Stop constructor then clamps all three numbers.
Gradient::Stop fromHost(const HostGradientStop& record) {
    return Gradient::Stop(record.midPoint / kPercent, record.rampPoint / kPercent, ArtColor(record.color),
                          record.opacity);
}

// Clamps again although the Stop constructor already did, because the fields are public and can be
// changed afterwards. A ramp point set to 1.2 becomes 120 and reaches the host as 100.
HostGradientStop toHost(const Gradient::Stop& stop) {
    HostGradientStop record{};
    record.midPoint = float(clampTo(stop.midpoint * kPercent, kPercent));
    record.rampPoint = float(clampTo(stop.rampPoint * kPercent, kPercent));
    record.color = stop.color.hostColor();
    record.opacity = float(clampTo(stop.opacity, 1.0));
    return record;
}

} // namespace

Gradient::Stop::Stop() = default;

Gradient::Stop::Stop(double midpoint, double rampPoint, const ArtColor& color, double opacity)
    : midpoint(clampTo(midpoint, 1.0)), rampPoint(clampTo(rampPoint, 1.0)), color(color),
      opacity(clampTo(opacity, 1.0)) {}

Gradient::Stop::~Stop() = default;

Gradient::Gradient(const HostGradientHandle* gradient) {
    acquireGradientSuites();
    // A null pointer gives a null handle, and the valid flag still starts true; only isValid puts
    // the question to the host.
    gradient_ = gradient ? *gradient : nullptr;
}

Gradient::Gradient(const Gradient& other) : valid_(other.valid_), gradient_(other.gradient_) {
    acquireGradientSuites();
}

Gradient::~Gradient() = default;

HostGradientHandle Gradient::handle() const {
    return gradient_;
}

Gradient* Gradient::clone() const {
    return new Gradient(*this);
}

bool Gradient::dispose() {
    if (!valid_ || !sAIGradient || sAIGradient->deleteGradient(gradient_) != kHostNoErr)
        return false;
    // Only this object's flag falls. A clone with the same handle keeps its own flag until its
    // isValid asks the host.
    valid_ = false;
    return true;
}

bool Gradient::isValid() {
    if (!valid_ || !sAIGradient)
        return false;
    // The answer is kept, and once it is false the test above returns early, so an object never
    // becomes valid again. A missing suite answers false without changing the flag.
    valid_ = sAIGradient->validateGradient(gradient_) != 0;
    return valid_;
}

int32_t Gradient::type() const {
    int16_t type = -1;
    if (!valid_ || !sAIGradient || sAIGradient->getGradientType(gradient_, &type) != kHostNoErr)
        return 0;
    switch (type) {
    case kHostLinearGradient:
        return 10;
    case kHostRadialGradient:
        return 20;
    default:
        return 0;
    }
}

// Takes the same codes that type() returns. Another number, including the 0 that type() gives for
// an unknown kind, leaves the gradient as it is.
void Gradient::setType(int32_t type) {
    if (!valid_ || !sAIGradient)
        return;
    if (type == 10)
        sAIGradient->setGradientType(gradient_, kHostLinearGradient);
    else if (type == 20)
        sAIGradient->setGradientType(gradient_, kHostRadialGradient);
}

std::string Gradient::name() const {
    if (!valid_ || !sAIGradient)
        return std::string();
    // A failed read leaves the string empty.
    HostUnicodeStringRef text = nullptr;
    sAIGradient->getGradientName(gradient_, &text);
    return __takeHostText(text);
}

void Gradient::setName(const std::string& name) {
    if (!valid_ || !sAIGradient)
        return;
    // Kept in a local so that the string outlives the host call that is given its reference.
    const ai::UnicodeString text = utf8ToUnicodeString(name);
    sAIGradient->setGradientName(gradient_, text.ref());
}

int32_t Gradient::stopCount() const {
    int16_t count = 0;
    if (!valid_ || !sAIGradient || sAIGradient->getGradientStopCount(gradient_, &count) != kHostNoErr)
        return 0;
    // A host that holds more stops than 16 bits count would answer a negative number.
    return std::max<int32_t>(count, 0);
}

bool Gradient::hostIndex(int32_t index, bool allowEnd, int16_t& out) const {
    // Checked before it is narrowed to the host's 16 bits, so that no index far out of range lands on a stop.
    const int32_t count = stopCount();
    // An insert is refused at the most stops the host's 16 bits count: one more would read back negative.
    if (allowEnd && count >= INT16_MAX)
        return false;
    // With three stops, reads and deletes accept 0 to 2 and inserts 0 to 3. A count of 0, whether
    // the ramp is empty or the host gave no count, refuses every read and lets only an insert at 0
    // through.
    if (index < 0 || (allowEnd ? index > count : index >= count) || index > INT16_MAX)
        return false;
    out = static_cast<int16_t>(index);
    return true;
}

bool Gradient::stopAt(int32_t index, Stop& stop) const {
    int16_t at = 0;
    HostGradientStop record{};
    if (!valid_ || !sAIGradient || !hostIndex(index, false, at) ||
        sAIGradient->getNthGradientStop(gradient_, at, &record) != kHostNoErr)
        return false;
    stop = fromHost(record);
    return true;
}

bool Gradient::setStop(int32_t index, const Stop& stop) {
    int16_t at = 0;
    if (!valid_ || !sAIGradient || !hostIndex(index, false, at))
        return false;
    const HostGradientStop record = toHost(stop);
    return sAIGradient->setNthGradientStop(gradient_, at, &record) == kHostNoErr;
}

// `stop` is output only: the host gets a zeroed record, and the values `stop` held before the call
// are not passed on. It stays untouched when the insert fails.
bool Gradient::insertStop(int32_t index, Stop& stop) {
    int16_t at = 0;
    HostGradientStop record{};
    if (!valid_ || !sAIGradient || !hostIndex(index, true, at) ||
        sAIGradient->insertGradientStop(gradient_, at, &record) != kHostNoErr)
        return false;
    stop = fromHost(record);
    return true;
}

bool Gradient::deleteStop(int32_t index, Stop& stop) {
    int16_t at = 0;
    HostGradientStop record{};
    if (!valid_ || !sAIGradient || !hostIndex(index, false, at) ||
        sAIGradient->deleteGradientStop(gradient_, at, &record) != kHostNoErr)
        return false;
    stop = fromHost(record);
    return true;
}

bool Gradient::colorAt(double position, ArtColor& color) const {
    HostColor record{};
    // Clamped as a fraction first and scaled after, so 0.25 asks for 25 and 1.7 asks for 100.
    if (!valid_ || !sAIGradient ||
        sAIGradient->getGradientColorAt(gradient_, float(clampTo(position, 1.0) * kPercent), &record) != kHostNoErr)
        return false;
    color = ArtColor(record);
    return true;
}

} // namespace vkc::aip
