// What hostsim prints as a session goes: the plug-in's debugger output, its alerts, answered dialogs and opened
// addresses, and the lines of the messages it plays.
#pragma once

#include <string>
#include <vector>

#include "Host.h"

namespace hostsim::cli {

// Line feeds as \n and carriage returns as \r, so one thing printed stays one line.
std::string escapedLineBreaks(const std::string& text);

// Texts as a failure lists them: "A", "B", each quoted on one line.
std::string quotedList(const std::vector<std::string>& texts);
// What a name that found nothing could have named, for its step's failure: there are "A", "B", or there are none.
std::string thereAre(const std::vector<std::string>& names);

// What the plug-in wrote to the debugger output since the last call, then the alerts it showed, each as
// "alert: MESSAGE [LABEL, LABEL] -> LABEL", the dialogs answered since, each as "dialog: TITLE [LABEL | LABEL] ->
// ACTION, ACTION", and the addresses opened, each as "url: ADDRESS". Then, on stderr, each message whose callback
// the plug-in answered with an error: "hostsim: the menu command "NAME" failed on "AI Menu"/"AI Go": ERROR".
void printDebugOutput();

// True once a scripted action could not act, or a window ended before its script.
bool answerFailed();

// True once a plug-in answered a message to one of its menu items, notifiers, timers, tools or annotators with an
// error.
bool callbackFailed();

// A host error as a number, with its four characters when they are printable.
std::string errorText(HostErr err);

// Sends "SP Interface"/SELECTOR and prints how it went; false when the plug-in answered an error.
bool sendInterface(Host& host, HostPluginRef plugin, const char* selector);

// Broadcasts the notification and prints to how many subscriptions it went.
void notify(Host& host, const char* type);

} // namespace hostsim::cli
