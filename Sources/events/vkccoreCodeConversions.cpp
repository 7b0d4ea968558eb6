/*
 * Translates host enumeration values to public codes and back by linear search through constant
 * tables, each serving both directions. The public functions only pick the table and, coming from
 * the host, the fallback. Hit requests are bit flags and pass one filter in either direction.
 */
#include "vkccoreCodeConversions.h"

#include <cstddef>

namespace vkc::core {

namespace {

struct Pair {
    int32_t host;
    int32_t code;
};

constexpr Pair kLineCapJoin[] = {{0, 100}, {1, 110}, {2, 120}};
constexpr Pair kFigureStyleOrPosition[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}, {4, 50}};
constexpr Pair kTextLinePosition[] = {{0, 10}, {1, 20}, {2, 30}};
constexpr Pair kFontCaps[] = {{0, 10}, {1, 20}, {2, 30}, {3, 40}};
constexpr Pair kComposerOrLeading[] = {{0, 10}, {1, 20}};
// Host 0 has no row: it comes in as the fallback 100, and 100, also without a row, goes back out
// as 0, so the round trip holds.
constexpr Pair kParaJustification[] = {{1, 110}, {2, 120}, {3, 200}, {4, 210}, {5, 220}, {6, 300}};

// With the line cap table, 2 gives 120, while 7 has no row and gives the fallback.
template <size_t N> int32_t fromHost(const Pair (&table)[N], int32_t value, int32_t fallback) {
    for (const Pair& p : table)
        if (p.host == value)
            return p.code;
    return fallback;
}

// Toward the host every unknown code is the host's first value, 0, whatever public code stands for it.
template <size_t N> int32_t toHost(const Pair (&table)[N], int32_t code) {
    for (const Pair& p : table)
        if (p.code == code)
            return p.host;
    return 0;
}

// The combined requests the host defines whole pass as they are; any other keeps only the single flags it knows.
int32_t hitRequest(int32_t value) {
    // The mask below would cut -1 to 0x1001F and -65537 to 0x1F, so these must return first.
    if (value == 7 || value == 9 || value == -1 || value == -65537)
        return value;
    // Keeps bits 0 to 4 and bit 16: 0x25 becomes 0x05.
    return value & 0x1001F;
}

} // namespace

int32_t lineCapJoinFromHost(int32_t value) {
    // The fallback equals the code of host 0, so an unknown value reads as the first one.
    return fromHost(kLineCapJoin, value, 100);
}
int32_t figureStyleOrPositionFromHost(int32_t value) {
    // 0 is no code in this table, so an unknown value stays distinct from host 0, which gives 10.
    return fromHost(kFigureStyleOrPosition, value, 0);
}
int32_t textLinePositionFromHost(int32_t value) {
    return fromHost(kTextLinePosition, value, 0);
}
int32_t fontCapsFromHost(int32_t value) {
    return fromHost(kFontCaps, value, 0);
}
int32_t composerOrLeadingFromHost(int32_t value) {
    return fromHost(kComposerOrLeading, value, 0);
}
int32_t paraJustificationFromHost(int32_t value) {
    return fromHost(kParaJustification, value, 100);
}
int32_t hitRequestFromHost(int32_t value) {
    return hitRequest(value);
}

int32_t lineCapJoinToHost(int32_t code) {
    return toHost(kLineCapJoin, code);
}
int32_t figureStyleOrPositionToHost(int32_t code) {
    return toHost(kFigureStyleOrPosition, code);
}
int32_t textLinePositionToHost(int32_t code) {
    return toHost(kTextLinePosition, code);
}
int32_t fontCapsToHost(int32_t code) {
    return toHost(kFontCaps, code);
}
int32_t composerOrLeadingToHost(int32_t code) {
    return toHost(kComposerOrLeading, code);
}
int32_t paraJustificationToHost(int32_t code) {
    return toHost(kParaJustification, code);
}
int32_t hitRequestToHost(int32_t code) {
    return hitRequest(code);
}

} // namespace vkc::core
