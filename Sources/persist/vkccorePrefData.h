// The public preference handle: a thin object over a shared record. Handles that share a record count it; the
// last one to go deletes it.
#pragma once

namespace vkc::plat {
class PersistentData;
}

namespace vkc::core {

class __IntPrefData;

class PrefData {
public:
    virtual ~PrefData();
    // Shares the other handle's record (nothing when it is this handle or either has no record).
    virtual PrefData& operator=(const PrefData& other);
    // A new handle of the same class sharing this record, owned by the caller.
    virtual PrefData* clone() const = 0;

    // Internal: the shared record, or null.
    __IntPrefData* __data() const { return data_; }

protected:
    // An empty handle: a new record with no node and no value.
    PrefData();
    PrefData(const PrefData& other);
    // Shares `record` (counted here); null makes a handle without a record.
    explicit PrefData(__IntPrefData* record);

private:
    void releaseRecord();

    __IntPrefData* data_ = nullptr;
};

// The persistent value behind a handle; null for an empty handle.
plat::PersistentData* handleImpl(const PrefData& pref);

} // namespace vkc::core
