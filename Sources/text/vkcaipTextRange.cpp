#include "vkcaipTextRange.h"

#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"
#include "vkcaipTextSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcplatStringUtils.h"

#include <limits>
#include <vector>

namespace vkc::aip {

namespace {

__PluginGlobals* hostGlobals() {
    __PluginAccess* plugin = __PluginAccess::instance();
    return plugin ? plugin->hostGlobals() : nullptr;
}

} // namespace

TextRange* TextRange::getOrCreate(ATE::_TextRange* const* ref) {
    if (!ref || !*ref)
        return nullptr;
    __PluginGlobals* globals = hostGlobals();
    if (!globals)
        return nullptr;
    acquireTextSuites(TextExtraSuite::textFrame);
    TextRange* found = nullptr;
    if (globals->textRangeTable.get(*ref, found) && found)
        return retainShared(found);
    return retainShared(new TextRange(ref));
}

TextRange::TextRange(ATE::_TextRange* const* ref) {
    // Adopting through a temporary leaves the count as it was; the wrapper's own reference is the one counted next.
    range_ = ATE::ITextRange(*ref);
    sATETextRange->addRef(*ref);
    if (__PluginGlobals* globals = hostGlobals())
        globals->textRangeTable.add(*ref, this);
}

TextRange::~TextRange() {
    if (__PluginGlobals* globals = hostGlobals())
        globals->textRangeTable.remove(range_.ref());
}

void TextRange::release() {
    if (--refCount < 1)
        delete this;
}

ATE::ITextRange TextRange::ateObject() const {
    return range_;
}

std::string TextRange::contents(const std::string& lineEnd) const {
    const int32_t size = range_.getSize();
    // A size whose buffer would not fit 32 bits of bytes is refused as an allocation would be.
    if (size < 0 || size >= std::numeric_limits<int32_t>::max() / 2)
        throw std::bad_alloc();
    std::vector<char16_t> buffer(size_t(size) + 1, u'\0');
    int32_t written = range_.getContents(buffer.data(), size);
    buffer[size_t(written >= 0 && written <= size ? written : 0)] = u'\0';
    // The host string is made before the conversion would acquire its suite.
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
    std::string text = unicodeStringToUtf8(ai::UnicodeString(buffer.data()));
    text = plat::replaceAll(text, "\r\n", "\r");
    return plat::replaceAll(text, "\r", lineEnd);
}

void TextRange::setRange(int32_t start, int32_t end) {
    range_.setRange(start, end);
}

} // namespace vkc::aip
