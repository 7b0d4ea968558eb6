/*
 * Answers questions about the host's current document by fetching its record at the start of each
 * call, so a change of document is seen by the next call. Without a record the answers are 0,
 * null, false or an empty list. Layers and art from the host side come back wrapped in public
 * handles.
 */
#include "vkccoreCurrentDocument.h"

#include "vkcaipArt.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkcaipSuites.h"
#include "vkccoreArt.h"
#include "vkccoreLayer.h"
#include "vkccoreMatchArtSpec.h"

namespace vkc::core {

class __IntCurrDocData {
public:
    virtual ~__IntCurrDocData() = default;
};

CurrentDocument::CurrentDocument() : data_(new __IntCurrDocData()) {
    using namespace vkc::aip;
    acquireSuite(sAIATETextUtil);
    acquireSuite(sAIContext);
    acquireSuite(sAIIsolationMode);
    acquireSuite(sAIPathStyle);
    acquireSuite(sAIPattern);
    acquireSuite(sAISymbol);
}

CurrentDocument::~CurrentDocument() {
    delete data_;
}

int32_t CurrentDocument::layerCount() const {
    aip::CurrentDocument* document = aip::currentDocumentRecord();
    return document ? document->layerCount() : 0;
}

std::unique_ptr<Layer> CurrentDocument::layerAt(int32_t index) const {
    aip::CurrentDocument* document = aip::currentDocumentRecord();
    // The cast turns a negative index into a very large one: -1 reaches the record as 4294967295.
    return document ? wrapLayer(document->layerAt(static_cast<uint32_t>(index))) : nullptr;
}

bool CurrentDocument::hasSelectedArt() const {
    aip::CurrentDocument* document = aip::currentDocumentRecord();
    if (!document)
        return false;
    const int32_t count = document->layerCount();
    for (int32_t index = 0; index < count; ++index) {
        // The loop owns each host-side layer it asks for, so one is freed before the next is
        // fetched and also on the early return.
        std::unique_ptr<aip::Layer> layer(document->layerAt(static_cast<uint32_t>(index)));
        if (layer && layer->hasSelectedArt())
            return true;
    }
    return false;
}

std::vector<std::unique_ptr<Art>> CurrentDocument::matchingArt(const std::vector<MatchArtSpec>& specs) const {
    std::vector<std::unique_ptr<Art>> found;
    if (specs.empty())
        return found;
    aip::CurrentDocument* document = aip::currentDocumentRecord();
    if (!document)
        return found;
    const std::vector<HostMatchingSpec> records = __matchingRecords(specs);
    // A non-empty list of specs can still give no records, and then the host is not searched.
    if (records.empty())
        return found;
    // The search gets a bare pointer into `records`, which must therefore stay alive and unchanged
    // until the call returns.
    return wrapArts(document->matchingArt(records.data(), static_cast<uint16_t>(records.size())));
}

} // namespace vkc::core
