// What the host keeps of its colour picker (HostColorPicker.h): the script, the log, the hook and the modal parent.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "HostColorPicker.h"

namespace hostsim {

class Host;

struct __HostColorPickerState {
    std::deque<std::optional<HostColor>> script;
    std::vector<ColorPickerEvent> log;
    std::function<void(HostWindowRef)> hook;
    HostWindowRef modalParent = nullptr;
};

void installColorPickerSuites(Host& host);

} // namespace hostsim
