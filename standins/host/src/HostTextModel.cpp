// The text model of the engine: documents' stories, their paragraphs, words, runs and lines, frames over text-frame
// art, edits that keep live ranges in place, and effective attribute values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "HostArtModel.h"
#include "HostText.h"
#include "HostTextAttributes.h"
#include "HostTextEntries.h"

namespace hostsim {

namespace {

using T = __TextAttrType;

// Characters Unicode's word boundaries always break beside (white space and line breaks).
bool isWordBreak(char16_t c) {
    // Leaving a character out only widens the window in which __textWordsMeeting looks. The
    // no-break space U+00A0 is such a one: the search walks past it to the next listed character.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x3000;
}

// One word break iterator per thread, made once: making one costs far more than using it.
icu::BreakIterator* wordBreaks() {
    // Setting a text changes the iterator's state, so threads cannot share one. A failed creation
    // leaves null here for the rest of the thread's life, and __textWordsIn then finds no words.
    thread_local std::unique_ptr<icu::BreakIterator> words = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    // The thread keeps ownership; callers must not delete the iterator.
    return words.get();
}

// Tests whether the values are set, not what they are: a stored 0 or false counts as a value.
template <class Values> bool allEmpty(const Values& values) {
    return std::all_of(values.begin(), values.end(), [](const auto& v) { return !v; });
}

} // namespace

// Indexed by attribute number. The type decides which values charValue accepts and which zero a
// new document gets, so it must match the alternative stored: index 0 is the font, 30, 33 and 39
// are paints and 46 is the list of reals. Dropping an entry would still compile, shifting the rest
// and filling the end with the zero type.
const std::array<__TextAttrType, kTextCharAttrCount> kTextCharAttrTypes{
    T::font,    T::real,    T::real,    T::real,    T::boolean, T::real,    T::integer, T::real,    T::real,
    T::integer, T::integer, T::integer, T::integer, T::integer, T::integer, T::real,    T::boolean, T::boolean,
    T::boolean, T::boolean, T::boolean, T::boolean, T::boolean, T::boolean, T::boolean, T::boolean, T::boolean,
    T::boolean, T::integer, T::boolean, T::paint,   T::boolean, T::boolean, T::paint,   T::boolean, T::boolean,
    T::boolean, T::boolean, T::boolean, T::paint,   T::boolean, T::integer, T::integer, T::real,    T::real,
    T::real,    T::reals,   T::integer, T::boolean, T::boolean};

// The paragraph counterpart, also indexed by attribute number. Index 26 holds tab stops and index
// 29 a whole set of character attributes; paraValue accepts neither.
const std::array<__TextAttrType, kTextParaAttrCount> kTextParaAttrTypes{
    T::integer, T::real,    T::real,     T::real, T::real,    T::real,  T::boolean, T::integer,
    T::integer, T::integer, T::integer,  T::real, T::boolean, T::real,  T::real,    T::real,
    T::real,    T::real,    T::real,     T::real, T::real,    T::real,  T::real,    T::integer,
    T::real,    T::integer, T::tabStops, T::real, T::boolean, T::chars, T::integer};

// Both limits are themselves allowed.
bool __textHoldsFontSize(double points) {
    // NaN fails both comparisons.
    return points >= kTextMinFontSize && points <= kTextMaxFontSize;
}

// The font size has a range of its own; another real attribute has only to be finite, so negative
// values pass.
bool __textHoldsCharReal(int attribute, float value) {
    return attribute == kTextCharFontSize ? __textHoldsFontSize(value) : std::isfinite(value);
}

bool __textHoldsParaReal(int, float value) {
    return std::isfinite(value);
}

// An empty list passes, as there is no dash to fail.
bool __textHoldsDashes(const std::vector<float>& dashes) {
    return std::all_of(dashes.begin(), dashes.end(), [](float d) { return std::isfinite(d) && d >= 0.0f; });
}

// Components run from 0 to 1 with both ends allowed, and just those belonging to the colour's kind
// are read. Kinds not listed pass without a look at their contents.
bool __textHoldsColor(const HostColor& color) {
    auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; }; // NaN fails both
    switch (color.kind) {
    case kHostGrayColor:
        return unit(color.gray.gray);
    case kHostThreeColor:
        return unit(color.rgb.red) && unit(color.rgb.green) && unit(color.rgb.blue);
    case kHostFourColor:
        return unit(color.cmyk.cyan) && unit(color.cmyk.magenta) && unit(color.cmyk.yellow) && unit(color.cmyk.black);
    default:
        return true;
    }
}

// The colours are compared byte by byte, so 0.0 and -0.0 differ here although they are equal as
// numbers. hashOf reads the same bytes; change the two together, or equal sets would no longer
// find each other.
bool __TextPaint::operator==(const __TextPaint& other) const {
    return convertible == other.convertible && std::memcmp(&color, &other.color, sizeof(HostColor)) == 0;
}

bool __TextCharAttrs::empty() const {
    return allEmpty(values);
}

bool __TextParaAttrs::empty() const {
    return allEmpty(values);
}

// ---- text structure

std::vector<std::pair<int32_t, int32_t>> __textParagraphs(const std::u16string& text) {
    // Splits after each CR, which belongs to the paragraph it ends; LF does not split. There is
    // one more paragraph than there are CRs: "a\rb" gives {0,2} and {2,3}, "a\r" gives {0,2} and
    // the empty {2,2}, and an empty text gives {0,0}.
    std::vector<std::pair<int32_t, int32_t>> out;
    int32_t start = 0;
    for (int32_t i = 0; i < int32_t(text.size()); ++i)
        if (text[size_t(i)] == u'\r') {
            out.emplace_back(start, i + 1);
            start = i + 1;
        }
    out.emplace_back(start, int32_t(text.size()));
    return out;
}

// Finds the words inside the span, as positions in the whole text. The span's ends act as the ends
// of the text, so a word cut by one of them comes back cut.
std::vector<std::pair<int32_t, int32_t>> __textWordsIn(const std::u16string& text, int32_t start, int32_t end) {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (start >= end)
        return out;
    icu::BreakIterator* words = wordBreaks();
    if (!words)
        return out;
    UText* window = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // Opens a view of the span without copying it, so the text must not change during the loop.
    // ICU allocates the UText because it is given null, and each way out from here has to close
    // it.
    window = utext_openUChars(window, reinterpret_cast<const UChar*>(text.data()) + start, end - start, &status);
    words->setText(window, status);
    if (U_FAILURE(status)) {
        utext_close(window);
        return out;
    }
    // The status read in the body belongs to the boundary last returned, which is the segment's
    // end, so it must be read before the next step. Spaces and punctuation lie below the limit and
    // are dropped: "ab, cd" gives {0,2} and {4,6}.
    for (int32_t from = words->first(), to = words->next(); to != icu::BreakIterator::DONE;
         from = to, to = words->next())
        if (words->getRuleStatus() >= UBRK_WORD_NONE_LIMIT)
            out.emplace_back(start + from, start + to);
    utext_close(window);
    return out;
}

// Finds the whole words that a span touches, even where it starts or ends inside one.
std::vector<std::pair<int32_t, int32_t>> __textWordsMeeting(const std::u16string& text, int32_t start, int32_t end) {
    // Unicode breaks a word at every space, tab and line break: looking from the white space before the span to the
    // white space after it finds every word it meets.
    const int32_t size = int32_t(text.size());
    // The clamped ends serve to open the window; the test in the loop below uses the span as it
    // was given.
    int32_t from = std::clamp(start, 0, size), to = std::clamp(end, from, size);
    while (from > 0 && !isWordBreak(text[size_t(from) - 1]))
        --from;
    while (to < size && !isWordBreak(text[size_t(to)]))
        ++to;
    std::vector<std::pair<int32_t, int32_t>> out;
    // An empty span matches the word it stands in or just before, not one that ends at it. In "one
    // two" the span {2,5} meets both words, while the caret at 3 meets none, since {0,3} ends
    // there and {4,7} starts later.
    for (const auto& [ws, we] : __textWordsIn(text, from, to))
        if (start == end ? (ws <= start && start < we) : (ws < end && start < we))
            out.emplace_back(ws, we);
    return out;
}

// Splits the span into stretches of equal properties. The sets are compared by content, not by
// index, so two entries that hold the same set still form one run. The span must lie within the
// text.
std::vector<std::pair<int32_t, int32_t>> __textRuns(const __TextStoryModel& story, int32_t start, int32_t end) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = start; i < end;) {
        int32_t j = i + 1;
        while (j < end && story.props[story.charProps[size_t(j)]] == story.props[story.charProps[size_t(i)]])
            ++j;
        out.emplace_back(i, j);
        i = j;
    }
    return out;
}

