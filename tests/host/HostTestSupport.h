// Helpers shared by the host's tests: the paths of the test plug-ins and typed access to suite tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Host.h"
#include "HostTextSuites.h"
#include "TestPluginProtocol.h"

namespace hosttest {

// Acquires a suite through the host's basic suite for the calling plug-in; null when the host refuses.
template <class Table> const Table* acquire(hostsim::Host& host, const char* name, int32_t version) {
    const void* table = nullptr;
    if (host.basicSuite()->acquireSuite(name, version, &table) != kHostNoErr)
        return nullptr;
    return static_cast<const Table*>(table);
}

inline std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// A range over [start, end) of the story that text-frame art shows, made as a plug-in makes one; the caller releases
// it.
inline ATE::_TextRange* textRangeOfArt(const HostAITextFrameSuite* frameArt, const HostATETextFrameSuite* frames,
                                       const HostATETextRangeSuite* ranges, HostArtHandle art, int32_t start,
                                       int32_t end) {
    ATE::_TextFrame* f = nullptr;
    EXPECT_EQ(frameArt->getTextFrameOfArt(art, &f), kHostNoErr);
    ATE::_TextRange* r = nullptr;
    EXPECT_EQ(frames->getTextRange(f, 1, &r), kHostNoErr);
    frames->release(f);
    EXPECT_EQ(ranges->setRange(r, start, end), kHostNoErr);
    return r;
}

} // namespace hosttest
