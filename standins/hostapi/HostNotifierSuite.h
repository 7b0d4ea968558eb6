// "AI Notifier Suite" 3: subscriptions to the host's named notifications, and the record of "AI Notifier" messages.
#pragma once

#include "HostTypes.h"

extern "C" {

typedef struct HostNotifierOpaque* HostNotifierHandle;

// "AI Notifier"/"AI Notify": the subscription called, the type as the subscription stored it, the host's data.
struct HostNotifierMessage {
    HostMessageData header;
    HostNotifierHandle notifier;
    const char* type;
    void* notifyData;
};

struct HostAINotifierSuite {
    // New subscriptions are active; names and types may repeat.
    HostErr (*addNotifier)(HostPluginRef plugin, const char* name, const char* type, HostNotifierHandle* notifier);
    HostErr (*getNotifierName)(HostNotifierHandle notifier, const char** name);
    HostErr (*getNotifierType)(HostNotifierHandle notifier, const char** type);
    HostErr (*isNotifierActive)(HostNotifierHandle notifier, HostBool* active);
    HostErr (*setNotifierActive)(HostNotifierHandle notifier, HostBool active);
};
HOST_SUITE_ENTRY(HostAINotifierSuite, addNotifier, 0);
HOST_SUITE_ENTRY(HostAINotifierSuite, getNotifierName, 1);
HOST_SUITE_ENTRY(HostAINotifierSuite, getNotifierType, 2);
HOST_SUITE_ENTRY(HostAINotifierSuite, isNotifierActive, 3);
HOST_SUITE_ENTRY(HostAINotifierSuite, setNotifierActive, 4);
}
