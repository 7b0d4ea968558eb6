#include "vkcaipTextTabStop.h"

#include "HostTypes.h"
#include "vkcATEException.h"

#include <array>

namespace vkc::aip {

namespace {

// The engine fills at most this many units and a terminator.
constexpr int32_t kLeaderCapacity = 511;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

int32_t TextTabStop::type() const {
    return object().getType();
}

void TextTabStop::setType(int32_t hostType) {
    object().setType(hostType);
}

double TextTabStop::position() const {
    return object().getPosition();
}

void TextTabStop::setPosition(double position) {
    object().setPosition(float(position));
}

bool TextTabStop::hasLeader() const {
    return object().hasLeader();
}

std::string TextTabStop::leader() const {
    std::array<char16_t, kLeaderCapacity + 1> buffer{};
    object().getLeader(buffer.data(), kLeaderCapacity);
    // Whatever the engine wrote, the text ends inside the buffer.
    buffer[kLeaderCapacity] = 0;
    size_t length = std::char_traits<char16_t>::length(buffer.data());
    // A pair the cut split would reach the conversion as a lone half.
    if (length > 0 && isHighSurrogate(buffer[length - 1]))
        buffer[--length] = 0;
    return __frameworkText(buffer.data());
}

void TextTabStop::setLeader(const std::string& leader) {
    const std::u16string text = __engineText(leader);
    object().setLeader(text.c_str());
}

std::string TextTabStop::decimalCharacter() const {
    const char16_t text[2] = {object().getDecimalCharacter(), 0};
    return text[0] ? __frameworkText(text) : std::string();
}

void TextTabStop::setDecimalCharacter(const std::string& character) {
    if (character.empty())
        return;
    // The engine keeps one UTF-16 unit: a character that takes two is refused, as a value out of what the engine
    // holds, rather than cut to half of it.
    const std::u16string text = __engineText(character);
    if (!text.empty() && text[0] >= 0xD800 && text[0] <= 0xDFFF)
        throw ATE::Exception(kHostOutOfRangeErr);
    if (!text.empty())
        object().setDecimalCharacter(text[0]);
}

} // namespace vkc::aip
