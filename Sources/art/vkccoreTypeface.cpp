/*
 * Wraps a host typeface key in a record that belongs to one handle, so copies share the key but
 * not the record. The queries for styles, fonts and the name fetch the font suite at each call and
 * pass it the key. An empty handle skips the host and gives the same answer as a host error.
 */
#include "vkccoreTypeface.h"

#include "vkcaipFont.h"
#include "vkcaipSuites.h"
#include "vkccoreFont.h"
#include "vkccore__IntTypefaceData.h"
#include "vkcplatStringUtils.h"

#include <windows.h>

#include <vector>

namespace vkc::core {

namespace {

// The whole buffer; the host is told of 4095 bytes, which leaves the last one zero.
constexpr int32_t kNameBufferBytes = 4096;

const HostAIFontSuite* fontSuite() {
    return aip::acquireSuite(aip::sAIFont);
}

} // namespace

__IntTypefaceData::~__IntTypefaceData() = default;

Typeface::Typeface(HostTypefaceKey key) : data_(new __IntTypefaceData()) {
    // Called for its effect alone: the suite is acquired now, and the queries ask for it again and
    // test the result.
    fontSuite();
    data_->key = key;
}

Typeface::Typeface(const Typeface& other) : data_(new __IntTypefaceData()) {
    data_->key = other.key();
}

Typeface::~Typeface() {
    delete data_;
    data_ = nullptr;
}

Typeface& Typeface::operator=(const Typeface& other) {
    if (&other == this)
        return *this;
    if (!data_)
        data_ = new __IntTypefaceData();
    data_->key = other.key();
    return *this;
}

bool Typeface::isEmpty() const {
    return !data_ || !data_->key;
}

HostTypefaceKey Typeface::key() const {
    return data_ ? data_->key : nullptr;
}

bool Typeface::operator==(const Typeface& other) const {
    // Two handles without a record are equal; one with a record and one without differ, even when
    // the record's key is null.
    if (!data_ || !other.data_)
        return !data_ && !other.data_;
    return data_->key == other.data_->key;
}

bool Typeface::operator!=(const Typeface& other) const {
    return !(*this == other);
}

int32_t Typeface::styleCount() const {
    // An empty handle leaves the suite null, so once the suite has been tested, data_ can be
    // dereferenced.
    const HostAIFontSuite* suite = isEmpty() ? nullptr : fontSuite();
    int32_t count = 0;
    if (!suite || suite->typefaceStyleCount(data_->key, &count) != kHostNoErr)
        return -1;
    return count;
}

std::unique_ptr<Font> Typeface::fontForStyle(int32_t index) const {
    const HostAIFontSuite* suite = isEmpty() ? nullptr : fontSuite();
    HostFontKey key = nullptr;
    // A call that succeeds but leaves the key null also counts as no font.
    if (!suite || suite->typefaceStyle(data_->key, index, &key) != kHostNoErr || !key)
        return nullptr;
    aip::Font* shared = aip::Font::fromKey(key);
    if (!shared)
        return nullptr;
    // The handle takes a reference of its own, so the one fromKey added goes again at once.
    auto font = std::make_unique<Font>(wrapFont(shared));
    // This must follow wrapFont: released earlier, the count could reach zero before the handle
    // holds its own reference.
    aip::releaseFontRef(shared);
    return font;
}

std::string Typeface::name() const {
    const HostAIFontSuite* suite = isEmpty() ? nullptr : fontSuite();
    if (!suite)
        return std::string();
    // Zeroed and one byte larger than the room given, so the name always ends in a zero.
    std::vector<char> buffer(kNameBufferBytes, '\0');
    if (suite->typefaceName(data_->key, buffer.data(), kNameBufferBytes - 1) != kHostNoErr)
        return std::string();
    // The host writes the name in the system's ANSI code page.
    const int length = int(std::char_traits<char>::length(buffer.data()));
    // MultiByteToWideChar fails for a source length of 0, so an empty name returns before it.
    if (length == 0)
        return std::string();
    // The first call has no output buffer and just returns the number of UTF-16 units needed; the
    // second fills that many. The length leaves out the ending zero, so none is converted: "Arial"
    // has length 5 and gives a wide string of exactly 5 units.
    const int units = MultiByteToWideChar(CP_ACP, 0, buffer.data(), length, nullptr, 0);
    if (units <= 0)
        return std::string();
    std::wstring wide(size_t(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, buffer.data(), length, wide.data(), units);
    return plat::wstringToUTF8(wide);
}

} // namespace vkc::core
