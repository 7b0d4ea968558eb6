// The shared wrapper of one tab stop of the host's text engine.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcaip__TextShared.h"

#include <cstdint>
#include <string>

namespace vkc::aip {

class TextTabStop : public __TextShared<TextTabStop, ATE::ITabStop, ATE::_TabStop, &__PluginGlobals::textTabStopTable> {
public:
    // The engine's alignment value, 0 to 3 for the alignments it knows.
    int32_t type() const;
    void setType(int32_t hostType);
    double position() const;
    // Narrowed to the engine's 32-bit real.
    void setPosition(double position);
    bool hasLeader() const;
    // At most 511 UTF-16 units of the leader, as UTF-8; a high surrogate left alone at its end is dropped.
    std::string leader() const;
    // "" removes the leader.
    void setLeader(const std::string& leader);
    // The one UTF-16 unit as UTF-8; "" for unit 0.
    std::string decimalCharacter() const;
    // Only the text's first UTF-16 unit is stored; "" changes nothing.
    void setDecimalCharacter(const std::string& character);

private:
    friend __TextShared;

    explicit TextTabStop(ATE::_TabStop* const* ref) : __TextShared(ref) {}
    ~TextTabStop() = default;
};

} // namespace vkc::aip
