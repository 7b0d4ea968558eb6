/*
 * Gives code outside the text classes a table of plain functions for reaching and changing the
 * text range of a text art object. frameRange asks TextArt::textFrame for the host's frame and
 * turns its range into the shared wrapper that the other functions take. installTextBridge hands
 * the table over and has to run before anything calls through it.
 */
#include "vkcaipTextBridge.h"

#include "vkcaipArt.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkcaip__TextBridge.h"
#include "vkccoreTextRange.h"

namespace vkc::aip {

ATE::ITextFrame TextArt::textFrame() const {
    HostTextFrameRef frame = nullptr;
    HostArtHandle handle = art_ ? art_->handle() : nullptr;
    if (!handle || !sAITextFrame || sAITextFrame->getTextFrameOfArt(handle, &frame) != kHostNoErr)
        return ATE::ITextFrame();
    return ATE::ITextFrame(frame);
}

namespace {

TextRange* frameRange(const TextArt& text) {
    if (!text.art())
        return nullptr;
    ATE::ITextFrame frame = text.textFrame();
    if (frame.isNull())
        return nullptr;
    ATE::ITextRange range = frame.getTextRange(1);
    if (range.isNull())
        return nullptr;
    // range keeps its count until the function returns, so the reference stays valid while
    // getOrCreate works with it.
    ATE::_TextRange* ref = heldHandle(&range);
    return TextRange::getOrCreate(&ref);
}

TextRange* retain(TextRange* range) {
    return retainShared(range);
}

void release(TextRange* range) {
    if (range)
        range->release();
}

std::string contents(TextRange* range, const std::string& lineEnd) {
    return range ? range->contents(lineEnd) : std::string();
}

void setRange(TextRange* range, int32_t start, int32_t end) {
    if (range)
        range->setRange(start, end);
}

int32_t start(TextRange* range) {
    return range ? range->start() : 0;
}

core::TextRange* newHandle(TextRange* range) {
    return range ? new core::TextRange(core::wrapTextRange(*range)) : nullptr;
}

// Filled by position, so the order must follow the members of __TextBridge.
constexpr __TextBridge kBridge{&frameRange, &retain, &release, &contents, &setRange, &start, &newHandle};

} // namespace

void installTextBridge() {
    __setTextBridge(&kBridge);
}

} // namespace vkc::aip
