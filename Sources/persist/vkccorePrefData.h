// The public preference handle: a thin object over a shared record that holds the value's JSON node and the
// persistent value reading it. Handles that share a record count it; the last one to go deletes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::json {
class Node;
}
namespace vkc::plat {
class PersistentData;
}

namespace vkc::core {

class __IntPrefData;

class PrefData {
public:
    // The handle's kind. Not the persistent values' data types: the two code sets must not be mixed.
    enum : int32_t {
        NoType = 0,
        ArrayType = 10,
        ArtboardPointType = 20,
        ArtboardRectType = 30,
        ArtColorType = 40,
        BoolType = 50,
        ColorType = 60,
        DashStyleType = 70,
        DashStyleMapType = 80,
        DictionaryType = 90,
        FillStyleType = 100,
        FillStyleMapType = 110,
        FontType = 120,
        NumberType = 130,
        PathStyleType = 150,
        PathStyleMapType = 160,
        PointType = 170,
        RectType = 180,
        SizeType = 190,
        StringType = 200,
        StrokeStyleType = 210,
        StrokeStyleMapType = 220,
        TransformMatrixType = 230,
    };

    virtual ~PrefData();
    // Shares the other handle's record. Nothing happens for the handle itself, without a plug-in object or its
    // registry, or when either handle has no record.
    virtual PrefData& operator=(const PrefData& other);
    // A new handle of the same class sharing this record, owned by the caller.
    virtual PrefData* clone() const = 0;
    virtual bool isEmpty() const;
    // Equal when neither holds a value, or both hold values over the same node.
    virtual bool operator==(const PrefData& other) const;
    virtual bool operator!=(const PrefData& other) const;
    virtual int32_t type() const;
    // The key of the value's node; empty for an empty handle.
    virtual std::string key() const;
    // False, with nothing changed, for an empty handle or when the object holding the value has another member
    // under the key.
    virtual bool setKey(const std::string& key);
    // The value as compact JSON text; empty for an empty handle.
    virtual std::string toJSON() const;

    // A new handle of the class the text's value calls for, or none (no tree, JSON null, an unknown kind).
    static std::unique_ptr<PrefData> fromJSON(const std::string& text);

    // Internal: the shared record, or null.
    __IntPrefData* __data() const { return data_; }

protected:
    // An empty handle: a new record with no node and no value.
    PrefData();
    PrefData(const PrefData& other);
    // Shares `record` (counted here); null makes a handle without a record.
    explicit PrefData(__IntPrefData* record);

    // Internal, for the style handles that read nested objects: shares the record registered for the value's node,
    // or gives this handle's empty record the node and the value. The value is taken over; without a node or a
    // registry the handle stays empty.
    void __takeOver(std::unique_ptr<plat::PersistentData> value);

private:
    void adoptRecord(__IntPrefData* record);
    void releaseRecord();

    __IntPrefData* data_ = nullptr;
};

// The persistent value behind a handle; null for an empty handle.
plat::PersistentData* handleImpl(const PrefData& pref);

// The held value as T, or null when the handle is empty or holds another kind.
template <class T> T* __heldAs(const PrefData& pref) {
    return dynamic_cast<T*>(handleImpl(pref));
}

// Internal: gives a handle whose record holds nothing the node reference and the value, and registers the record
// under the node while there is a registry. A handle that cannot take them (no record, or a record already holding
// a value) frees both. False then.
bool __fillPrefRecord(PrefData& handle, json::Node* adoptedNode, plat::PersistentData* value);

} // namespace vkc::core
