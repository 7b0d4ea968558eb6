// The shared record behind public tool handles, registered in the core globals record under the host tool. It is
// the one owner of the tool implementation; the host layer's tool table only indexes it.
#pragma once

#include "HostToolSuite.h"

#include <cstdint>

namespace vkc::aip {
class BaseTool;
}

namespace vkc::core {

class Tool;

class __IntToolData {
public:
    __IntToolData() = default;
    __IntToolData(const __IntToolData&) = delete;
    __IntToolData& operator=(const __IntToolData&) = delete;
    virtual ~__IntToolData();

    int32_t refCount = 1;
    HostToolHandle key = nullptr;
    aip::BaseTool* impl = nullptr; // owned
};

// Registers a new implementation that has a host handle, with count 1, in the core registry and the host layer's
// tool table, and answers its handle. Otherwise (no handle, no globals, a handle already registered) the
// implementation is deleted and the handle is empty.
Tool __registerTool(aip::BaseTool* impl);

// What the core layer's shutdown does to tools before the lower layers go: every registered tool is destroyed as
// Tool::destroy does, so the host layer finds its tool table empty and no current tool left.
void __destroyRegisteredTools();

} // namespace vkc::core
