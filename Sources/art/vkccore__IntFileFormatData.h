// The private record of a file-format value: owned by exactly one value, copied member by member.
#pragma once

#include "vkccoreFileFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::core {

class __IntFileFormatData {
public:
    __IntFileFormatData() = default;
    __IntFileFormatData(const __IntFileFormatData&) = delete;
    __IntFileFormatData& operator=(const __IntFileFormatData&) = delete;
    virtual ~__IntFileFormatData();

    // The other's values into this record; the add data becomes a copy of the other's, or none.
    void assign(const __IntFileFormatData& other);

    HostFileFormatHandle handle = nullptr;
    std::string name;
    std::unique_ptr<FileFormat::AddData> addData;
    int32_t option1 = 0;
    int32_t option2 = 0;
};

} // namespace vkc::core
