// A loaded plug-in with its globals records, for the public handle tests; the handles' registries are read back.
#pragma once

#include "HandleDoubles.h"
#include "PluginFixture.h"

#include "vkccoreWidget.h"
#include "vkccore__IntWidgetContainer.h"
#include "vkccore__PluginGlobals.h"

namespace vkctest {

class HandlesFixture : public PluginFixture {
protected:
    vkc::core::__IntWidgetContainer* registered(int32_t id) const {
        vkc::core::__IntWidgetContainer* found = nullptr;
        return coreGlobals()->widgetRegistry.get(id, found) ? found : nullptr;
    }
    static PlainWidget* platformOf(const vkc::core::Widget& handle) {
        return dynamic_cast<PlainWidget*>(vkc::core::widgetImpl(handle));
    }
    static int32_t idOf(const vkc::core::Widget& handle) {
        auto* widget = vkc::core::widgetImpl(handle);
        return widget ? widget->controlID() : -1;
    }
    static int32_t countOf(const vkc::core::Widget& handle) {
        auto* container = vkc::core::__widgetContainer(handle);
        return container ? container->refCount : -1;
    }
};

} // namespace vkctest
