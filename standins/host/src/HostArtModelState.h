// What the host keeps of the art in its documents: art nodes, styles, symbols and the blocks the matching entry hands
// out. Keyed by handle number like the rest of the document model; a number missing from its map is dead.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HostJournaled.h"
#include "HostPathData.h"
#include "HostPatterns.h"
#include "HostSuites.h"

// Bit for bit, for the undo's question whether a command changed anything: a value that moved at all is a change, and
// NaN stays equal to itself (HostUndoSteps.cpp).
bool operator==(const HostPathSegment& a, const HostPathSegment& b);
bool operator==(const HostRealRect& a, const HostRealRect& b);
bool operator==(const HostRealMatrix& a, const HostRealMatrix& b);
bool operator==(const HostRGBColor& a, const HostRGBColor& b);

namespace hostsim {

using __HostAttributes = std::vector<std::pair<std::string, std::string>>;

constexpr HostRealMatrix kHostIdentityMatrix{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// A path as its file said it, so that a path nothing has changed is written back as it came.
struct __HostPathAsRead {
    std::string element;           // path, rect, circle, ellipse, line, polyline or polygon
    __HostAttributes geometry;     // the attributes that drew it, as they came
    std::string inner;             // what the element held besides the host's dictionary entries, as kept XML
    std::vector<Subpath> subpaths; // what they drew, in the host
    SvgMatrix toHost;              // from the element's user space into the host, as it was then
};

struct __HostArtTag {
    std::string name;
    std::string type;
    std::string value;
    bool operator==(const __HostArtTag&) const = default;
};

struct __HostArt {
    uint64_t document = 0;
    int16_t type = 0;
    int32_t word = 0;
    // 0 for a top-level layer's group art and for art outside the tree (a symbol's definition, a plug-in group's
    // result), which `owner` then names.
    uint64_t parent = 0;
    uint64_t owner = 0;
    std::vector<uint64_t> children; // the first frontmost
    uint64_t style = 0;
    bool centerPointVisible = false;
    bool styled = false;
    __HostAttributes attributes; // what SVG said of the art that the model does not hold itself, in order

    std::vector<HostPathSegment> segments; // paths
    bool closed = false;
    bool clipped = false; // groups
    uint64_t layer = 0;   // a layer's group art: that layer
    HostRealRect rect{};  // placed, raster and text-frame art
    std::u16string text;  // text frames, UTF-16
    uint64_t result = 0;  // plug-in groups
    uint64_t symbol = 0;  // symbol instances
    HostRealMatrix matrix = kHostIdentityMatrix;
    std::string xml; // foreign art, verbatim
    // A copy's own id, given when a plug-in made it (its attributes or XML still say its source's): the session
    // selects it by this id and the writer writes it.
    std::string givenId;
    // What the art's SVG element was (paths and compound paths), and the comments and processing instructions that
    // stood just before it and, in a container, after its last child: all written back as they came.
    std::shared_ptr<const __HostPathAsRead> asRead;
    std::string xmlBefore;
    std::string xmlAtEnd;

    bool guide = false;       // paths
    bool linkChanged = false; // read and cleared by the link update entry
    int32_t blendMode = 0;
    float opacity = 1.0f;
    int32_t knockout = kHostKnockoutOff;
    std::vector<__HostArtTag> tags; // by name; art carries a few at most, so a flat list beats a tree of nodes
    bool operator==(const __HostArt&) const = default;
};

struct __HostArtStyle {
    uint64_t document = 0;
    // What the style parser and the style entries answer (HostArtStyleSuites.cpp); a new style has a generated name.
    std::u16string name = u"Graphic Style";
    bool defaultName = true;
    int16_t kind = 0;
    int32_t flags = 0;
    std::vector<bool> paintFields; // true for a fill, false for a stroke
    int32_t preEffects = 0;
    int32_t postEffects = 0;
    int32_t focusFill = -1; // index into paintFields, -1 for none
    int32_t focusStroke = -1;
    std::array<bool, 4> queries{};
    bool parseable = true;
};

// A fill pattern, brush pattern or symbol: one handle space, each with its own kind.
struct __HostSymbol {
    uint64_t document = 0;
    uint64_t definition = 0;
    PatternKind kind = PatternKind::symbol;
    std::u16string name;
    HostRealRect tile{}; // fill and brush patterns
    bool editing = false;
};

// Whether art of this type holds children in the tree.
inline bool __isContainerType(int16_t type) {
    return type == kHostGroupArt || type == kHostCompoundPathArt || type == kHostMeshArt;
}

// An art whose step changed only its geometry and tags (squaring, a drag) keeps only those, its segments in its
// journal's pool.
template <> struct __AsideOf<__HostArt> {
    static constexpr bool exists = true;
    const HostPathSegment* segments = nullptr;
    uint32_t count = 0;
    bool closed = false;
    std::vector<__HostArtTag> tags;
};
// Segments in blocks that never move: a step over many small paths makes few allocations, and none is copied again as
// the pool grows. Blocks double from a small first one, so a step that keeps one small path costs a small block.
template <> struct __AsidePool<__HostArt> {
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 4096;
    std::vector<std::unique_ptr<HostPathSegment[]>> blocks;
    std::vector<size_t> blockSizes;
    size_t used = 0;
    size_t size = 0;     // of the last block
    size_t reserved = 0; // segments of all blocks
    // Largest blocks of steps dropped, handed on to the next pools instead of going back to the system (null: none).
    std::vector<std::unique_ptr<HostPathSegment[]>>* spare = nullptr;

    const HostPathSegment* keep(const std::vector<HostPathSegment>& segments) {
        const size_t n = segments.size();
        if (n == 0)
            return nullptr;
        if (used + n > size) {
            const size_t next = std::max(n, std::min(kLargestBlock, size ? size * 2 : kFirstBlock));
            if (next == kLargestBlock && spare && !spare->empty()) {
                blocks.push_back(std::move(spare->back()));
                spare->pop_back();
            } else {
                blocks.push_back(std::make_unique_for_overwrite<HostPathSegment[]>(next));
            }
            blockSizes.push_back(next);
            size = next;
            reserved += next;
            used = 0;
        }
        HostPathSegment* at = blocks.back().get() + used;
        used += n;
        std::copy(segments.begin(), segments.end(), at);
        return at;
    }
};
// Bytes a pool holds, and an aside beyond its segments.
inline size_t __poolBytes(const __AsidePool<__HostArt>& pool) {
    size_t bytes = __heapBytes(pool.blocks) + __heapBytes(pool.blockSizes);
    for (size_t size : pool.blockSizes)
        bytes += __heapBytes(size * sizeof(HostPathSegment));
    return bytes;
}
// Bytes a list of tags holds on the heap, its strings with it.
inline size_t __tagsBytes(const std::vector<__HostArtTag>& tags) {
    size_t bytes = __heapBytes(tags);
    for (const __HostArtTag& tag : tags)
        bytes += __heapBytes(tag.name) + __heapBytes(tag.type) + __heapBytes(tag.value);
    return bytes;
}
inline size_t __asideBytes(const __AsideOf<__HostArt>& aside) {
    return __tagsBytes(aside.tags);
}
// Blocks of the largest size go to `spare` for the next pools; the others go back to the system.
inline void __spareBlocks(__AsidePool<__HostArt>& pool, std::vector<std::unique_ptr<HostPathSegment[]>>& spare) {
    for (size_t i = 0; i < pool.blocks.size(); ++i)
        if (pool.blockSizes[i] == __AsidePool<__HostArt>::kLargestBlock)
            spare.push_back(std::move(pool.blocks[i]));
    pool.blocks.clear();
}
inline void __asideOf(__AsideOf<__HostArt>& aside, const __HostArt& art, __AsidePool<__HostArt>& pool) {
    aside.segments = pool.keep(art.segments);
    aside.count = uint32_t(art.segments.size());
    aside.closed = art.closed;
    aside.tags = art.tags;
}
inline void __takeAsideBack(__HostArt& whole, const __AsideOf<__HostArt>& aside) {
    whole.segments.assign(aside.segments, aside.segments + aside.count);
    whole.closed = aside.closed;
    whole.tags = aside.tags;
}
inline bool __asideSame(const __AsideOf<__HostArt>& aside, const __HostArt& now) {
    return aside.closed == now.closed && aside.count == now.segments.size() &&
           std::equal(now.segments.begin(), now.segments.end(), aside.segments) && aside.tags == now.tags;
}

} // namespace hostsim
