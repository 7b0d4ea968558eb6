/*
 * Builds the inspector's getters from the header's table, each of which asks one suite entry for
 * an array object and returns it in its wrapper.
 */
#include "vkcATEParaInspector.h"

#include "vkcATEArrays.h"
#include "vkcATE__Calls.h"

#include <cstddef>

VKC_ATE_DEFINE_MADE_KIND(ParaInspector, sATEParaInspector)

namespace ATE {

namespace {
const HostATEParaInspectorSuite& suite() {
    return detail::suiteOf(vkc::aip::sATEParaInspector);
}
} // namespace

// The getter and its layout check come from the same row, so a wrong slot number stops the build.
#define VKC_ATE_DEFINE_INSPECTOR_GETTER(Name, ArrayClass, slot)                                                        \
    ArrayClass IParaInspector::get##Name() const {                                                                     \
        return detail::objectResult<ArrayClass>([&](auto out) { return suite().get##Name(ref_, out); });               \
    }                                                                                                                  \
    static_assert(offsetof(HostATEParaInspectorSuite, get##Name) == slot * sizeof(void (*)()));
VKC_ATE_PARA_INSPECTOR_ARRAYS(VKC_ATE_DEFINE_INSPECTOR_GETTER)
#undef VKC_ATE_DEFINE_INSPECTOR_GETTER

} // namespace ATE

// Not in the table, hence checked separately.
static_assert(offsetof(HostATEParaInspectorSuite, create) == 3 * sizeof(void (*)()));
