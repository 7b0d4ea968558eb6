// A file-format message: the format concerned and the host's record, which lives only while the message is handled.
#pragma once

#include "vkccoreFileFormat.h"
#include "vkccoreMessage.h"

namespace vkc::core {

class __IntFileFormatMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    FileFormat fileFormat;
    const void* record = nullptr;
};

class FileFormatMessage : public Message {
public:
    // Valid for 80 to 110 with a record that names a format.
    FileFormatMessage(MessageType type, const void* record);

    const FileFormat& fileFormat() const;
    // The host's record; null for an invalid message.
    const void* record() const;

private:
    const __IntFileFormatMsgData& fields() const;
};

} // namespace vkc::core
