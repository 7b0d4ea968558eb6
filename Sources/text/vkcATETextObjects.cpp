#include "vkcATETextObjects.h"

#include "vkcATEException.h"
#include "vkcaipSuites.h"

using vkc::aip::sATETextFrame;
using vkc::aip::sATETextRange;

namespace ATE {

namespace {
void check(HostErr error) {
    if (error)
        throwOnError(error);
}
} // namespace

ITextRange::ITextRange(const ITextRange& other) : ref_(other.ref_) {
    sATETextRange->addRef(ref_);
}

ITextRange& ITextRange::operator=(const ITextRange& other) {
    if (this != &other) {
        sATETextRange->release(ref_);
        ref_ = other.ref_;
        sATETextRange->addRef(ref_);
    }
    return *this;
}

ITextRange::~ITextRange() {
    sATETextRange->release(ref_);
}

bool ITextRange::isNull() const {
    return sATETextRange->isNull(ref_) != 0;
}

int32_t ITextRange::getSize() const {
    int32_t size = 0;
    check(sATETextRange->getSize(ref_, &size));
    return size;
}

void ITextRange::setRange(int32_t start, int32_t end) {
    check(sATETextRange->setRange(ref_, start, end));
}

int32_t ITextRange::getContents(char16_t* buffer, int32_t room) const {
    int32_t written = 0;
    check(sATETextRange->getContents(ref_, buffer, room, &written));
    return written;
}

ITextFrame::ITextFrame(const ITextFrame& other) : ref_(other.ref_) {
    sATETextFrame->addRef(ref_);
}

ITextFrame::~ITextFrame() {
    sATETextFrame->release(ref_);
}

bool ITextFrame::isNull() const {
    return sATETextFrame->isNull(ref_) != 0;
}

ITextRange ITextFrame::getTextRange(int32_t flag) const {
    HostTextRangeRef range = nullptr;
    check(sATETextFrame->getTextRange(ref_, flag, &range));
    return ITextRange(range);
}

} // namespace ATE