// Splits after CR, LF or the pair CR LF. A final break opens no further line, unlike in
// __textParagraphs: "a\r" gives just {0,2}, and "a\r\nb" gives {0,3} and {3,4}. An empty text
// still has one line, {0,0}.
std::vector<std::pair<int32_t, int32_t>> __textLines(const std::u16string& text) {
    std::vector<std::pair<int32_t, int32_t>> out;
    int32_t start = 0;
    const int32_t n = int32_t(text.size());
    for (int32_t i = 0; i < n; ++i) {
        char16_t c = text[size_t(i)];
        if (c == u'\r' || c == u'\n') {
            // Steps over the LF so that the pair ends one line instead of two.
            if (c == u'\r' && i + 1 < n && text[size_t(i) + 1] == u'\n')
                ++i;
            out.emplace_back(start, i + 1);
            start = i + 1;
        }
    }
    if (start < n || out.empty())
        out.emplace_back(start, n);
    return out;
}

// Finds the part of the story that a frame shows by dealing the story's lines out to its frames in
// order. Lines end at line breaks alone; the frame's width plays no part.
std::pair<int32_t, int32_t> __textFrameSpan(const __HostState& s, uint64_t frame) {
    auto object = s.text.objects.find(frame);
    if (object == s.text.objects.end() || !object->second.data)
        return {0, 0};
    const auto& data = static_cast<const __TextFrameData&>(*object->second.data);
    auto story = s.text.stories.find(data.story);
    if (story == s.text.stories.end())
        return {0, 0};
    const __TextStoryModel& m = story->second;
    const auto lines = __textLines(m.text);
    size_t line = 0;
    for (uint64_t f : m.frames) {
        const bool last = f == m.frames.back();
        size_t count = lines.size() - std::min(line, lines.size());
        if (!last) {
            float height = 0;
            auto fo = s.text.objects.find(f);
            if (fo != s.text.objects.end()) {
                const auto& fd = static_cast<const __TextFrameData&>(*fo->second.data);
                if (const __HostArt* a = s.model.art(fd.art))
                    height = a->rect.top - a->rect.bottom;
            }
            // The height is cut down to whole lines, but a frame before the last takes at least
            // one if any is left, even when its art is not found and the height stays 0.
            count = std::min(count, size_t(std::max(1, int(height / kGlyphLineHeight))));
        }
        // Once the lines are used up, the remaining frames get an empty span at the end of the
        // text.
        const int32_t begin = line < lines.size() ? lines[line].first : int32_t(m.text.size());
        const int32_t end = line + count <= lines.size() && count ? lines[line + count - 1].second : begin;
        if (f == frame)
            return {begin, end};
        line += count;
    }
    // Reached when the story does not list the frame.
    return {0, 0};
}

// ---- properties and edits

namespace {

// Folds a value into the seed so that the order of the values matters. T is the template's
// parameter here and hides the alias for the attribute types.
template <class T> void mix(size_t& seed, const T& value) {
    seed ^= std::hash<T>()(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// Must agree with the equality of the sets: two equal sets need equal hashes, or __textInternProps
// would store the second as a new entry.
size_t hashOf(const __TextStoryModel::Props& props) {
    size_t seed = std::hash<uint64_t>()(props.style);
    for (size_t i = 0; i < props.local.values.size(); ++i) {
        const auto& value = props.local.values[i];
        // Unset attributes are skipped and the index of each set one is mixed in, so the same
        // number under two attributes gives two different hashes.
        if (!value)
            continue;
        mix(seed, i);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, __TextPaint>) {
                    mix(seed, v.convertible);
                    // Equality compares the colour's bytes, so its hash reads them too.
                    mix(seed, std::string_view(reinterpret_cast<const char*>(&v.color), sizeof(v.color)));
                } else if constexpr (std::is_same_v<V, std::vector<float>>) {
                    // The standard library has no hash for a vector of floats, so its elements are
                    // mixed in one by one.
                    for (float f : v)
                        mix(seed, f);
                } else {
                    mix(seed, v);
                }
            },
            *value);
    }
    return seed;
}

// Takes users away from an entry and frees its slot when none are left. The slot stays in place,
// so the indices that other characters hold keep their meaning.
void release(__TextStoryModel& m, uint32_t index, size_t count) {
    if (index >= m.propUses.size() || !count)
        return;
    m.propUses[index] -= uint32_t(std::min<size_t>(count, m.propUses[index]));
    if (m.propUses[index])
        return;
    // The look-up key comes from the entry's content, so it has to be removed before the content
    // is cleared.
    auto [first, last] = m.propsByHash.equal_range(hashOf(m.props[index]));
    // Several entries can share a hash; the one to erase is found by its index. The loop must stop
    // there because the erase ends the iterator.
    for (auto it = first; it != last; ++it)
        if (it->second == index) {
            m.propsByHash.erase(it);
            break;
        }
    m.props[index] = {};
    m.freeProps.push_back(index);
}

} // namespace

// Returns the index of an entry equal to the given set, reusing a freed slot or adding one if
// there is none. Users are not counted here: the caller has to do that, as __textUseProps does.
uint32_t __textInternProps(__TextStoryModel& story, const __TextStoryModel::Props& props) {
    const size_t hash = hashOf(props);
    // An equal hash is only a hint, so the content is compared too.
    auto [first, last] = story.propsByHash.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (story.props[it->second] == props)
            return it->second;
    uint32_t index;
    if (!story.freeProps.empty()) {
        index = story.freeProps.back();
        story.freeProps.pop_back();
        story.props[index] = props;
    } else {
        index = uint32_t(story.props.size());
        story.props.push_back(props);
        story.propUses.push_back(0);
    }
    story.propsByHash.emplace(hash, index);
    // Without users until given some: the next use or the next release settles it.
    story.propUses.resize(story.props.size(), 0);
    return index;
}

// Points the characters in [start, end) at one entry and keeps the user counts in step. The index
// must already exist in props.
void __textUseProps(__TextStoryModel& m, size_t start, size_t end, uint32_t index) {
    m.propUses.resize(m.props.size(), 0);
    // The new users are added before the old ones are released, since both may be the same entry.
    // With three characters on entry 4 set to 4 again, the count goes from 3 to 6 and back to 3;
    // the other order would pass 0 and clear the entry.
    m.propUses[index] += uint32_t(end - start);
    // Runs of one old entry are released together: a restyle of a long run costs one look-up per run.
    for (size_t i = start; i < end;) {
        const uint32_t old = m.charProps[i];
        size_t j = i + 1;
        while (j < end && m.charProps[j] == old)
            ++j;
        std::fill(m.charProps.begin() + ptrdiff_t(i), m.charProps.begin() + ptrdiff_t(j), index);
        release(m, old, j - i);
        i = j;
    }
}

// Gives one character its set. An equal set returns early, so nothing is interned or recounted.
void __textSetProps(__TextStoryModel& m, size_t at, const __TextStoryModel::Props& props) {
    if (m.props[m.charProps[at]] == props)
        return;
    __textUseProps(m, at, at + 1, __textInternProps(m, props));
}

// Rebuilds the user counts, the hash look-up, the free list and the CR positions from charProps
// and the text. Needed after code writes props, charProps or text directly. Indices do not move,
// and the paragraph records are left as they are.
void __textReindex(__TextStoryModel& m) {
    m.propUses.assign(m.props.size(), 0);
    for (uint32_t index : m.charProps)
        ++m.propUses[index];
    m.propsByHash.clear();
    m.freeProps.clear();
    for (uint32_t i = 0; i < m.props.size(); ++i) {
        if (m.propUses[i]) {
            m.propsByHash.emplace(hashOf(m.props[i]), i);
        } else {
            // Entries without users are emptied and offered for reuse, not erased, as erasing
            // would shift the indices after them.
            m.props[i] = {};
            m.freeProps.push_back(i);
        }
    }
    m.breaks.clear();
    for (int32_t i = 0; i < int32_t(m.text.size()); ++i)
        if (m.text[size_t(i)] == u'\r')
            m.breaks.push_back(i);
}

// Counts the CRs before the position, so a CR still belongs to the paragraph it ends. With "a\rb"
// and its break at 1, position 1 is in paragraph 0 and position 2 in paragraph 1.
int32_t __textParagraphAt(const __TextStoryModel& m, int32_t at) {
    return int32_t(std::lower_bound(m.breaks.begin(), m.breaks.end(), at) - m.breaks.begin());
}

