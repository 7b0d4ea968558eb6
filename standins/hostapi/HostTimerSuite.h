// "AI Timer Suite" 4: host timers, periods in ticks of 1/60 s, and the record of "AI Timer" messages.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostTimerOpaque* HostTimerHandle;

// "AI Timer"/"AI Go".
struct HostTimerMessage {
    HostMessageData header;
    HostTimerHandle timer;
};

struct HostAITimerSuite {
    // A new timer is active and first due one period from now. Timers are never removed.
    HostErr (*addTimer)(HostPluginRef plugin, const char* name, int32_t period, HostTimerHandle* timer);
    HostErr (*getTimerName)(HostTimerHandle timer, const char** name);
    HostErr (*isTimerActive)(HostTimerHandle timer, HostBool* active);
    // Activating re-arms the timer one period from now.
    HostErr (*setTimerActive)(HostTimerHandle timer, HostBool active);
    HostErr (*getTimerPeriod)(HostTimerHandle timer, int32_t* period);
    // Re-arms the timer one period from now.
    HostErr (*setTimerPeriod)(HostTimerHandle timer, int32_t period);
};
HOST_SUITE_ENTRY(HostAITimerSuite, addTimer, 0);
HOST_SUITE_ENTRY(HostAITimerSuite, getTimerName, 1);
HOST_SUITE_ENTRY(HostAITimerSuite, isTimerActive, 2);
HOST_SUITE_ENTRY(HostAITimerSuite, setTimerActive, 3);
HOST_SUITE_ENTRY(HostAITimerSuite, getTimerPeriod, 4);
HOST_SUITE_ENTRY(HostAITimerSuite, setTimerPeriod, 5);
}
