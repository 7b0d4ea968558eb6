#include "vkcaipSuiteTable.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

namespace {

#define VKC_AIP_SUITE_TABLE_ENTRY(ident, name, version) {name, version, suiteSlot(s##ident)},
const SuiteTableEntry kSuites[] = {
    HOST_SUITE_LIST(VKC_AIP_SUITE_TABLE_ENTRY)
    // The document suite's second version shares the one variable.
    {"AI Document Suite", kHostDocumentSuiteVersion19, suiteSlot(sAIDocument)},
};
#undef VKC_AIP_SUITE_TABLE_ENTRY

} // namespace

std::span<const SuiteTableEntry> suiteTable() {
    return kSuites;
}

} // namespace vkc::aip
