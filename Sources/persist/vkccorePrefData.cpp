#include "vkccorePrefData.h"

#include "vkccore__IntPrefData.h"
#include "vkccore__PluginGlobals.h"

namespace vkc::core {

PrefData::PrefData() : PrefData(new __IntPrefData) {}

PrefData::PrefData(const PrefData& other) : PrefData(other.data_) {}

PrefData::PrefData(__IntPrefData* record) : data_(record) {
    if (data_)
        ++data_->refCount;
}

PrefData::~PrefData() {
    releaseRecord();
}

PrefData& PrefData::operator=(const PrefData& other) {
    if (&other == this || !data_ || !other.data_ || data_ == other.data_)
        return *this;
    releaseRecord();
    data_ = other.data_;
    ++data_->refCount;
    return *this;
}

// Counted down even without a plug-in object, so that handles made before start-up or after shutdown do not leak
// their records; the registry entry goes only while there is a registry.
void PrefData::releaseRecord() {
    if (!data_)
        return;
    if (--data_->refCount <= 0) {
        if (__PluginGlobals* globals = __pluginGlobals()) {
            __IntPrefData* registered = nullptr;
            if (data_->node && globals->prefRegistry.get(data_->node, registered) && registered == data_)
                globals->prefRegistry.remove(data_->node);
        }
        delete data_;
    }
    data_ = nullptr;
}

plat::PersistentData* handleImpl(const PrefData& pref) {
    return pref.__data() ? pref.__data()->value : nullptr;
}

} // namespace vkc::core
