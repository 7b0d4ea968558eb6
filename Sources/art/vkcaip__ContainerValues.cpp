#include "vkcaip__ContainerValues.h"

#include "vkcaipSuites.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcmath.h"

#include <limits>

namespace vkc::aip {

bool __documentIsCurrent() {
    if (!sAIDocument)
        return false;
    HostDocumentRef document = nullptr;
    const HostErr error = sAIDocument->getDocument(&document);
    // Only the host's own "no document" answer says it is gone; a call that failed otherwise ('MEM!') says nothing,
    // and a reference kept for fear of a closed document is one left at the host.
    if (error == kHostNoErr)
        return document != nullptr;
    return error != kHostNoDocumentErr;
}

void __giveBackArray(HostArrayRef array) {
    if (sAIArray)
        sAIArray->release(array);
}

void __giveBackDictionary(HostDictionaryRef dictionary) {
    if (sAIDictionary)
        sAIDictionary->release(dictionary);
}

void __giveBackEntry(HostEntryRef entry) {
    if (sAIEntry)
        sAIEntry->release(entry);
}

float __hostReal(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    value = math::replaceNaN(value, 0.0);
    value = math::limitInfinity(value, kLargest);
    value = math::clamp(value, -kLargest, kLargest);
    return static_cast<float>(value);
}

std::string __readHostText(const std::function<HostErr(HostUnicodeStringRef*)>& call) {
    const ai::UnicodeString text = utf8ToUnicodeString(std::string());
    HostUnicodeStringRef ref = text.ref();
    call(&ref);
    return unicodeStringToUtf8(text);
}

} // namespace vkc::aip
