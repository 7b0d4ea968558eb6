#include "vkcaipFont.h"

#include "vkcaip__PluginAccess.h"
#include "vkcaipSuites.h"
#include "vkcaip__PluginGlobals.h"
#include "vkcplatStringUtils.h"

#include <vector>

namespace vkc::aip {

namespace {

__PluginGlobals* hostGlobals() {
    __PluginAccess* plugin = __PluginAccess::instance();
    return plugin ? plugin->hostGlobals() : nullptr;
}

constexpr int32_t kNameBufferUnits = 4096;

} // namespace

Font::Font(HostFontKey key) : key_(key) {
    if (__PluginGlobals* globals = hostGlobals(); globals && key_) {
        globals->fontTable.remove(key_);
        globals->fontTable.add(key_, this);
    }
}

Font* Font::fromKey(HostFontKey key) {
    __PluginGlobals* globals = hostGlobals();
    if (!key || !globals)
        return nullptr;
    Font* font = nullptr;
    if (!globals->fontTable.get(key, font) || !font)
        font = new Font(key);
    return retainShared(font);
}

std::string Font::name() const {
    if (!acquireSuite(sAIFont, "AI Font Suite", 5) || !key_)
        return std::string();
    // Zeroed and one unit larger than the room given, so the name always ends in a zero.
    std::vector<char16_t> buffer(kNameBufferUnits, u'\0');
    if (sAIFont->getFullFontName(key_, buffer.data(), kNameBufferUnits - 1) != kHostNoErr)
        return std::string();
    std::wstring wide;
    for (const char16_t* p = buffer.data(); *p; ++p)
        wide.push_back(wchar_t(*p));
    return vkc::plat::wstringToUTF8(wide);
}

void Font::release() {
    if (--refCount > 0)
        return;
    if (__PluginGlobals* globals = hostGlobals(); globals && key_) {
        Font* registered = nullptr;
        if (globals->fontTable.get(key_, registered) && registered == this)
            globals->fontTable.remove(key_);
    }
    delete this;
}

} // namespace vkc::aip
