/*
 * Joins UTF-16 surrogates that arrive one unit at a time, then replays the finished character unit
 * by unit.
 */
#include "vkcpui__WinMfcTypedUnits.h"

namespace vkc::pui {

namespace {

bool opensPair(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool closesPair(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

bool __WinMfcTypedUnits::complete(wchar_t unit) {
    const wchar_t held = held_;
    held_ = 0;
    if (opensPair(unit)) {
        held_ = unit;
        return false;
    }
    // D83D then DE00 gives first_ D83D and last_ DE00; D83D then 0041 gives first_ 0 and last_
    // 0041, so D83D is lost.
    first_ = held && closesPair(unit) ? held : 0;
    last_ = unit;
    return true;
}

std::wstring __WinMfcTypedUnits::character() const {
    return first_ ? std::wstring{first_, last_} : std::wstring(1, last_);
}

LRESULT __WinMfcTypedUnits::insert(const std::function<LRESULT(wchar_t)>& insertUnit) {
    if (first_) {
        quiet_ = true;
        insertUnit(first_);
        quiet_ = false;
    }
    return insertUnit(last_);
}

} // namespace vkc::pui
