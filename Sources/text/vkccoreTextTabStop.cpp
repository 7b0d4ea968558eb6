/*
 * Reads and writes one tab stop through its shared wrapper, translating only the alignment, whose
 * engine numbers differ in kind from the public codes. Both directions use one table, so they
 * cannot drift apart.
 */
#include "vkccoreTextTabStop.h"

#include "vkcaipTextTabStop.h"
#include "vkccore__TextHandleImpl.h"

#include <iterator>

namespace vkc::core {

template class __TextHandle<TextTabStop, vkc::aip::TextTabStop, ATE::ITabStop>;

TextTabStop wrapTextTabStop(const vkc::aip::TextTabStop& impl) {
    return TextTabStop(impl);
}

namespace {

// Engine alignments 0 to 3 in the order of the public codes.
constexpr TabType kTabTypes[] = {kTabLeft, kTabCenter, kTabRight, kTabDecimal};

// The table index is the engine alignment: 2 gives kTabRight, while -1 or 4 would fall outside the
// table and gives kTabLeft.
TabType tabTypeFromHost(int32_t value) {
    return value >= 0 && value < int32_t(std::size(kTabTypes)) ? kTabTypes[value] : kTabLeft;
}

// Searches the same table backwards, so kTabDecimal gives 3.
int32_t tabTypeToHost(TabType type) {
    for (int32_t host = 0; host < int32_t(std::size(kTabTypes)); ++host)
        if (kTabTypes[host] == type)
            return host;
    // Index 0 is kTabLeft. An engine alignment of 4 therefore reads as kTabLeft and, if written
    // back, is stored as 0.
    return 0;
}

} // namespace

TabType TextTabStop::type() const {
    return wrapper() ? tabTypeFromHost(wrapper()->type()) : TabType(0);
}

void TextTabStop::setType(TabType type) {
    if (wrapper())
        wrapper()->setType(tabTypeToHost(type));
}

double TextTabStop::position() const {
    return wrapper() ? wrapper()->position() : 0.0;
}

void TextTabStop::setPosition(double position) {
    if (wrapper())
        wrapper()->setPosition(position);
}

bool TextTabStop::hasLeader() const {
    return wrapper() ? wrapper()->hasLeader() : false;
}

std::string TextTabStop::leader() const {
    return wrapper() ? wrapper()->leader() : std::string();
}

void TextTabStop::setLeader(const std::string& leader) {
    if (wrapper())
        wrapper()->setLeader(leader);
}

std::string TextTabStop::decimalCharacter() const {
    return wrapper() ? wrapper()->decimalCharacter() : std::string();
}

void TextTabStop::setDecimalCharacter(const std::string& character) {
    if (wrapper())
        wrapper()->setDecimalCharacter(character);
}

} // namespace vkc::core
