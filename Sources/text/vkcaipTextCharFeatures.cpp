/*
 * Defines the getter, setter and clearer of each character attribute from one table of rows. The
 * Mapping column of a row selects a readAs and a writeAs helper, which convert between the
 * engine's value and the public type. A getter gives its helper a lambda that fetches the value
 * and the assigned flag; a setter gives one that stores the converted value. A write helper may
 * return without calling its lambda, and the attribute then stays as it was.
 */
#include "vkcaipTextCharFeatures.h"

#include "vkcaipArtColor.h"
#include "vkcaipFont.h"
#include "vkcaipSuites.h"
#include "vkccoreCodeConversions.h"

#include <algorithm>
#include <cstddef>

namespace vkc::aip {

// The table's entries are the suite's: a row that names the wrong entry does not build.
#define VKC_TEXT_CHAR_CHECK_ENTRIES(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                         \
    static_assert(offsetof(HostATECharFeaturesSuite, get##Name) == (getEntry) * sizeof(void*), #name " get entry");    \
    static_assert(offsetof(HostATECharFeaturesSuite, set##Name) == (setEntry) * sizeof(void*), #name " set entry");    \
    static_assert(offsetof(HostATECharFeaturesSuite, clear##Name) == (clearEntry) * sizeof(void*),                     \
                  #name " clear entry");
// Expands to three assertions per row. A get entry numbered 10, for example, must lie ten pointer
// sizes into the suite, which is byte 80 with 8-byte pointers.
VKC_TEXT_CHAR_FEATURES(VKC_TEXT_CHAR_CHECK_ENTRIES)
#undef VKC_TEXT_CHAR_CHECK_ENTRIES

namespace {

// ---- reading: `read(&assigned)` calls the get entry and returns the engine value.

// Plain values reach `out` whatever the flag says: the engine's value for an unassigned attribute is passed on.
template <class T, class Read> bool readPlain(T& out, Read read) {
    bool assigned = false;
    // The read finishes before out is assigned, so an engine call that throws leaves out
    // untouched.
    out = T(read(&assigned));
    return assigned;
}

// Unlike readPlain, this leaves out alone when the attribute is unassigned, so fromHost is only
// given codes the engine reports as assigned.
template <class T, class Read> bool readCode(T& out, Read read, int32_t (*fromHost)(int32_t)) {
    bool assigned = false;
    const int32_t value = read(&assigned);
    if (!assigned)
        return false;
    out = T(fromHost(value));
    return true;
}

// The one-line readers exist for their names: the table macro pastes readAs and the Mapping
// together, so Real becomes readAsReal. A new Mapping needs both a readAs and a writeAs function.
template <class T, class Read> bool readAsReal(T& out, Read read) {
    return readPlain(out, read);
}
template <class T, class Read> bool readAsBool(T& out, Read read) {
    return readPlain(out, read);
}
template <class T, class Read> bool readAsInt(T& out, Read read) {
    return readPlain(out, read);
}
template <class T, class Read> bool readAsFontCaps(T& out, Read read) {
    return readCode(out, read, &core::fontCapsFromHost);
}
template <class T, class Read> bool readAsTextLinePosition(T& out, Read read) {
    return readCode(out, read, &core::textLinePositionFromHost);
}
template <class T, class Read> bool readAsFigureStyleOrPosition(T& out, Read read) {
    return readCode(out, read, &core::figureStyleOrPositionFromHost);
}
template <class T, class Read> bool readAsLineCapJoin(T& out, Read read) {
    return readCode(out, read, &core::lineCapJoinFromHost);
}

template <class Read> bool readAsDegrees(core::Angle& out, Read read) {
    bool assigned = false;
    const float degrees = read(&assigned);
    if (!assigned)
        return false;
    out = core::Angle(degrees, core::Angle::Degrees);
    return true;
}

template <class Read> bool readAsFont(core::Font& out, Read read) {
    bool assigned = false;
    const ATE::IFont font = read(&assigned);
    // Both tests are needed, because an attribute can be flagged as assigned and still carry a
    // null font.
    if (!assigned || font.isNull())
        return false;
    // font lives to the end of the function, so the reference lent here stays counted throughout
    // the lookup.
    Font* shared = Font::fromTextFont(font.ref());
    if (!shared)
        return false;
    // The reference fromTextFont handed over goes also if the handle cannot be made.
    struct Held {
        Font* font;
        ~Held() { releaseFontRef(font); }
    } held{shared};
    // held gives its reference back only after wrapFont has run, so the shared font cannot go away
    // while the handle is being made.
    out = core::wrapFont(shared);
    return true;
}

// Takes two host steps: the engine yields a paint object, then the paint suite turns it into a
// colour record. If the second step fails or its suite is absent, the answer is false, the same as
// for an unassigned attribute, and out is unchanged.
template <class Read> bool readAsPaint(core::ArtColor& out, Read read) {
    bool assigned = false;
    const ATE::IApplicationPaint paint = read(&assigned);
    if (!assigned || paint.isNull() || !sAIATEPaint)
        return false;
    HostColor color{};
    if (sAIATEPaint->getAIColor(paint.ref(), &color) != kHostNoErr)
        return false;
    out = core::wrapArtColor(ArtColor(color));
    return true;
}

// An assigned but empty array returns true and empties out, while an unassigned one returns false
// and leaves it alone. Callers can thus tell no dashes from no setting.
template <class Read> bool readAsDashes(std::vector<double>& out, Read read) {
    bool assigned = false;
    const ATE::IArrayReal array = read(&assigned);
    if (!assigned || array.isNull())
        return false;
    // Built aside, so a failing element leaves `out` as it was.
    std::vector<double> values;
    const int32_t count = array.size();
    for (int32_t i = 0; i < count; ++i)
        values.push_back(array.item(i));
    out = std::move(values);
    return true;
}

// ---- writing: `write(engineValue)` calls the set entry.

template <class Write> void writeAsReal(double value, Write write) {
    // Narrows to the engine's single precision, so 0.1 is stored as about 0.10000000149. Compare
    // values read back with a tolerance.
    write(float(value));
}
template <class Write> void writeAsBool(bool value, Write write) {
    write(value);
}
template <class Write> void writeAsInt(int32_t value, Write write) {
    write(value);
}
template <class Write> void writeAsFontCaps(int32_t code, Write write) {
    write(core::fontCapsToHost(code));
}
template <class Write> void writeAsTextLinePosition(int32_t code, Write write) {
    write(core::textLinePositionToHost(code));
}
template <class Write> void writeAsFigureStyleOrPosition(int32_t code, Write write) {
    write(core::figureStyleOrPositionToHost(code));
}
template <class Write> void writeAsLineCapJoin(int32_t code, Write write) {
    write(core::lineCapJoinToHost(code));
}
template <class Write> void writeAsDegrees(const core::Angle& value, Write write) {
    // Degrees are also what readAsDegrees assumes on the way back, so the two must keep the same
    // unit.
    write(float(value.degrees()));
}

// Writes nothing when the public font has no shared object behind it or that object has no engine
// reference. The caller gets no sign of this, and the attribute keeps its earlier value.
template <class Write> void writeAsFont(const core::Font& value, Write write) {
    const Font* shared = directImpl(value);
    if (!shared)
        return;
    HostTextFontRef ref = shared->textFontRef();
    if (!ref)
        return;
    // The host hands the font's own reference out uncounted; the value object releases one when it goes, so it is
    // counted here first.
    ATE::detail::FontKind::addRef(ref);
    // Takes over the count added just above and releases it on leaving, also when write throws.
    const ATE::IFont font(ref);
    write(font);
}

// Has two ways of not writing: without a colour object or the paint suite it returns silently, but
// a colour the host refuses throws.
template <class Write> void writeAsPaint(const core::ArtColor& value, Write write) {
    const ArtColor* color = directImpl(value);
    if (!color || !sAIATEPaint)
        return;
    const HostColor record = color->hostColor();
    ATE::_ApplicationPaint* ref = nullptr;
    // A colour the engine cannot hold ('RNGE') is refused to the caller as the engine's other refusals are.
    if (const HostErr error = sAIATEPaint->getApplicationPaint(&record, &ref); error != kHostNoErr)
        throw ATE::Exception(error);
    if (!ref)
        return;
    // No addRef here, unlike in writeAsFont: the reference getApplicationPaint returned is taken
    // over as it is, and the destructor releases it on the early return too.
    const ATE::IApplicationPaint paint(ref);
    if (paint.isNull())
        return;
    write(paint);
}

template <class Write> void writeAsDashes(const std::vector<double>& values, Write write) {
    if (!sAIATEPaint)
        return;
    HostATEDashRecord record{};
    // At most six dashes are kept: eight values store the first six and drop the last two. The
    // limit is applied before the cast, so a huge size cannot wrap in int16_t. An empty vector
    // gives a count of 0 and is still sent on.
    record.count = int16_t(std::min<size_t>(values.size(), 6));
    record.offset = 0.0f;
    for (int16_t i = 0; i < record.count; ++i)
        record.dashes[i] = float(values[size_t(i)]);
    ATE::_ArrayReal* ref = nullptr;
    // A dash that is no finite number or is negative ('RNGE') is refused to the caller, nothing assigned.
    if (const HostErr error = sAIATEPaint->getArrayRealFromDash(&record, &ref); error != kHostNoErr)
        throw ATE::Exception(error);
    if (!ref)
        return;
    // Owns the new array reference in the same way as the paint above, so no path after this line
    // has to release it by hand.
    const ATE::IArrayReal array(ref);
    if (array.isNull())
        return;
    write(array);
}

} // namespace

TextCharFeatures* TextCharFeatures::clone() const {
    return __wrapTextResult<TextCharFeatures>(object().clone());
}

// The setter's lambda takes const auto& because the helpers pass different things: a float, a
// bool, an int32_t or an engine object, the last without an extra counted copy. Both lambdas
// capture this and are used up before the member returns.
#define VKC_TEXT_CHAR_DEFINE(Name, name, Type, Mapping, getEntry, setEntry, clearEntry)                                \
    bool TextCharFeatures::name(Type& out) const {                                                                     \
        return readAs##Mapping(out, [this](bool* assigned) { return object().get##Name(assigned); });                  \
    }                                                                                                                  \
    void TextCharFeatures::set##Name(core::__TextFeatureIn<Type> value) {                                              \
        writeAs##Mapping(value, [this](const auto& engine) { object().set##Name(engine); });                           \
    }                                                                                                                  \
    void TextCharFeatures::clear##Name() {                                                                             \
        object().clear##Name();                                                                                        \
    }
// Covers the whole table at once, while the header declares setters and clearers from separate
// head, paint and tail lists. A row missing from those lists would be defined without a
// declaration and fail to build.
VKC_TEXT_CHAR_FEATURES(VKC_TEXT_CHAR_DEFINE)
#undef VKC_TEXT_CHAR_DEFINE

} // namespace vkc::aip
