// The host's colour picker as tests drive it ("AI Paint Style Suite" 8 entry 19 with "AI Modal Parent Suite" 1,
// HostColorPickerSuites.h). Nothing is shown to a user: each picker call takes the next scripted answer, cancelling
// when none is left. While a call runs, a top-level window of the picker's own (owned by the modal parent, else by
// the host's main window) is shown and takes the activation and the focus, and the test hook runs; afterwards both go
// back to the windows that had them and the window is destroyed, so an open pop-up sees WM_NCACTIVATE(FALSE) and then
// TRUE. Free functions over a Host, like HostColors.h.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Host.h"
#include "HostColorPickerSuites.h"

namespace hostsim {

// One call of the two suites, in the order they were made.
struct ColorPickerEvent {
    enum class Kind {
        ModalParent,     // modal parent entry 0
        Picker,          // paint style entry 19
        ModalParentDone, // modal parent entry 1
    };
    Kind kind = Kind::Picker;
    // ModalParent: the window named (null when the pointer or the handle was null).
    HostWindowRef parent = nullptr;
    // Picker: whether a record came, the record as it came in, and the answer given.
    bool hadRecord = false;
    HostColor given{};
    bool chosen = false;
};

// The answers of the next picker calls, in order, replacing any left: a colour is written to the caller's record
// (any kind, spot and pattern included) and answered 1; std::nullopt cancels (0, the record untouched).
void scriptColorPicks(Host& host, std::vector<std::optional<HostColor>> answers);
// Answers not used yet.
size_t colorPicksLeft(const Host& host);
// Runs inside every picker call, after the picker's window took the activation and before the answer is written;
// it is given that window. An empty function removes it.
void setColorPickerHook(Host& host, std::function<void(HostWindowRef picker)> hook);
const std::vector<ColorPickerEvent>& colorPickerLog(const Host& host);
void clearColorPickerLog(Host& host);
// The modal parent named and not yet released (null when none).
HostWindowRef currentModalParent(const Host& host);

} // namespace hostsim