// The bounds include the paragraph's CR. The ordinal may run from 0 to the number of breaks; that
// last paragraph ends with the text.
std::pair<int32_t, int32_t> __textParagraphBounds(const __TextStoryModel& m, int32_t ordinal) {
    const int32_t start = ordinal == 0 ? 0 : m.breaks[size_t(ordinal) - 1] + 1;
    const int32_t end = size_t(ordinal) < m.breaks.size() ? m.breaks[size_t(ordinal)] + 1 : int32_t(m.text.size());
    return {start, end};
}

// Returns the first and last paragraph, both included. An empty span gives the paragraph it stands
// in.
std::pair<int32_t, int32_t> __textParagraphsMeeting(const __TextStoryModel& m, int32_t start, int32_t end) {
    const int32_t size = int32_t(m.text.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    if (start == end) {
        const int32_t p = __textParagraphAt(m, start);
        return {p, p};
    }
    // The last character decides, not the position after it: in "a\rb" the span {0,2} covers "a"
    // and its CR and so meets paragraph 0 alone.
    return {__textParagraphAt(m, start), __textParagraphAt(m, end - 1)};
}

// Gives the characters whose attributes speak for a span. An empty one at 3 stands for the
// character before it, {2,3}, and one at 0 for the first character. __textInsert picks the
// properties of new text in the same way. An empty text yields an empty span.
std::pair<int32_t, int32_t> __textCharactersOf(const __TextStoryModel& m, int32_t start, int32_t end) {
    const int32_t size = int32_t(m.text.size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    if (start < end || size == 0)
        return {start, end};
    return start > 0 ? std::pair{start - 1, start} : std::pair{0, 1};
}

namespace {

// Keeps one paragraph record per paragraph of the text after an edit at `firstTouched`, which may have added or
// removed paragraph ends.
void resyncParagraphs(__HostTextEngineState& e, __TextStoryModel& m, int32_t firstTouched, ptrdiff_t breaksAdded) {
    // Paragraphs end after each CR, and one more follows the last.
    const int32_t size = int32_t(m.text.size());
    // Read from the CR positions, so moveBreaks must have run before this.
    const size_t count = m.breaks.size() + 1;
    (void)breaksAdded;
    // At least one record must exist for the new paragraphs to copy.
    if (m.paras.empty())
        m.paras.resize(1);
    // The paragraph holding the edit point gives its properties to the paragraphs the edit makes: the one after every
    // CR before the point, except a CR that ends the text.
    const int32_t point = std::min(firstTouched, size);
    size_t touched = size_t(__textParagraphAt(m, point));
    // At the end of a text that ends with a CR, the position counts as the empty paragraph after
    // it; this steps back to the one the CR ends. Removing "b" from "a\rb" turns 1 into 0.
    if (touched && size && m.text.back() == u'\r' && firstTouched >= size)
        --touched;
    touched = std::min(touched, m.paras.size() - 1);
    // Records are made and dropped together, so that the ones after them move once.
    if (m.paras.size() < count) {
        // Copied out first because the insert moves the records. Splitting paragraph 1 of three
        // puts its copy at 2, and the old record 2 becomes 3.
        const __TextStoryModel::Para copy = m.paras[touched];
        m.paras.insert(m.paras.begin() + ptrdiff_t(touched) + 1, count - m.paras.size(), copy);
    } else if (m.paras.size() > count) {
        // Those after the touched one first, then from the end.
        const size_t excess = m.paras.size() - count;
        // With four records, a text now of two paragraphs and the edit in the first, records 1 and
        // 2 go and the old last one becomes the second.
        const size_t from = std::min(touched + 1, m.paras.size());
        const size_t after = std::min(excess, m.paras.size() - from);
        m.paras.erase(m.paras.begin() + ptrdiff_t(from), m.paras.begin() + ptrdiff_t(from + after));
        m.paras.erase(m.paras.end() - ptrdiff_t(excess - after), m.paras.end());
    }
    // Paragraph objects past the count die.
    while (m.paraObjects.size() > count) {
        // A zero stands for a paragraph without an object. The list may be shorter than the number
        // of paragraphs, so it is only ever cut, from the end.
        if (uint64_t p = m.paraObjects.back())
            e.kill(p);
        m.paraObjects.pop_back();
    }
}

// The document's selection spans of the story follow an edit as its ranges do.
template <class Move>
void moveSelection(__HostTextEngineState& e, const __TextStoryModel& m, uint64_t story, Move move) {
    // The document may have no text model, and then there is no selection to move.
    auto d = e.documents.find(m.document);
    if (d == e.documents.end())
        return;
    for (auto& span : d->second.selection)
        if (span.story == story) {
            span.start = move(span.start);
            span.end = move(span.end);
        }
}

} // namespace

namespace {

// The CR positions after [start, end) was replaced by `length` units of `text` at start.
void moveBreaks(__TextStoryModel& m, int32_t start, int32_t end, const std::u16string& text) {
    // The CRs from the first iterator up to the second lie in the replaced part and go; those from
    // the second on shift by the change in length.
    auto from = std::lower_bound(m.breaks.begin(), m.breaks.end(), start);
    auto to = std::lower_bound(from, m.breaks.end(), end);
    const int32_t delta = int32_t(text.size()) - (end - start);
    // Shifted before the erase, which would leave the second iterator invalid. With breaks at 1
    // and 4, replacing [1,2) by "x\r\r" moves 4 to 6 and adds 2 and 3, giving 2, 3 and 6.
    for (auto it = to; it != m.breaks.end(); ++it)
        *it += delta;
    std::vector<int32_t> added;
    for (int32_t i = 0; i < int32_t(text.size()); ++i)
        if (text[size_t(i)] == u'\r')
            added.push_back(start + i);
    // The new positions lie between the kept ones, so inserting them here leaves the list sorted,
    // as the binary searches over it need.
    from = m.breaks.erase(from, to);
    m.breaks.insert(from, added.begin(), added.end());
}

} // namespace

// Inserts text and brings what depends on positions along: properties, kerns, CR positions,
// ranges, selection and paragraph records. The position must lie between 0 and the text's size.
void __textInsert(__HostTextEngineState& e, uint64_t story, int32_t at, const std::u16string& text,
                  uint64_t growingRange) {
    __TextStoryModel* m = e.storyModel(story);
    if (!m || text.empty())
        return;
    const int32_t k = int32_t(text.size());
    // New text takes the properties of the character before it, or at position 0 those of the
    // first character. An empty story has none to give, so an empty set is used. This must be read
    // before charProps grows.
    const uint32_t props = m->charProps.empty() ? __textInternProps(*m, {}) : m->charProps[size_t(at > 0 ? at - 1 : 0)];
    m->text.insert(size_t(at), text);
    const ptrdiff_t breaks = std::count(text.begin(), text.end(), u'\r');
    m->charProps.insert(m->charProps.begin() + at, size_t(k), props);
    m->propUses.resize(m->props.size(), 0);
    m->propUses[props] += uint32_t(k);
    m->kerns.insert(m->kerns.begin() + at, size_t(k), 0);
    moveBreaks(*m, at, at, text);
    // Positions after the insertion point move on; one at it stays, so a span ending there does not grow.
    auto move = [&](int32_t p) { return p > at ? p + k : p; };
    for (uint64_t id : m->ranges) {
        __TextObject* o = e.known(id);
        if (!o)
            continue;
        auto& r = static_cast<__TextRangeData&>(*o->data);
        // The range named by the caller grows even when the text goes in at its end: {2,5} with 3
        // units inserted at 5 becomes {2,8}, while another range {2,5} stays as it is.
        if (id == growingRange) {
            r.start = std::min(r.start, at);
            r.end = std::max(r.end, at) + k;
            continue;
        }
        r.start = move(r.start);
        r.end = move(r.end);
    }
    moveSelection(e, *m, story, move);
    // Comes last, as it reads the new text and the moved CR positions.
    resyncParagraphs(e, *m, at, breaks);
}

// Cuts [a, b) out of the story; an empty span changes nothing. Both positions must lie within the
// text.
void __textRemove(__HostTextEngineState& e, uint64_t story, int32_t a, int32_t b) {
    __TextStoryModel* m = e.storyModel(story);
    if (!m || a >= b)
        return;
    const ptrdiff_t breaks = std::count(m->text.begin() + a, m->text.begin() + b, u'\r');
    m->text.erase(size_t(a), size_t(b - a));
    // Released one run at a time and before charProps is cut, while the indices of the removed
    // characters can still be read.
    for (int32_t i = a; i < b;) {
        int32_t j = i + 1;
        while (j < b && m->charProps[size_t(j)] == m->charProps[size_t(i)])
            ++j;
        release(*m, m->charProps[size_t(i)], size_t(j - i));
        i = j;
    }
    m->charProps.erase(m->charProps.begin() + a, m->charProps.begin() + b);
    m->kerns.erase(m->kerns.begin() + a, m->kerns.begin() + b);
    moveBreaks(*m, a, b, u"");
    // Positions inside the cut fall to its start. Cutting [2,5) leaves 1 at 1, moves 4 and 5 to 2,
    // and 7 to 4.
    auto move = [&](int32_t p) { return p <= a ? p : p <= b ? a : p - (b - a); };
    for (uint64_t id : m->ranges) {
        if (__TextObject* o = e.known(id)) {
            auto& r = static_cast<__TextRangeData&>(*o->data);
            r.start = move(r.start);
            r.end = move(r.end);
        }
    }
    moveSelection(e, *m, story, move);
    resyncParagraphs(e, *m, a, -breaks);
}

// Swaps [a, b) for new text in one step, with the properties of an entry chosen by the caller,
// which must exist in props. Equal positions make it an insertion.
void __textReplace(__HostTextEngineState& e, uint64_t story, int32_t a, int32_t b, const std::u16string& text,
                   uint32_t props) {
    __TextStoryModel* m = e.storyModel(story);
    if (!m || a > b)
        return;
    const int32_t k = int32_t(text.size());
    const ptrdiff_t breaks =
        std::count(text.begin(), text.end(), u'\r') - std::count(m->text.begin() + a, m->text.begin() + b, u'\r');
    // The kern of the first replaced character goes to each new one; a pure insertion gets 0. Read
    // before the old kerns are erased.
    const int32_t kern = a < b ? m->kerns[size_t(a)] : 0;
    m->text.replace(size_t(a), size_t(b - a), text);
    // The new entry gains its users before the old ones lose theirs: it may be one of them.
    m->propUses.resize(m->props.size(), 0);
    m->propUses[props] += uint32_t(k);
    for (int32_t i = a; i < b; ++i)
        release(*m, m->charProps[size_t(i)], 1);
    m->charProps.erase(m->charProps.begin() + a, m->charProps.begin() + b);
    m->charProps.insert(m->charProps.begin() + a, size_t(k), props);
    m->kerns.erase(m->kerns.begin() + a, m->kerns.begin() + b);
    m->kerns.insert(m->kerns.begin() + a, size_t(k), kern);
    moveBreaks(*m, a, b, text);
    // Unlike in __textRemove, positions inside the span move to the end of the new text. With
    // [2,5) replaced by one unit, 3 and 5 both become 3, and 7 becomes 5.
    auto move = [&](int32_t p) { return p <= a ? p : p < b ? a + k : p + k - (b - a); };
    for (uint64_t id : m->ranges)
        if (__TextObject* o = e.known(id)) {
            auto& r = static_cast<__TextRangeData&>(*o->data);
            r.start = move(r.start);
            r.end = move(r.end);
        }
    moveSelection(e, *m, story, move);
    resyncParagraphs(e, *m, a, breaks);
}

// Replaces the whole story. The story's ranges and selection spans end up as {0,0}, because the
// removal takes in every old position.
void __textReplaceAll(__HostTextEngineState& e, uint64_t story, const std::u16string& text) {
    __TextStoryModel* m = e.storyModel(story);
    if (!m)
        return;
    const int32_t size = int32_t(m->text.size());
    // With the text its character properties go too, so the next insertion starts from an empty
    // set.
    if (text.empty()) {
        __textRemove(e, story, 0, size);
        return;
    }
    // Insert at the end first so the new text takes the last character's properties, then cut the old text.
    __textInsert(e, story, size, text, 0);
    __textRemove(e, story, 0, size);
}

namespace {

// The character attributes of a style, or null when the number is zero, unknown or without a
// payload. The number must name a style, as the payload is cast without a test of its kind.
const __TextCharAttrs* styleChars(const __HostTextEngineState& e, uint64_t style) {
    auto it = e.objects.find(style);
    if (!style || it == e.objects.end() || !it->second.data)
        return nullptr;
    return &static_cast<const __TextStyleData&>(*it->second.data).chars;
}

const __TextParaAttrs* styleParas(const __HostTextEngineState& e, uint64_t style) {
    auto it = e.objects.find(style);
    if (!style || it == e.objects.end() || !it->second.data)
        return nullptr;
    return &static_cast<const __TextStyleData&>(*it->second.data).paras;
}

} // namespace

// Looks for a value in three places, nearest first: the character's own attributes, its named
// style, and the document's defaults.
std::optional<__TextCharValue> __effectiveCharValue(const __HostState& s, uint64_t story, int32_t at, int attribute) {
    auto it = s.text.stories.find(story);
    if (it == s.text.stories.end() || attribute < 0 || attribute >= kTextCharAttrCount)
        return std::nullopt;
    const __TextStoryModel& m = it->second;
    // A position without a character, such as the end of the text or any position in an empty
    // story, goes straight to the defaults.
    if (at >= 0 && at < int32_t(m.charProps.size())) {
        const auto& props = m.props[m.charProps[size_t(at)]];
        if (props.local.values[size_t(attribute)])
            return props.local.values[size_t(attribute)];
        if (const __TextCharAttrs* style = styleChars(s.text, props.style))
            if (style->values[size_t(attribute)])
                return style->values[size_t(attribute)];
    }
    auto doc = s.text.documents.find(m.document);
    if (doc == s.text.documents.end())
        return std::nullopt;
    // The default font is the host's "DejaVu Sans", whatever number its engine font has.
    if (attribute == kTextCharFont && doc->second.charDefaults.values[kTextCharFont] == __TextCharValue(uint64_t(0)))
        return __TextCharValue(__textFontNamed(s, u"DejaVu Sans"));
    return doc->second.charDefaults.values[size_t(attribute)];
}

// The same search for a paragraph, by its ordinal: its own attributes, its named style, then the
// document's defaults.
std::optional<__TextParaValue> __effectiveParaValue(const __HostState& s, uint64_t story, int32_t ordinal,
                                                    int attribute) {
    auto it = s.text.stories.find(story);
    if (it == s.text.stories.end() || attribute < 0 || attribute >= kTextParaAttrCount)
        return std::nullopt;
    const __TextStoryModel& m = it->second;
    if (ordinal >= 0 && ordinal < int32_t(m.paras.size())) {
        const auto& para = m.paras[size_t(ordinal)];
        if (para.local.values[size_t(attribute)])
            return para.local.values[size_t(attribute)];
        if (const __TextParaAttrs* style = styleParas(s.text, para.style))
            if (style->values[size_t(attribute)])
                return style->values[size_t(attribute)];
    }
    auto doc = s.text.documents.find(m.document);
    if (doc == s.text.documents.end())
        return std::nullopt;
    return doc->second.paraDefaults.values[size_t(attribute)];
}

namespace {

// The target document's style for a style of another document, and the attributes the moved text keeps locally.
template <class Attrs>
uint64_t adoptStyle(__HostTextEngineState& e, uint64_t style, uint64_t to, bool chars, Attrs* keep) {
    const __TextObject* o = e.known(style);
    // No style, an unknown one and one that already belongs to the target document are handed back
    // as they are.
    if (!style || !o || !o->data || o->document == to)
        return style;
    // This refers into the payload, which a unique_ptr owns, so it stays valid while documentModel
    // and make add objects below.
    const auto& source = static_cast<const __TextStyleData&>(*o->data);
    const Attrs& wanted = [&]() -> const Attrs& {
        if constexpr (std::is_same_v<Attrs, __TextCharAttrs>)
            return source.chars;
        else
            return source.paras;
    }();
    __TextDocumentModel& d = e.documentModel(to);
    std::vector<uint64_t>& styles = chars ? d.charStyles : d.paraStyles;
    // A style of the same name in the target wins over copying the source.
    for (uint64_t id : styles) {
        const __TextObject* t = e.known(id);
        if (!t || !t->alive || !t->data)
            continue;
        const auto& target = static_cast<const __TextStyleData&>(*t->data);
        if (target.name != source.name)
            continue;
        const Attrs* has = nullptr;
        if constexpr (std::is_same_v<Attrs, __TextCharAttrs>)
            has = &target.chars;
        else
            has = &target.paras;
        // Where the two styles differ, the source's value becomes a local attribute so the moved
        // text keeps its look; a local value already there goes first. With "Head" at 18 points in
        // the source and 14 in the target, text without a size of its own gets a local 18.
        for (size_t i = 0; i < wanted.values.size(); ++i)
            if (wanted.values[i] && !(has->values[i] == wanted.values[i]) && !keep->values[i])
                keep->values[i] = wanted.values[i];
        return id;
    }
    // Without a match the style itself is copied, both halves of it, and listed in the target, so
    // the next text to arrive with this style finds it by name.
    auto copy = std::make_unique<__TextStyleData>();
    copy->name = source.name;
    copy->chars = source.chars;
    copy->paras = source.paras;
    const uint64_t id = e.make(chars ? __TextKind::charStyle : __TextKind::paraStyle, std::move(copy), to);
    styles.push_back(id);
    return id;
}

} // namespace

// Carries a character's set from one document to another. Its style number becomes one of the
// target document, which may gain a style and the text a few local attributes.
__TextStoryModel::Props __textAdoptProps(__HostTextEngineState& e, const __TextStoryModel::Props& props, uint64_t from,
                                         uint64_t to) {
    if (from == to)
        return props;
    __TextStoryModel::Props out = props;
    out.style = adoptStyle(e, props.style, to, true, &out.local);
    return out;
}

__TextStoryModel::Para __textAdoptPara(__HostTextEngineState& e, const __TextStoryModel::Para& para, uint64_t from,
                                       uint64_t to) {
    if (from == to)
        return para;
    __TextStoryModel::Para out = para;
    out.style = adoptStyle(e, para.style, to, false, &out.local);
    return out;
}

// The first font of that name wins; 0 means that no host font has it.
uint64_t __textFontNamed(const __HostState& s, const std::u16string& name) {
    for (const __HostFont& f : s.app.fonts)
        if (f.name == name)
            return f.textFont;
    return 0;
}

// ---- documents and stories

namespace {

// Each result must be the alternative that the attribute's type stores. Booleans share the integer
// alternative, hence the default case.
__TextCharValue zeroOf(__TextAttrType type) {
    switch (type) {
    case T::real:
        return 0.0f;
    case T::paint:
        return __TextPaint{};
    case T::reals:
        return std::vector<float>{};
    case T::font:
        return uint64_t(0);
    default:
        return int32_t(0);
    }
}

} // namespace

// Returns the document's text model, building it with its defaults on first use. Callers that must
// not create one look in documents instead.
__TextDocumentModel& __HostTextEngineState::documentModel(uint64_t document) {
    auto [it, made] = documents.try_emplace(document);
    __TextDocumentModel& d = it->second;
    if (made) {
        // Each default gets a value, so a search that falls through to the defaults finds one. The
        // font size and the fill colour are set after the loop, which would overwrite them.
        for (int i = 0; i < kTextCharAttrCount; ++i)
            d.charDefaults.values[size_t(i)] = zeroOf(kTextCharAttrTypes[size_t(i)]);
        d.charDefaults.values[kTextCharFontSize] = 12.0f;
        __TextPaint black;
        black.color.kind = kHostThreeColor;
        d.charDefaults.values[kTextCharFillColor] = black;
        for (int i = 0; i < kTextParaAttrCount; ++i) {
            switch (kTextParaAttrTypes[size_t(i)]) {
            case T::real:
                d.paraDefaults.values[size_t(i)] = 0.0f;
                break;
            case T::tabStops:
                d.paraDefaults.values[size_t(i)] = std::vector<__TextTabStopValue>{};
                break;
            case T::chars:
                d.paraDefaults.values[size_t(i)] = __TextCharAttrs{};
                break;
            default:
                d.paraDefaults.values[size_t(i)] = int32_t(0);
            }
        }
        // Each new document starts with one character style and one paragraph style named
        // "Normal", first in their lists.
        auto normal = [&](__TextKind kind) {
            auto data = std::make_unique<__TextStyleData>();
            data->name = u"Normal";
            return make(kind, std::move(data), document);
        };
        d.charStyles.push_back(normal(__TextKind::charStyle));
        d.paraStyles.push_back(normal(__TextKind::paraStyle));
    }
    return d;
}

__TextStoryModel* __HostTextEngineState::storyModel(uint64_t story) {
    auto it = stories.find(story);
    return it == stories.end() ? nullptr : &it->second;
}

// Makes a story with its object and model, and appends it to the document's list. It has no frame
// yet; addFrame gives it one.
uint64_t __HostTextEngineState::newStory(uint64_t document, const std::u16string& text) {
    __TextDocumentModel& d = documentModel(document);
    uint64_t id = make(__TextKind::story, std::make_unique<__TextStoryData>(), document);
    // The payload names its own story, whose number is known only once the object is made.
    static_cast<__TextStoryData&>(*objects.at(id).data).story = id;
    __TextStoryModel& m = stories[id];
    m.document = document;
    m.text = text;
    // Entry 0 is the empty set that the characters below point at. In an empty story it has no
    // users, so the reindex puts it on the free list.
    m.props.push_back({});
    m.charProps.assign(text.size(), 0);
    m.kerns.assign(text.size(), 0);
    __textReindex(m);
    // Needs the CR positions that the reindex has just found.
    m.paras.resize(m.breaks.size() + 1);
    d.stories.push_back(id);
    return id;
}

// One stories object serves the document and is made anew if the old one has died.
uint64_t __HostTextEngineState::storySetOf(uint64_t document) {
    __TextDocumentModel& d = documentModel(document);
    if (!d.storySet || !live(d.storySet, __TextKind::stories))
        d.storySet = make(__TextKind::stories, std::make_unique<__TextPayload>(), document);
    return d.storySet;
}

void __HostTextEngineState::closeDocument(uint64_t document) {
    // Runs while the frames are still in the ledger, since it asks each one for its document.
    // Entries whose frame is gone are dropped as well.
    frameOfArt.eraseIf([&](const auto& entry) {
        const __TextObject* frame = known(entry.second);
        return !frame || frame->document == document;
    });
    // The numbers are gathered first because kill erases from objects, which the loop is walking.
    // Transient objects are left for their holders to release.
    std::vector<uint64_t> doomed;
    for (const auto& [id, object] : objects)
        if (object.document == document && object.alive && __textKindInfo(object.kind).persistent)
            doomed.push_back(id);
    // A story takes its frames and paragraphs with it, so some numbers here are already dead; kill
    // ignores those.
    for (uint64_t id : doomed)
        kill(id);
    // Erased last, as killing a story still looks up its document.
    documents.erase(document);
}

// ---- frames over text-frame art

namespace {

// Makes a frame and puts it at a place in its story's order, which decides the lines it shows. A
// place past the end means the end. The story must exist.
uint64_t addFrame(__HostTextEngineState& e, uint64_t story, uint64_t art, size_t at) {
    auto data = std::make_unique<__TextFrameData>();
    data->story = story;
    data->art = art;
    uint64_t document = e.known(story)->document;
    uint64_t frame = e.make(__TextKind::textFrame, std::move(data), document);
    auto& frames = e.stories.at(story).frames;
    frames.insert(frames.begin() + ptrdiff_t(std::min(at, frames.size())), frame);
    return frame;
}

} // namespace

// Gives 0 for art that is missing, is not a text frame, or has no frame object.
uint64_t __textFrameOfArt(const __HostState& s, uint64_t art) {
    const __HostArt* a = s.model.art(art);
    if (!a || a->type != kHostTextFrameArt)
        return 0;
    auto it = s.text.frameOfArt.find(art);
    return it == s.text.frameOfArt.end() ? 0 : it->second;
}

// New text-frame art starts with an empty story of its own; threading moves it into another one
// later.
void __textArtMade(__HostState& s, uint64_t art) {
    const __HostArt* a = s.model.art(art);
    if (!a)
        return;
    uint64_t story = s.text.newStory(a->document, u"");
    s.text.frameOfArt[art] = addFrame(s.text, story, art, 0);
}

void __textArtCopied(__HostState& s, uint64_t source, uint64_t copy) {
    const __HostArt* a = s.model.art(copy);
    uint64_t frame = __textFrameOfArt(s, source);
    const __TextObject* f = s.text.known(frame);
    // Without a source frame to copy from, the copy is treated as new art.
    if (!a || !f) {
        __textArtMade(s, copy);
        return;
    }
    // The copy gets the lines that this frame shows, not the whole of a threaded story, and
    // becomes the single frame of a new one.
    const auto [start, end] = __textFrameSpan(s, frame);
    const __TextStoryModel& from = s.text.stories.at(static_cast<const __TextFrameData&>(*f->data).story);
    uint64_t story = s.text.newStory(a->document, from.text.substr(size_t(start), size_t(end - start)));
    __TextStoryModel& to = s.text.stories.at(story);
    // The entries are copied whole so that the copied indices keep their meaning; the reindex then
    // frees those the copied lines do not use.
    to.props = from.props;
    to.charProps.assign(from.charProps.begin() + start, from.charProps.begin() + end);
    to.kerns.assign(from.kerns.begin() + start, from.kerns.begin() + end);
    __textReindex(to);
    // A copy into another document brings the named styles its text uses.
    for (uint32_t i = 0; i < to.props.size(); ++i)
        if (to.propUses[i])
            to.props[i] = __textAdoptProps(s.text, to.props[i], from.document, to.document);
    // Adopting may have changed the sets, so their hashes are out of date and have to be built
    // again.
    __textReindex(to);
    // The paragraphs the lines come from.
    const int32_t first = __textParagraphAt(from, start);
    // The copy's first paragraph takes the record of the one in which the frame's text starts, and
    // the rest follow in order.
    for (size_t i = 0; i < to.paras.size() && size_t(first) + i < from.paras.size(); ++i)
        to.paras[i] = __textAdoptPara(s.text, from.paras[size_t(first) + i], from.document, to.document);
    s.text.frameOfArt[copy] = addFrame(s.text, story, copy, 0);
}

// Follows the removal of art: its frame dies, and a story left without frames dies too.
void __textArtGone(__HostState& s, uint64_t art) {
    auto it = s.text.frameOfArt.find(art);
    if (it == s.text.frameOfArt.end())
        return;
    uint64_t frame = it->second;
    s.text.frameOfArt.erase(it);
    __TextObject* f = s.text.known(frame);
    if (!f || !f->alive)
        return;
    uint64_t story = static_cast<__TextFrameData&>(*f->data).story;
    // The frame object can outlive this while a caller references it, so it must stop naming the
    // art.
    static_cast<__TextFrameData&>(*f->data).art = 0;
    if (__TextStoryModel* m = s.text.storyModel(story)) {
        // Killing a frame does not take it out of its story's list, so that is done here. The
        // number of the story was read earlier because the kill may destroy the frame.
        std::erase(m->frames, frame);
        s.text.kill(frame);
        if (m->frames.empty())
            s.text.kill(story);
    }
}

// ---- what tests build and read (HostText.h)

namespace {

// What tests change in a document's text during an undo step, as a plug-in's entries do, joins the step.
__HostState& st(Host& host) {
    // The setters below reach the state through here, so the notice comes before their first
    // change. The getters use host.state() and give no notice.
    __beforeDocumentChange(host.state());
    return host.state();
}

// Goes from art to frame to story, and gives 0 where a link is missing.
uint64_t storyOfArt(const Host& host, HostArtHandle art) {
    uint64_t frame = __textFrameOfArt(host.state(), handleId(art));
    const auto it = host.state().text.objects.find(frame);
    if (!frame || it == host.state().text.objects.end())
        return 0;
    return static_cast<const __TextFrameData&>(*it->second.data).story;
}

} // namespace

// The art comes with an empty story, which then receives the text. Null means that no art was
// made, and nothing more is done.
HostArtHandle addTextFrame(Host& host, HostArtHandle container, const HostRealRect& rect, const std::u16string& text) {
    HostArtHandle art = addRectArt(host, container, kHostTextFrameArt, rect);
    if (art)
        __textReplaceAll(st(host).text, storyOfArt(host, art), text);
    return art;
}

HostArtHandle threadTextFrame(Host& host, HostArtHandle previous, const HostRealRect& rect) {
    __HostState& s = st(host);
    uint64_t prevFrame = __textFrameOfArt(s, handleId(previous));
    const __HostArt* prev = s.model.art(handleId(previous));
    // Checked before the art is made, so a refusal leaves nothing behind. The new art goes into
    // the same parent as the previous one.
    if (!prevFrame || !prev || !prev->parent)
        return nullptr;
    HostArtHandle art = addRectArt(host, handleRef<HostArtHandle>(prev->parent), kHostTextFrameArt, rect);
    if (!art)
        return nullptr;
    // The new art came with a story of its own: it gives that up and joins the previous frame's story.
    uint64_t story = storyOfArt(host, previous);
    uint64_t ownFrame = s.text.frameOfArt.at(handleId(art));
    uint64_t ownStory = static_cast<__TextFrameData&>(*s.text.known(ownFrame)->data).story;
    // Cleared first, so that the story's kill has no frame of its own left to end.
    s.text.stories.at(ownStory).frames.clear();
    s.text.kill(ownFrame);
    s.text.kill(ownStory);
    auto& frames = s.text.stories.at(story).frames;
    // The new frame goes right after the previous one, not at the end: threading from A in {A, B}
    // gives {A, new, B}.
    size_t at = size_t(std::find(frames.begin(), frames.end(), prevFrame) - frames.begin()) + 1;
    s.text.frameOfArt[handleId(art)] = addFrame(s.text, story, handleId(art), at);
    return art;
}

// Describes the whole story that the art belongs to, with its place among the document's stories.
// Art without a story gives a default result.
HostTextStoryInfo textStoryOf(const Host& host, HostArtHandle art) {
    HostTextStoryInfo info;
    const __HostState& s = host.state();
    uint64_t story = storyOfArt(host, art);
    auto it = s.text.stories.find(story);
    if (it == s.text.stories.end())
        return info;
    info.story = handleRef<ATE::_Story*>(story);
    info.text = it->second.text;
    const auto& doc = s.text.documents.at(it->second.document).stories;
    info.index = int32_t(std::find(doc.begin(), doc.end(), story) - doc.begin());
    for (uint64_t f : it->second.frames)
        info.frames.push_back(handleRef<ATE::_TextFrame*>(f));
    info.reflowSuspended = it->second.reflowSuspended;
    return info;
}

// Replaces the text of the whole story, so the other frames threaded with this one change as well.
bool setFrameText(Host& host, HostArtHandle frame, const std::u16string& text) {
    uint64_t story = storyOfArt(host, frame);
    if (!story)
        return false;
    __textReplaceAll(st(host).text, story, text);
    return true;
}

// Gives the whole story's text, not just the lines that this frame shows.
std::u16string frameText(const Host& host, HostArtHandle frame) {
    auto it = host.state().text.stories.find(storyOfArt(host, frame));
    return it == host.state().text.stories.end() ? std::u16string() : it->second.text;
}

// Counts the property sets in use: freed slots stay in props and are subtracted.
size_t textPropertySets(const Host& host, HostArtHandle frame) {
    auto it = host.state().text.stories.find(storyOfArt(host, frame));
    if (it == host.state().text.stories.end())
        return 0;
    return it->second.props.size() - it->second.freeProps.size();
}

// Splits the whole story into lines and strips the CR and LF at their ends. An empty line stays as
// an empty string, so "a\r\rb" gives three lines.
std::vector<std::string> frameLines(const Host& host, HostArtHandle frame) {
    const std::u16string text = frameText(host, frame);
    std::vector<std::string> out;
    for (auto [start, end] : __textLines(text)) {
        while (end > start && (text[size_t(end) - 1] == u'\r' || text[size_t(end) - 1] == u'\n'))
            --end;
        out.push_back(hostUtf8(text.substr(size_t(start), size_t(end - start))));
    }
    return out;
}

// A killed range gives no span, even if it is still referenced.
std::optional<std::pair<int32_t, int32_t>> textRangeSpan(const Host& host, HostTextRangeRef range) {
    auto it = host.state().text.objects.find(handleId(range));
    if (it == host.state().text.objects.end() || it->second.kind != __TextKind::textRange || !it->second.alive)
        return std::nullopt;
    const auto& r = static_cast<const __TextRangeData&>(*it->second.data);
    return std::pair{r.start, r.end};
}

// ---- attributes, styles, kerning, selection and focus as tests set them

namespace {

// Turns a caller's value into the stored form, or refuses it. The value's type must match the
// attribute's exactly: an integer is not taken for a real. Fonts, paints and lists cannot be set
// this way.
std::optional<__TextCharValue> charValue(int attribute, const TextAttrValue& v) {
    if (attribute < 0 || attribute >= kTextCharAttrCount)
        return std::nullopt;
    const __TextAttrType type = kTextCharAttrTypes[size_t(attribute)];
    if ((type == T::boolean || type == T::integer) && std::holds_alternative<int32_t>(v))
        return __TextCharValue(std::get<int32_t>(v));
    if (type == T::real && std::holds_alternative<float>(v) && __textHoldsCharReal(attribute, std::get<float>(v)))
        return __TextCharValue(std::get<float>(v));
    return std::nullopt;
}

// The paragraph counterpart; tab stops and character sets are refused.
std::optional<__TextParaValue> paraValue(int attribute, const TextAttrValue& v) {
    if (attribute < 0 || attribute >= kTextParaAttrCount)
        return std::nullopt;
    const __TextAttrType type = kTextParaAttrTypes[size_t(attribute)];
    if ((type == T::boolean || type == T::integer) && std::holds_alternative<int32_t>(v))
        return __TextParaValue(std::get<int32_t>(v));
    if (type == T::real && std::holds_alternative<float>(v) && __textHoldsParaReal(attribute, std::get<float>(v)))
        return __TextParaValue(std::get<float>(v));
    return std::nullopt;
}

// Integers and reals are the only kinds passed on. An attribute holding another kind, such as a
// paint, looks the same as one that is not set.
template <class Value> std::optional<TextAttrValue> publicValue(const std::optional<Value>& v) {
    if (v && std::holds_alternative<int32_t>(*v))
        return TextAttrValue(std::get<int32_t>(*v));
    if (v && std::holds_alternative<float>(*v))
        return TextAttrValue(std::get<float>(*v));
    return std::nullopt;
}

// Picked for a host that can change: going through st announces a change, even if the caller then
// refuses its arguments. The const overload below only looks.
__TextStoryModel* storyModelOf(Host& host, HostArtHandle art) {
    return st(host).text.storyModel(storyOfArt(host, art));
}
const __TextStoryModel* storyModelOf(const Host& host, HostArtHandle art) {
    auto it = host.state().text.stories.find(storyOfArt(host, art));
    return it == host.state().text.stories.end() ? nullptr : &it->second;
}

// Asks the art model first, because documentModel would otherwise create a text model for an
// unknown document.
__TextDocumentModel* documentOf(Host& host, HostDocumentRef document) {
    if (!host.state().model.document(handleId(document)))
        return nullptr;
    return &st(host).text.documentModel(handleId(document));
}

// Unlike styleChars, this passes over styles that have been killed.
const __TextStyleData* styleData(const __HostTextEngineState& e, uint64_t id) {
    auto it = e.objects.find(id);
    return it == e.objects.end() || !it->second.alive ? nullptr : &__payload<__TextStyleData>(it->second);
}

uint64_t styleByName(const __HostTextEngineState& e, const std::vector<uint64_t>& styles, const std::u16string& name) {
    for (uint64_t id : styles)
        if (const __TextStyleData* d = styleData(e, id); d && d->name == name)
            return id;
    return 0;
}

template <class Attrs, class Convert>
bool defineStyle(Host& host, HostDocumentRef document, const std::u16string& name,
                 const std::vector<std::pair<int, TextAttrValue>>& attributes, bool chars, Convert&& convert) {
    __TextDocumentModel* d = documentOf(host, document);
    if (!d || name.empty())
        return false;
    Attrs attrs;
    // The values are converted before the style is touched, so one bad value leaves it as it was.
    // An attribute listed twice keeps its last value.
    for (const auto& [attribute, value] : attributes) {
        auto v = convert(attribute, value);
        if (!v)
            return false;
        attrs.values[size_t(attribute)] = *v;
    }
    __HostTextEngineState& e = st(host).text;
    std::vector<uint64_t>& styles = chars ? d->charStyles : d->paraStyles;
    // A style of that name is redefined in place. It keeps its number, so text that uses it takes
    // on the new attributes.
    uint64_t id = styleByName(e, styles, name);
    if (!id) {
        auto data = std::make_unique<__TextStyleData>();
        data->name = name;
        id = e.make(chars ? __TextKind::charStyle : __TextKind::paraStyle, std::move(data), handleId(document));
        styles.push_back(id);
    }
    __keepTextStyle(host.state(), id);
    // The whole set is replaced: attributes not in the list become unset. The other half of the
    // style's payload is left alone.
    if constexpr (std::is_same_v<Attrs, __TextCharAttrs>)
        __payload<__TextStyleData>(*e.known(id)).chars = attrs;
    else
        __payload<__TextStyleData>(*e.known(id)).paras = attrs;
    return true;
}

std::vector<std::u16string> styleNames(const Host& host, HostDocumentRef document, bool chars) {
    std::vector<std::u16string> out;
    auto d = host.state().text.documents.find(handleId(document));
    // A document whose text model has not been built yet is answered with the "Normal" style it
    // would start with, so that asking does not build it.
    if (d == host.state().text.documents.end()) {
        if (host.state().model.document(handleId(document)))
            out.push_back(u"Normal");
        return out;
    }
    for (uint64_t id : chars ? d->second.charStyles : d->second.paraStyles)
        if (const __TextStyleData* data = styleData(host.state().text, id))
            out.push_back(data->name);
    return out;
}

} // namespace

bool setLocalCharAttribute(Host& host, HostArtHandle art, int32_t start, int32_t end, int attribute,
                           std::optional<TextAttrValue> value) {
    __TextStoryModel* m = storyModelOf(host, art);
    // No value means that the attribute is cleared. A value that charValue refuses leaves this
    // empty too, so the test below tells the two apart.
    std::optional<__TextCharValue> v = value ? charValue(attribute, *value) : std::nullopt;
    if (!m || start < 0 || start > end || end > int32_t(m->text.size()) || attribute < 0 ||
        attribute >= kTextCharAttrCount || (value && !v))
        return false;
    for (int32_t i = start; i < end; ++i) {
        // A copy, because other characters may share the entry; __textSetProps then finds or makes
        // the entry for the changed set.
        __TextStoryModel::Props props = m->props[m->charProps[size_t(i)]];
        props.local.values[size_t(attribute)] = v;
        __textSetProps(*m, size_t(i), props);
    }
    return true;
}

// Reads the character's own attribute alone, without its style or the document's defaults.
std::optional<TextAttrValue> localCharAttribute(const Host& host, HostArtHandle art, int32_t at, int attribute) {
    const __TextStoryModel* m = storyModelOf(host, art);
    if (!m || at < 0 || at >= int32_t(m->text.size()) || attribute < 0 || attribute >= kTextCharAttrCount)
        return std::nullopt;
    return publicValue(m->props[m->charProps[size_t(at)]].local.values[size_t(attribute)]);
}

bool setLocalParaAttribute(Host& host, HostArtHandle art, int32_t paragraph, int attribute,
                           std::optional<TextAttrValue> value) {
    __TextStoryModel* m = storyModelOf(host, art);
    std::optional<__TextParaValue> v = value ? paraValue(attribute, *value) : std::nullopt;
    if (!m || paragraph < 0 || paragraph >= int32_t(m->paras.size()) || attribute < 0 ||
        attribute >= kTextParaAttrCount || (value && !v))
        return false;
    // Each paragraph has a record of its own, so it can be changed in place, unlike the shared
    // character sets.
    m->paras[size_t(paragraph)].local.values[size_t(attribute)] = v;
    return true;
}

std::optional<TextAttrValue> localParaAttribute(const Host& host, HostArtHandle art, int32_t paragraph, int attribute) {
    const __TextStoryModel* m = storyModelOf(host, art);
    if (!m || paragraph < 0 || paragraph >= int32_t(m->paras.size()) || attribute < 0 ||
        attribute >= kTextParaAttrCount)
        return std::nullopt;
    return publicValue(m->paras[size_t(paragraph)].local.values[size_t(attribute)]);
}

// A default can be replaced but not cleared, as the value is not optional.
bool setCharDefault(Host& host, HostDocumentRef document, int attribute, TextAttrValue value) {
    __TextDocumentModel* d = documentOf(host, document);
    auto v = charValue(attribute, value);
    if (!d || !v)
        return false;
    d->charDefaults.values[size_t(attribute)] = *v;
    return true;
}

bool setParaDefault(Host& host, HostDocumentRef document, int attribute, TextAttrValue value) {
    __TextDocumentModel* d = documentOf(host, document);
    auto v = paraValue(attribute, value);
    if (!d || !v)
        return false;
    d->paraDefaults.values[size_t(attribute)] = *v;
    return true;
}

// Gives nothing for a document without a text model, since reading does not build one.
std::optional<TextAttrValue> charDefault(const Host& host, HostDocumentRef document, int attribute) {
    auto d = host.state().text.documents.find(handleId(document));
    if (d == host.state().text.documents.end() || attribute < 0 || attribute >= kTextCharAttrCount)
        return std::nullopt;
    return publicValue(d->second.charDefaults.values[size_t(attribute)]);
}

std::optional<TextAttrValue> paraDefault(const Host& host, HostDocumentRef document, int attribute) {
    auto d = host.state().text.documents.find(handleId(document));
    if (d == host.state().text.documents.end() || attribute < 0 || attribute >= kTextParaAttrCount)
        return std::nullopt;
    return publicValue(d->second.paraDefaults.values[size_t(attribute)]);
}

// Reads what the named style itself sets; the document's defaults do not fill in for an unset
// attribute.
std::optional<TextAttrValue> charStyleAttribute(const Host& host, HostDocumentRef document, const std::u16string& name,
                                                int attribute) {
    auto d = host.state().text.documents.find(handleId(document));
    if (d == host.state().text.documents.end() || attribute < 0 || attribute >= kTextCharAttrCount)
        return std::nullopt;
    const __TextStyleData* data =
        styleData(host.state().text, styleByName(host.state().text, d->second.charStyles, name));
    return data ? publicValue(data->chars.values[size_t(attribute)]) : std::nullopt;
}

bool defineCharStyle(Host& host, HostDocumentRef document, const std::u16string& name,
                     const std::vector<std::pair<int, TextAttrValue>>& attributes) {
    return defineStyle<__TextCharAttrs>(host, document, name, attributes, true, &charValue);
}

bool defineParaStyle(Host& host, HostDocumentRef document, const std::u16string& name,
                     const std::vector<std::pair<int, TextAttrValue>>& attributes) {
    return defineStyle<__TextParaAttrs>(host, document, name, attributes, false, &paraValue);
}

std::vector<std::u16string> charStyleNames(const Host& host, HostDocumentRef document) {
    return styleNames(host, document, true);
}

std::vector<std::u16string> paraStyleNames(const Host& host, HostDocumentRef document) {
    return styleNames(host, document, false);
}

// Gives the characters a named style and keeps their local attributes, which still win over it. An
// empty name takes the style away.
bool setNamedCharStyle(Host& host, HostArtHandle art, int32_t start, int32_t end, const std::u16string& name) {
    __TextStoryModel* m = storyModelOf(host, art);
    if (!m || start < 0 || start > end || end > int32_t(m->text.size()))
        return false;
    uint64_t style = 0;
    // An unknown name is refused here, before any character has changed.
    if (!name.empty() &&
        !(style = styleByName(st(host).text, st(host).text.documentModel(m->document).charStyles, name)))
        return false;
    for (int32_t i = start; i < end; ++i) {
        __TextStoryModel::Props props = m->props[m->charProps[size_t(i)]];
        props.style = style;
        __textSetProps(*m, size_t(i), props);
    }
    return true;
}

// The name rules are those of setNamedCharStyle, but the style is looked up among the paragraph
// styles.
bool setNamedParaStyle(Host& host, HostArtHandle art, int32_t paragraph, const std::u16string& name) {
    __TextStoryModel* m = storyModelOf(host, art);
    if (!m || paragraph < 0 || paragraph >= int32_t(m->paras.size()))
        return false;
    uint64_t style = 0;
    if (!name.empty() &&
        !(style = styleByName(st(host).text, st(host).text.documentModel(m->document).paraStyles, name)))
        return false;
    m->paras[size_t(paragraph)].style = style;
    return true;
}

// An empty string stands for a bad position as well as for a character without a style.
std::u16string namedCharStyleAt(const Host& host, HostArtHandle art, int32_t at) {
    const __TextStoryModel* m = storyModelOf(host, art);
    if (!m || at < 0 || at >= int32_t(m->text.size()))
        return u"";
    const __TextStyleData* d = styleData(host.state().text, m->props[m->charProps[size_t(at)]].style);
    return d ? d->name : u"";
}

std::u16string namedParaStyleAt(const Host& host, HostArtHandle art, int32_t paragraph) {
    const __TextStoryModel* m = storyModelOf(host, art);
    if (!m || paragraph < 0 || paragraph >= int32_t(m->paras.size()))
        return u"";
    const __TextStyleData* d = styleData(host.state().text, m->paras[size_t(paragraph)].style);
    return d ? d->name : u"";
}

// There is one kern per character, so the position must be that of a character; the end of the
// text is refused.
bool setTextKern(Host& host, HostArtHandle art, int32_t at, int32_t value) {
    __TextStoryModel* m = storyModelOf(host, art);
    if (!m || at < 0 || at >= int32_t(m->text.size()))
        return false;
    m->kerns[size_t(at)] = value;
    return true;
}

std::optional<int32_t> textKern(const Host& host, HostArtHandle art, int32_t at) {
    const __TextStoryModel* m = storyModelOf(host, art);
    if (!m || at < 0 || at >= int32_t(m->text.size()))
        return std::nullopt;
    return m->kerns[size_t(at)];
}

bool setTextSelection(Host& host, HostDocumentRef document, const std::vector<TextSpanInfo>& spans) {
    __TextDocumentModel* d = documentOf(host, document);
    if (!d)
        return false;
    // The spans are checked first, so one bad span leaves the old selection as it was. Each must
    // lie in a story of this document and may end at the text's end.
    for (const TextSpanInfo& span : spans) {
        auto it = st(host).text.stories.find(handleId(span.story));
        if (it == st(host).text.stories.end() || it->second.document != handleId(document) || span.start < 0 ||
            span.start > span.end || span.end > int32_t(it->second.text.size()))
            return false;
    }
    d->selection.clear();
    for (const TextSpanInfo& span : spans)
        d->selection.push_back({handleId(span.story), span.start, span.end});
    return true;
}

std::vector<TextSpanInfo> textSelection(const Host& host, HostDocumentRef document) {
    std::vector<TextSpanInfo> out;
    auto d = host.state().text.documents.find(handleId(document));
    if (d != host.state().text.documents.end())
        for (const auto& span : d->second.selection)
            out.push_back(TextSpanInfo{handleRef<ATE::_Story*>(span.story), span.start, span.end});
    return out;
}

bool setTextFocus(Host& host, HostDocumentRef document, ATE::_Story* story) {
    __TextDocumentModel* d = documentOf(host, document);
    // The story must be in this document's list; a null story skips that test.
    if (!d || (story && std::find(d->stories.begin(), d->stories.end(), handleId(story)) == d->stories.end()))
        return false;
    d->focus = handleId(story);
    return true;
}

ATE::_Story* textFocus(const Host& host, HostDocumentRef document) {
    auto d = host.state().text.documents.find(handleId(document));
    return d == host.state().text.documents.end() ? nullptr : handleRef<ATE::_Story*>(d->second.focus);
}

// Makes a font object under a fresh number and adds nothing to the host's own list of fonts.
ATE::_Font* addEngineFontWithoutHostFont(Host& host) {
    return handleRef<ATE::_Font*>(st(host).text.fontObject(newHandleId()));
}

// Works on a live paint object; a killed one, or a handle of another kind, is refused.
bool markPaintUnconvertible(Host& host, ATE::_ApplicationPaint* paint) {
    __TextObject* o = st(host).text.live(handleId(paint), __TextKind::applicationPaint);
    if (!o || !o->data)
        return false;
    __payload<__TextPaintData>(*o).paint.convertible = false;
    return true;
}

void plantInspectorArray(Host& host, const std::vector<std::optional<TextArrayItem>>& items) {
    // Each item keeps its type, a missing one stays missing, and a pointer is turned into its
    // handle's number.
    std::vector<std::optional<std::variant<int32_t, float, uint64_t>>> planted;
    for (const auto& item : items) {
        if (!item)
            planted.push_back(std::nullopt);
        else if (std::holds_alternative<int32_t>(*item))
            planted.push_back(std::get<int32_t>(*item));
        else if (std::holds_alternative<float>(*item))
            planted.push_back(std::get<float>(*item));
        else
            planted.push_back(handleId(std::get<const void*>(*item)));
    }
    // Setting the array also clears the null flag, and plantNullInspectorArray does the reverse,
    // so the later of the two calls decides.
    st(host).text.plantedInspectorArray = std::move(planted);
    st(host).text.plantedInspectorArrayNull = false;
}

void plantNullInspectorArray(Host& host) {
    st(host).text.plantedInspectorArray.reset();
    st(host).text.plantedInspectorArrayNull = true;
}

} // namespace hostsim
