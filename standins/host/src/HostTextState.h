// What the host's text engine keeps: the frames and ranges it handed out, each over a text frame's art, with the
// references callers hold. An object dies when its last reference goes; a later call on it is a dead call, a later
// release an over-release.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Host.h"

namespace hostsim {

struct __HostDocumentModelState;

struct __HostTextFrame {
    uint64_t art = 0;
    int32_t references = 0;
};

struct __HostTextRange {
    uint64_t art = 0;
    int32_t start = 0; // UTF-16 units
    int32_t end = 0;
    int32_t references = 0;
};

struct __HostTextEngineState {
    std::map<uint64_t, __HostTextFrame> frames;
    std::map<uint64_t, __HostTextRange> ranges;
    std::vector<HostCall> overReleases;
};

// "AI Text Frame Suite" entry 14 and the two text-engine suites, and expansion of text into glyph outlines.
void installTextSuites(Host& host);
// A new group of the glyph outlines of the text frame `art`, outside the tree (layout: HostText.h).
uint64_t __textOutlines(__HostDocumentModelState& model, uint64_t art);

} // namespace hostsim
