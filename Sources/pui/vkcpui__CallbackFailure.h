// A failure in a plug-in's callback, caught where the plug-in's code was called from the host or from a window, named
// on the debugger output. The plug-in and the host go on: what failed was that one action.
#pragma once

#include <string>

namespace vkc::pui {

// Called from a handler: "TYPE: TEXT" of the exception being handled, TYPE as the source names it.
std::string __describeCurrentException();

// Called from a handler: writes "Plug-in callback failed WHERE: TYPE: TEXT" on the debugger output.
void __tellCallbackFailure(const std::string& where);

// The WHERE of a callback a window ran: a control's event, a dialog's or alert's button, a panel's notice.
inline constexpr char kInWindowCallback[] = "in a window's callback";
// The WHERE of the framework's own handling of a window message (a key typed into a text control).
inline constexpr char kInWindowMessage[] = "in a window's message handling";

// Runs a callback a window's event calls for. A window runs it from its message loop, where nothing above could
// catch: a failure ends the action here, told, and the window takes its next event.
template <class Callback> void __executeInWindow(Callback& callback) {
    try {
        callback.execute();
    } catch (...) {
        __tellCallbackFailure(kInWindowCallback);
    }
}

} // namespace vkc::pui
