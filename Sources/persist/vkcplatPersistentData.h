// A typed value over one JSON node. The value owns one reference to its node; deleting it does not take the node
// out of any container, and several values may wrap the same node.
#pragma once

#include "vkcjsonNode.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <string>

namespace vkc::plat {

class PersistentData;

// Values whose nodes a new container takes in list order; the values stay the caller's.
using PersistentItems = vkc::utils::Vector<PersistentData*>;

class PersistentData {
public:
    // Data type codes. The preference handles have a code set of their own; the two must not be mixed.
    enum : int32_t {
        ArrayType = 10,
        ArtboardPointType = 20,
        ArtboardRectType = 30,
        ArtColorType = 40,
        BoolType = 50,
        ColorType = 60,
        DictionaryType = 70,
        FontType = 80,
        MatrixType = 90,
        NumberType = 100,
        PointType = 130,
        RectType = 140,
        SizeType = 150,
        StringType = 160,
        VersionedDataType = 1000,
    };

    // Takes over a reference the caller holds; the node's kind is not checked.
    PersistentData(json::Node* node, int32_t dataType);
    PersistentData(const PersistentData&) = delete;
    PersistentData& operator=(const PersistentData&) = delete;
    virtual ~PersistentData();

    virtual int32_t dataType() const;
    virtual std::string key() const;
    // False, with nothing changed, when the value's object already holds another member under the key.
    virtual bool setKey(const std::string& key);
    // New reference, or null.
    virtual json::Node* node() const;

    // Internal: the node without a new reference.
    json::Node* __nodePtr() const { return node_; }

    // Internal: wraps a node by its kind, taking over the reference; null, unknown kinds and a null pointer give
    // null (the reference is released). Objects come back as plain dictionaries.
    static PersistentData* __wrap(json::Node* adopted);

private:
    json::Node* node_;
    int32_t dataType_;
};

} // namespace vkc::plat
