/*
 * Makes, reads and disposes of a host path through the file path suite. Both readers let the host
 * write its new string straight into the ref_ of the caller's UnicodeString.
 */
#include "vkcaiFilePath.h"

#include "vkcaiError.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipSuites.h"

namespace ai {

namespace {

// Tests the pointer but acquires nothing: the suite must have been acquired earlier, as
// BasePlugin::filePath does.
const HostAIFilePathSuite& paths() {
    if (!vkc::aip::sAIFilePath)
        throw Error(Error::kSuiteUnavailable);
    return *vkc::aip::sAIFilePath;
}

// The host makes the text a host string that only the Unicode string suite disposes of: without it, none is made.
void needStrings() {
    if (!vkc::aip::acquireSuite(vkc::aip::sAIUnicodeString))
        throw Error(Error::kSuiteUnavailable);
}

} // namespace

FilePath::FilePath(const HostPlatformFileSpec& specification) {
    paths().setFromSpecification(&specification, &ref_);
}

FilePath::FilePath(const UnicodeString& text, bool flag) {
    const HostErr err = paths().setFromText(text.ref(), flag ? 1 : 0, &ref_);
    if (err != kHostNoErr) {
        // No destructor runs for an object whose constructor throws, so whatever the host left in
        // ref_ is disposed of here.
        paths().dispose(ref_);
        ref_ = nullptr;
        throw Error(err);
    }
}

FilePath::~FilePath() {
    if (vkc::aip::sAIFilePath)
        vkc::aip::sAIFilePath->dispose(ref_);
}

void FilePath::fullPath(bool flag, UnicodeString& out) const {
    // This gives back out's old string, so ref_ is null when the host writes to it.
    out = UnicodeString();
    needStrings();
    throwIfError(paths().getFullPath(ref_, flag ? 1 : 0, &out.ref_));
}

void FilePath::path(bool flag, UnicodeString& out) const {
    out = UnicodeString();
    needStrings();
    throwIfError(paths().getPath(ref_, flag ? 1 : 0, &out.ref_));
}

} // namespace ai
