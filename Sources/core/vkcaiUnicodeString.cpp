/*
 * Holds one host string reference and converts between it and C++ strings. The constructors that
 * ask the host for new text go through build, which turns a failed call into ai::Error. Copying
 * makes a second host string, while moving only hands the reference over and leaves the source
 * null. Text comes back either as UTF-16 through utf16(), on which wide() rests, or as encoded
 * bytes through bytes(), on which utf8() and platform() rest.
 */
#include "vkcaiUnicodeString.h"

#include "vkcaiError.h"
#include "vkcaiWCHARStr.h"
#include "vkcaipSuites.h"

#include <cstring>
#include <limits>

namespace ai {

namespace {

// Only looks at the pointer and acquires nothing, so the suite must be in place before a call that
// needs the host.
const HostAIUnicodeStringSuite& strings() {
    if (!vkc::aip::sAIUnicodeString)
        throw Error(Error::kSuiteUnavailable);
    return *vkc::aip::sAIUnicodeString;
}

// Runs a call that makes a host string into ref; a failed call leaves no host object behind.
template <class Call> void build(HostUnicodeStringRef& ref, Call&& call) {
    const HostErr err = call();
    if (err != kHostNoErr) {
        // The host may have set ref before it failed. The constructors calling this are about to
        // throw, so no destructor would dispose of it later.
        if (ref)
            strings().dispose(ref);
        ref = nullptr;
        throw Error(err);
    }
}

int32_t byteCount(std::size_t size) {
    // The host takes sizes as int32_t; a size above 2147483647 is refused here, since the cast
    // could not hold it.
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw Error(kHostBadParameterErr);
    return static_cast<int32_t>(size);
}

// Wide text is UTF-16 code units; a wider value that slipped in is written as its surrogate pair, not cut.
std::u16string wideToUtf16(const std::wstring& text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        const auto unit = static_cast<uint32_t>(wc);
        // For example, 0x1F600 gives v = 0xF600; its upper bits 0x3D make 0xD83D and its low ten
        // bits 0x200 make 0xDE00. Surrogate halves already in the text take the other branch and
        // pass unchanged.
        if (unit > 0xFFFF && unit <= 0x10FFFF) {
            const uint32_t v = unit - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(unit));
        }
    }
    return out;
}

} // namespace

UnicodeString::UnicodeString(const char* text, int32_t encoding) {
    if (!text)
        return;
    const int32_t count = byteCount(std::strlen(text));
    build(ref_, [&] { return strings().initialize(&ref_, text, count, encoding); });
}

UnicodeString::UnicodeString(const std::string& text, int32_t encoding) {
    const int32_t count = byteCount(text.size());
    build(ref_, [&] { return strings().initialize(&ref_, text.data(), count, encoding); });
}

UnicodeString::UnicodeString(const char16_t* text) {
    if (!text)
        return;
    // The count of -1 leaves it to the host to find the end of the text.
    build(ref_, [&] { return strings().initializeUTF16(&ref_, text, -1); });
}

UnicodeString::UnicodeString(const std::u16string& text) {
    const int32_t count = byteCount(text.size());
    build(ref_, [&] { return strings().initializeUTF16(&ref_, text.data(), count); });
}

UnicodeString::UnicodeString(const WCHARStr& text) : UnicodeString(wideToUtf16(text.str())) {}

// The reference is taken as it is, without a copy, so the caller must not dispose of it
// afterwards.
UnicodeString UnicodeString::adopt(HostUnicodeStringRef ref) {
    UnicodeString taken;
    taken.ref_ = ref;
    return taken;
}

UnicodeString::UnicodeString(int32_t count, uint32_t codePoint) {
    if (count == 0)
        return;
    build(ref_, [&] { return strings().initializeRepeated(&ref_, count, codePoint); });
}

UnicodeString::UnicodeString(const UnicodeString& other) {
    *this = other;
}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept : ref_(other.ref_) {
    other.ref_ = nullptr;
}

UnicodeString& UnicodeString::operator=(const UnicodeString& other) {
    if (this == &other)
        return *this;
    if (!other.ref_) {
        // Nothing for the host to copy: this becomes the empty wrapper.
        reset();
        return *this;
    }
    // Tells a string made by this copy from one held before. On failure only the new one is
    // dropped. The copy constructor relies on this: it starts with a null ref_, and its destructor
    // would not run after the throw.
    const bool fresh = !ref_;
    const HostErr err = strings().copy(&ref_, other.ref_);
    if (err != kHostNoErr) {
        if (fresh && ref_)
            reset();
        throw Error(err);
    }
    return *this;
}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept {
    if (this != &other) {
        // Disposes of the old string before taking the new one. Without the self test above, this
        // would destroy the very string being moved.
        reset();
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

UnicodeString::~UnicodeString() {
    reset();
}

void UnicodeString::reset() noexcept {
    // Without the suite there is no way to give the object back; the host reclaims it with the plug-in.
    if (ref_ && vkc::aip::sAIUnicodeString)
        vkc::aip::sAIUnicodeString->dispose(ref_);
    ref_ = nullptr;
}

UnicodeString& UnicodeString::append(const UnicodeString& other) {
    if (!other.ref_)
        return *this;
    // With no host string here to extend, appending amounts to copying the other one.
    if (!ref_)
        return *this = other;
    throwIfError(strings().append(&ref_, other.ref_));
    return *this;
}

// The host judges the index, and a refusal comes out as ai::Error.
uint32_t UnicodeString::charAt(int32_t index) const {
    uint32_t codePoint = 0;
    throwIfError(strings().getChar(ref_, index, &codePoint));
    return codePoint;
}

int32_t UnicodeString::length() const {
    return ref_ ? strings().length(ref_) : 0;
}

std::u16string UnicodeString::utf16() const {
    if (!ref_)
        return {};
    const char16_t* buffer = nullptr;
    const int32_t count = strings().getUTF16Buffer(ref_, &buffer);
    // A null buffer or a count of 0 or less reads as empty text and not as an error. The units are
    // copied out, and the buffer is not freed here.
    if (!buffer || count <= 0)
        return {};
    return std::u16string(buffer, static_cast<std::size_t>(count));
}

std::wstring UnicodeString::wide() const {
    const std::u16string units = utf16();
    // Widens unit by unit, so a surrogate pair stays two wide characters: U+1F600 becomes 0xD83D,
    // 0xDE00. wideToUtf16 takes such text back unchanged.
    return std::wstring(units.begin(), units.end());
}

WCHARStr UnicodeString::wcharStr() const {
    return WCHARStr(*this);
}

std::string UnicodeString::bytes(int32_t encoding) const {
    if (!ref_)
        return {};
    // The host hands the text over in a block only the blocks suite gives back: without it, nothing is asked.
    const auto* blocks = vkc::aip::acquireSuite(vkc::aip::sSPBlocks);
    if (!blocks)
        throw Error(Error::kSuiteUnavailable);
    char* block = nullptr;
    int32_t count = 0;
    throwIfError(strings().getAs(ref_, encoding, &block, &count));
    std::string out;
    if (block && count > 0)
        out.assign(block, static_cast<std::size_t>(count));
    // Hangs on the block alone, so a block that came with a count of 0 is given back too.
    if (block)
        blocks->freeBlock(block);
    return out;
}

std::string UnicodeString::utf8() const {
    return bytes(kHostUTF8Encoding);
}

std::string UnicodeString::platform() const {
    return bytes(kHostPlatformEncoding);
}

} // namespace ai
