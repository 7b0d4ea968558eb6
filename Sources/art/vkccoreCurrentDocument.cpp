#include "vkccoreCurrentDocument.h"

#include "vkcaipSuites.h"

namespace vkc::core {

class __IntCurrDocData {
public:
    virtual ~__IntCurrDocData() = default;
};

CurrentDocument::CurrentDocument() : data_(new __IntCurrDocData()) {
    using namespace vkc::aip;
    acquireSuite(sAIATETextUtil, "AI ATE Text Util Suite", 3);
    acquireSuite(sAIContext, "AI Context Suite", 6);
    acquireSuite(sAIIsolationMode, "AI Isolation Mode", 3);
    acquireSuite(sAIPathStyle, "AI Path Style Suite", 12);
    acquireSuite(sAIPattern, "AI Pattern Suite", 9);
    acquireSuite(sAISymbol, "AI Symbol Suite", 6);
}

CurrentDocument::~CurrentDocument() {
    delete data_;
}

} // namespace vkc::core
