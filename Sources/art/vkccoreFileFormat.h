// The public value naming one of the host's file formats. Beside the host handle it carries a name, two option
// words and the data for adding a format, which are only kept, copied and compared. Copies are deep: nothing is
// shared between two values.
#pragma once

#include "HostArtboardSuites.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vkc::core {

class __IntFileFormatData;

class FileFormat {
public:
    class AddData {
    public:
        AddData() = default;
        AddData(const AddData& other) = default;
        AddData& operator=(const AddData& other) = default;
        virtual ~AddData();

        int32_t word1 = 0;
        std::string text;
        int32_t word2 = 0;
        std::vector<std::string> texts;
    };

    // Empty: no handle.
    FileFormat();
    // Acquires the file format suite when it is not held yet.
    explicit FileFormat(HostFileFormatHandle handle);
    FileFormat(const FileFormat& other);
    virtual ~FileFormat();

    // Copies handle, name, option words and a deep copy of the add data; nothing on self-assignment.
    virtual FileFormat& operator=(const FileFormat& other);
    // A value without a handle still counts as a format when it has a name, add data and a first option word.
    virtual bool isEmpty() const;
    virtual HostFileFormatHandle handle() const;
    // By handle when either has one, else by name.
    virtual bool operator==(const FileFormat& other) const;
    virtual bool operator!=(const FileFormat& other) const;

private:
    friend __IntFileFormatData* __fileFormatData(const FileFormat& format);

    __IntFileFormatData* data_ = nullptr; // owned
};

// The private record behind a value, for the framework's own code; never null for a live value.
__IntFileFormatData* __fileFormatData(const FileFormat& format);

} // namespace vkc::core
