/*
 * Implements the read-only inspector handle and turns the engine's lists into public ones. Each
 * handle owns a record, and the record holds one counted reference to a shared wrapper, or null.
 * Constructors and assignment fill that pointer, and the record's destructor gives the reference
 * back. A getter asks the wrapper for its list and passes it to the publish function of its
 * element kind; fonts and colours are converted here.
 */
#include "vkccoreTextCharInspector.h"

#include "vkcATECharInspector.h"
#include "vkcaipArtColor.h"
#include "vkcaipFont.h"
#include "vkcaipTextCharInspector.h"
#include "vkccoreFont.h"

namespace vkc::core {

namespace __inspected {

// Makes one new public font per non-null entry, in order, and releases each engine font once its
// handle exists. Null entries are dropped, so the result can be shorter than the input and its
// positions need not match.
Fonts::Public Fonts::publish(Wrapped&& fonts) {
    Public handles;
    try {
        for (aip::Font*& font : fonts) {
            if (!font)
                continue;
            // The slot is added before the font is made: if growing the list throws, no new Font
            // exists yet to be lost, and if making the font throws, the cleanup meets a null,
            // which delete ignores.
            handles.push_back(nullptr);
            handles.back() = new Font(wrapFont(font));
            aip::releaseFontRef(font);
        }
    } catch (...) {
        for (Font* handle : handles)
            delete handle;
        for (aip::Font*& font : fonts)
            aip::releaseFontRef(font);
        throw;
    }
    return handles;
}

// Colours are plain values here, so the vector cleans up after itself when a copy throws and no
// handler is needed.
Colors::Public Colors::publish(Wrapped&& colors) {
    Public copies;
    copies.reserve(colors.size());
    for (const aip::ArtColor& color : colors)
        copies.push_back(wrapArtColor(color));
    return copies;
}

} // namespace __inspected

__IntTextCharInsp::~__IntTextCharInsp() {
    if (wrapper)
        wrapper->release();
    wrapper = nullptr;
}

TextCharInspector wrapTextCharInspector(const vkc::aip::TextCharInspector& impl) {
    return TextCharInspector(impl);
}

vkc::aip::TextCharInspector* directImpl(const TextCharInspector& handle) {
    return handle.__record()->wrapper;
}

TextCharInspector::TextCharInspector() : record_(std::make_unique<__IntTextCharInsp>()) {}

TextCharInspector::TextCharInspector(const vkc::aip::TextCharInspector& impl)
    : record_(std::make_unique<__IntTextCharInsp>()) {
    // The copy's count comes and goes; the registry counts this handle's reference.
    ATE::ICharInspector held = impl.ateObject();
    // `ref` comes out of `held`, so `held` has to stay in scope until getOrCreate has taken its
    // reference.
    ATE::_CharInspector* ref = vkc::aip::heldHandle(&held);
    record_->wrapper = vkc::aip::TextCharInspector::getOrCreate(&ref);
}

TextCharInspector::TextCharInspector(const TextCharInspector& other) : record_(std::make_unique<__IntTextCharInsp>()) {
    record_->wrapper = vkc::aip::retainShared(other.record_->wrapper);
}

TextCharInspector::~TextCharInspector() = default;

TextCharInspector& TextCharInspector::operator=(const TextCharInspector& other) {
    if (this == &other)
        return *this;
    if (record_->wrapper)
        record_->wrapper->release();
    // Cleared between release and retain so that, should the retain throw, the record does not
    // keep a pointer it has already given back and release it a second time in its destructor.
    record_->wrapper = nullptr;
    record_->wrapper = vkc::aip::retainShared(other.record_->wrapper);
    return *this;
}

bool TextCharInspector::operator==(const TextCharInspector& other) const {
    // Compares identity, not content: two inspectors that list equal values are still unequal when
    // their wrappers differ.
    return record_->wrapper == other.record_->wrapper;
}

bool TextCharInspector::operator!=(const TextCharInspector& other) const {
    return !(*this == other);
}

ATE::ICharInspector* TextCharInspector::ateObject() const {
    return record_->wrapper ? new ATE::ICharInspector(record_->wrapper->ateObject()) : nullptr;
}

bool TextCharInspector::isNull() const {
    return record_->wrapper == nullptr;
}

// The wrapper's list is a temporary, so publish receives it as an rvalue and may take it over. For
// example, font() runs Fonts::publish on the wrapper's font(). A null handle returns an empty
// list, which looks the same as an inspector that found nothing; isNull() tells them apart.
#define VKC_DEFINE_CHAR_INSPECTOR_GETTER(getter, Engine, Kind)                                                         \
    __inspected::Kind::Public TextCharInspector::getter() const {                                                      \
        if (!record_->wrapper)                                                                                         \
            return {};                                                                                                 \
        return __inspected::Kind::publish(record_->wrapper->getter());                                                 \
    }
VKC_TEXT_CHAR_INSPECTOR_GETTERS(VKC_DEFINE_CHAR_INSPECTOR_GETTER)
#undef VKC_DEFINE_CHAR_INSPECTOR_GETTER

} // namespace vkc::core
