#include "vkcaipCurrentDocument.h"

#include "vkcaipSuites.h"

namespace vkc::aip {

CurrentDocument::CurrentDocument() {
    acquireSuite(sAIArtStyle, "AI Art Style Suite", 6);
    acquireSuite(sAIDocumentView, "AI Document View Suite", 11);
    acquireSuite(sAIGradient, "AI Gradient Suite", 8);
    acquireSuite(sAIIsolationMode, "AI Isolation Mode", 3);
    acquireSuite(sAILayer, "AI Layer Suite", 12);
    acquireSuite(sAIMatchingArt, "AI Matching Art Suite", 6);
    acquireSuite(sAIMdMemory, "AI MdMemory Suite", 2);
    acquireSuite(sAIPathStyle, "AI Path Style Suite", 12);
    acquireSuite(sAIPattern, "AI Pattern Suite", 9);
    acquireSuite(sAISymbol, "AI Symbol Suite", 6);
    acquireSuite(sAIRuntime, "AI Runtime Suite", 11);
    acquireDocumentSuite();
    acquireSuite(sAIUnicodeString, "AI Unicode String Suite", 7);
    acquireSuite(sAIFilePath, "AI File Path Suite", 3);
    acquireSuite(sAIArtboard, "AI Artboard Suite", 2);

    HostDocumentRef document = nullptr;
    if (sAIDocument && sAIDocument->getDocument(&document) == kHostNoErr)
        document_ = document;
}

CurrentDocument::~CurrentDocument() = default;

} // namespace vkc::aip
