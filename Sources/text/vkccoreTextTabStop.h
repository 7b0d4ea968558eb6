// The public handle of one tab stop: shares the wrapper of its host object with every other handle of the same
// object and does nothing as a null handle. A tab stop has an alignment, a position in the engine's units, a leader
// text and a decimal character.
#pragma once

#include "vkccoreTextCodes.h"
#include "vkccore__TextHandle.h"

#include <string>

namespace ATE {
class ITabStop;
}
namespace vkc::aip {
class TextTabStop;
}

namespace vkc::core {

class TextTabStop;

// Internal: a handle sharing `impl`.
TextTabStop wrapTextTabStop(const vkc::aip::TextTabStop& impl);

class TextTabStop : public __TextHandle<TextTabStop, vkc::aip::TextTabStop, ATE::ITabStop> {
public:
    // A null handle.
    TextTabStop() = default;
    // Shares the wrapper of impl's host object.
    explicit TextTabStop(const vkc::aip::TextTabStop& impl) : __TextHandle(impl) {}

    // 0 for a null handle; an alignment the engine names otherwise reads as kTabLeft.
    virtual TabType type() const;
    // A code that is no TabType sets kTabLeft.
    virtual void setType(TabType type);
    virtual double position() const;
    // Stored as a 32-bit real.
    virtual void setPosition(double position);
    virtual bool hasLeader() const;
    // At most 511 UTF-16 units of the leader.
    virtual std::string leader() const;
    // "" removes the leader.
    virtual void setLeader(const std::string& leader);
    // The decimal character; "" when there is none.
    virtual std::string decimalCharacter() const;
    // Stores the first character of the text; "" changes nothing. The engine holds one UTF-16 unit: a first character
    // beyond U+FFFF is refused with ATE::Exception (kHostOutOfRangeErr), as text that is not UTF-8 is (with
    // kHostBadEncodingErr), changing nothing.
    virtual void setDecimalCharacter(const std::string& character);
};

extern template class __TextHandle<TextTabStop, vkc::aip::TextTabStop, ATE::ITabStop>;

} // namespace vkc::core
