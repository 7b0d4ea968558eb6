// Any bytes as a program of edits to one story through the text engine's suites (the way a plug-in drives it):
// inserting, removing, copying and restyling text through up to four ranges. Nothing may crash, leak or hang; every
// range stays inside its story; and once every reference is given back, the engine holds none and no call met a
// dead handle.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostSuites.h"
#include "HostText.h"

namespace {

// A property that does not hold ends the run, naming its line.
void check(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "%s:%d: the property does not hold\n", __FILE__, line);
        std::abort();
    }
}

template <class Table> const Table* acquire(hostsim::Host& host, const char* name, int32_t version) {
    const void* table = nullptr;
    return host.basicSuite()->acquireSuite(name, version, &table) == kHostNoErr ? static_cast<const Table*>(table)
                                                                                : nullptr;
}

// The program's bytes, read one by one; zeros once it ends.
class Program {
public:
    Program(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t number(int32_t below) { return below > 0 ? int32_t(next()) % below : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A few units of text: letters, spaces, line and paragraph breaks, a surrogate pair, and letters whose case mapping
// has another length (a sharp s, a ligature).
std::u16string someText(Program& p) {
    static const char16_t kUnits[] = u"ab \r\nZ\t\U0001F600\u00df\ufb00.";
    std::u16string text;
    for (int32_t n = p.number(12); n > 0; --n)
        text += kUnits[p.number(int32_t(std::size(kUnits) - 1))];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One host for the run, as a plug-in lives in one: each input edits a document of its own.
    static hostsim::Host& host = *new hostsim::Host();
    static const bool plugged = (host.addInProcessPlugin("TextFuzz"), true);
    static const auto* frameArt = acquire<HostAITextFrameSuite>(host, "AI Text Frame Suite", 3);
    static const auto* frames = acquire<HostATETextFrameSuite>(host, "ATE TextFrame Suite", 101);
    static const auto* ranges = acquire<HostATETextRangeSuite>(host, "ATE TextRange Suite", 1);
    static const auto* stories = acquire<HostATEStorySuite>(host, "ATE Story Suite", 1);
    static const auto* chars = acquire<HostATECharFeaturesSuite>(host, "ATE CharFeatures Suite", 101);
    check(plugged && frameArt && frames && ranges && stories && chars);
    HostDocumentRef document = host.openDocument();
    HostArtHandle art = hostsim::addTextFrame(host, hostsim::layerGroupArt(host, hostsim::currentLayer(host)),
                                              HostRealRect{0, 0, 200, -100}, u"one two\rthree");
    HostTextFrameRef frame = nullptr;
    check(frameArt->getTextFrameOfArt(art, &frame) == kHostNoErr && frame);

    constexpr int kRanges = 4;
    HostTextRangeRef held[kRanges] = {};
    auto range = [&](int i) -> HostTextRangeRef {
        if (!held[i])
            frames->getTextRange(frame, 1, &held[i]);
        return held[i];
    };
    auto storySize = [&] {
        HostTextRangeRef whole = nullptr;
        int32_t n = -1;
        if (frames->getTextRange(frame, 1, &whole) == kHostNoErr && whole) {
            ranges->getSize(whole, &n);
            ranges->release(whole);
        }
        return n;
    };
    Program p(data, size);
    // Copying a range into itself doubles a story; past this size only edits that do not add text go on, so that an
    // input cannot grow it without bound.
    constexpr int32_t kLargestStory = 1 << 14;
    for (int steps = 0; !p.done() && steps < 256; ++steps) {
        int op = p.number(14);
        if ((op <= 1 || op == 5) && storySize() > kLargestStory)
            op = 3;
        HostTextRangeRef r = range(p.number(kRanges));
        if (!r)
            continue;
        const int other = p.number(kRanges);
        switch (op) {
        case 0:
        case 1: {
            const std::u16string text = someText(p);
            (op ? ranges->insertAfter : ranges->insertBefore)(r, text.data(), int32_t(text.size()));
            break;
        }
        case 2: {
            const int32_t n = storySize() + 2;
            ranges->setRange(r, p.number(n) - 1, p.number(n) - 1);
            break;
        }
        case 3:
            ranges->remove(r);
            break;
        case 4: {
            // The copy first: the range it replaces may be the one copied.
            HostTextRangeRef copy = nullptr;
            if (ranges->clone(r, &copy) == kHostNoErr && copy) {
                if (held[other])
                    ranges->release(held[other]);
                held[other] = copy;
            }
            break;
        }
        case 5:
            if (HostTextRangeRef from = range(other))
                (p.next() & 1 ? ranges->insertAfterRange : ranges->insertBeforeRange)(r, from);
            break;
        case 6:
            ranges->changeCase(r, p.number(5) - 1);
            break;
        case 7: {
            int32_t moved = 0;
            ranges->move(r, p.number(9) - 4, &moved);
            break;
        }
        case 8:
            ranges->collapse(r, p.number(3));
            break;
        case 9: {
            char16_t buffer[64];
            int32_t written = 0;
            ranges->getContents(r, buffer, p.number(64), &written);
            check(written >= 0 && written <= 64);
            break;
        }
        case 10: {
            ATE::_CharFeatures* features = nullptr;
            if (ranges->getUniqueCharFeatures(r, &features) == kHostNoErr && features) {
                ranges->setLocalCharFeatures(held[other] ? held[other] : r, features);
                chars->release(features);
            }
            break;
        }
        case 11:
            ranges->clearLocalCharFeatures(r);
            break;
        case 12:
            ranges->release(r);
            for (HostTextRangeRef& h : held)
                if (h == r)
                    h = nullptr;
            break;
        default: {
            ATE::_Story* story = nullptr;
            if (ranges->getStory(r, &story) == kHostNoErr && story)
                stories->release(story);
            break;
        }
        }
        // Every range lies inside its story; the story keeps no more property sets than its units use.
        const int32_t total = storySize();
        check(hostsim::textPropertySets(host, art) <= size_t(total) + 1);
        for (HostTextRangeRef h : held) {
            int32_t start = -1, end = -1;
            if (h && ranges->getStart(h, &start) == kHostNoErr && ranges->getEnd(h, &end) == kHostNoErr)
                check(0 <= start && start <= end && end <= total);
        }
    }
    for (HostTextRangeRef h : held)
        if (h)
            ranges->release(h);
    frames->release(frame);
    host.closeDocument(document);
    const hostsim::TextEngineAudit audit = hostsim::textEngineAudit(host);
    check(audit.clean());
    return 0;
}
