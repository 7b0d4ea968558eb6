// An object carrying a version number ("__vn") and a version string ("__vs") beside its other members.
#pragma once

#include "vkcplatPersistentData.h"

namespace vkc::plat {

class PersistentVersionedData : public PersistentData {
public:
    // Adds "__vn" 0 and "__vs" "" when missing; members already there are kept whatever their kind.
    PersistentVersionedData(json::Node* node, int32_t dataType);

    // The low 32 bits of "__vn"; 0 without it.
    virtual int32_t versionNumber() const;
    virtual bool setVersionNumber(int32_t number);
    virtual std::string versionString() const;
    virtual bool setVersionString(const std::string& text);

protected:
    // Inserts the made node under its key unless the key is taken (or the node is no object); always releases it.
    static void __ensureMember(json::Node* object, json::Node* made);
};

} // namespace vkc::plat
