/*
 * Keeps a file format as a plain value: each FileFormat owns its data record, and copying
 * duplicates the contents, so changing one leaves its copies alone. A format is known by its host
 * handle or, without one, by its name, options and added data. Emptiness and equality look at the
 * handle first.
 */
#include "vkccoreFileFormat.h"

#include "vkcaipSuites.h"
#include "vkccore__IntFileFormatData.h"

namespace vkc::core {

FileFormat::AddData::~AddData() = default;

__IntFileFormatData::~__IntFileFormatData() = default;

void __IntFileFormatData::assign(const __IntFileFormatData& other) {
    if (&other == this)
        return;
    handle = other.handle;
    name = other.name;
    option1 = other.option1;
    option2 = other.option2;
    // The added data is duplicated because each record owns its own; a source without any clears
    // what was here.
    addData = other.addData ? std::make_unique<FileFormat::AddData>(*other.addData) : nullptr;
}

FileFormat::FileFormat() : data_(new __IntFileFormatData()) {}

FileFormat::FileFormat(HostFileFormatHandle handle) : data_(new __IntFileFormatData()) {
    aip::acquireSuite(aip::sAIFileFormat);
    data_->handle = handle;
}

FileFormat::FileFormat(const FileFormat& other) : data_(new __IntFileFormatData()) {
    if (other.data_)
        data_->assign(*other.data_);
}

FileFormat::~FileFormat() {
    delete data_;
    data_ = nullptr;
}

FileFormat& FileFormat::operator=(const FileFormat& other) {
    if (&other == this)
        return *this;
    if (!data_)
        data_ = new __IntFileFormatData();
    // A source without a record resets this one to defaults, so no old values survive the
    // assignment.
    if (other.data_)
        data_->assign(*other.data_);
    else
        data_->assign(__IntFileFormatData());
    return *this;
}

bool FileFormat::isEmpty() const {
    if (!data_)
        return true;
    if (data_->handle)
        return false;
    // Without a handle, a name, added data and a non-zero `option1` are all required: a name alone
    // still counts as empty.
    return data_->name.empty() || !data_->addData || data_->option1 == 0;
}

HostFileFormatHandle FileFormat::handle() const {
    return data_ ? data_->handle : nullptr;
}

bool FileFormat::operator==(const FileFormat& other) const {
    if (!data_ || !other.data_)
        return !data_ && !other.data_;
    // One handle is enough to make handles decide, so a format with a handle never equals one
    // without, even under the same name.
    if (data_->handle || other.data_->handle)
        return data_->handle == other.data_->handle;
    return data_->name == other.data_->name;
}

bool FileFormat::operator!=(const FileFormat& other) const {
    return !(*this == other);
}

__IntFileFormatData* __fileFormatData(const FileFormat& format) {
    return format.data_;
}

} // namespace vkc::core
