/*
 * Builds a message that stays invalid, with a default format and a null record, unless the code
 * and the record pass every check.
 */
#include "vkccoreFileFormatMessage.h"

#include "HostMessageRecords.h"
#include "vkcaipSuites.h"
#include "vkccore__MessageCodes.h"

namespace vkc::core {

FileFormatMessage::FileFormatMessage(MessageType type, const void* record) : Message(new __IntFileFormatMsgData(type)) {
    aip::acquireSuite(aip::sAIArtboardRange);
    const auto* host = static_cast<const HostFileFormatMessage*>(record);
    if (!host || !__isCodeIn(type, 80, 110) || !host->fileFormat)
        return;
    // The cast holds because the constructor hands the base a __IntFileFormatMsgData; fields()
    // relies on the same.
    auto& data = static_cast<__IntFileFormatMsgData&>(*this->data());
    data.valid = true;
    data.fileFormat = FileFormat(host->fileFormat);
    data.record = record;
}

const __IntFileFormatMsgData& FileFormatMessage::fields() const {
    return static_cast<const __IntFileFormatMsgData&>(*data());
}

const FileFormat& FileFormatMessage::fileFormat() const {
    return fields().fileFormat;
}

const void* FileFormatMessage::record() const {
    return fields().record;
}

} // namespace vkc::core
