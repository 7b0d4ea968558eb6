// Reading a simple SVG `<text>` into text-frame art with a story, and writing text-frame art back as `<text>`.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "HostArtModelBuild.h"
#include "HostDocumentModel.h"
#include "HostState.h"
#include "HostSvgText.h"
#include "HostTextSvg.h"
#include "HostXmlText.h"

namespace hostsim {

namespace {

constexpr double kBaselineDrop = 12.0; // from the rectangle's top to the first baseline (SVG y)
constexpr double kCharWidth = 10.0;
constexpr double kLineHeight = 14.0;

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmedText(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1));
}

// A number, "px" allowed, that the host's 32-bit geometry can hold.
std::optional<double> readLength(std::string_view value) {
    std::string text = trimmedText(value);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0)
        text.resize(text.size() - 2);
    std::vector<double> numbers;
    if (!readNumberList(text, &numbers) || numbers.size() != 1 || !std::isfinite(float(numbers[0])))
        return std::nullopt;
    return numbers[0];
}

// An attribute that may be missing (0); nothing when it is there and cannot be read as one length.
std::optional<double> position(pugi::xml_node e, const char* name) {
    pugi::xml_attribute a = e.attribute(name);
    return a ? readLength(a.value()) : std::optional<double>(0.0);
}

bool isCharacterData(pugi::xml_node n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

bool hasTransform(pugi::xml_node e) {
    for (pugi::xml_node n = e; n; n = n.parent())
        if (n.type() == pugi::node_element && n.attribute("transform"))
            return true;
    return false;
}

// Character data and tspans of character data only; the host cannot hold more as a story.
bool isSimple(pugi::xml_node text) {
    if (hasTransform(text))
        return false;
    for (pugi::xml_node child : text.children()) {
        if (isCharacterData(child))
            continue;
        if (child.type() != pugi::node_element || std::string(child.name()) != "tspan" || child.attribute("transform"))
            return false;
        for (pugi::xml_node inner : child.children())
            if (!isCharacterData(inner))
                return false;
    }
    return true;
}

// White-space runs as one space, none at either end.
std::string collapsed(const std::string& text) {
    std::string out;
    bool pending = false;
    for (char c : text) {
        if (isXmlSpace(c)) {
            pending = true;
            continue;
        }
        if (pending && !out.empty())
            out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

// Whether white space in the element is kept as it stands (xml:space="preserve" on it or the nearest ancestor that
// says).
bool preservesSpace(pugi::xml_node e) {
    for (pugi::xml_node n = e; n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute space = n.attribute("xml:space"))
            return std::string_view(space.value()) == "preserve";
    return false;
}

// Preserved white space as SVG keeps it: every character stays, a line break stands as a space. Tabs stay tabs: the
// story holds them, where a viewer draws a space.
std::string preserved(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

std::u16string storyText(pugi::xml_node text, std::vector<size_t>* paragraphLengths) {
    const bool preserve = preservesSpace(text);
    std::vector<std::string> paragraphs(1);
    for (pugi::xml_node child : text.children()) {
        if (isCharacterData(child)) {
            paragraphs.back() += child.value();
            continue;
        }
        if (child.attribute("x") || child.attribute("y") || child.attribute("dy"))
            paragraphs.emplace_back();
        for (pugi::xml_node inner : child.children())
            paragraphs.back() += inner.value();
    }
    std::u16string story;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        std::u16string paragraph = hostUtf16(preserve ? preserved(paragraphs[i]) : collapsed(paragraphs[i]));
        // Characters, not UTF-16 units: a pair is one glyph cell.
        paragraphLengths->push_back(size_t(
            std::count_if(paragraph.begin(), paragraph.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; })));
        story += (i ? u"\r" : u"") + paragraph;
    }
    return story;
}

// A CSS property from `style`, else the attribute of that name.
std::optional<std::string> property(pugi::xml_node e, const char* name) {
    if (pugi::xml_attribute style = e.attribute("style"))
        if (std::optional<std::string> value = __cssProperty(style.value(), name))
            return value;
    if (pugi::xml_attribute a = e.attribute(name))
        return std::string(a.value());
    return std::nullopt;
}

// The engine font of the first host font of the first family named; 0 for none.
uint64_t fontOfFamilies(const __HostState& s, const std::string& families) {
    std::string first = trimmedText(families.substr(0, families.find(',')));
    if (first.size() >= 2 && (first.front() == '"' || first.front() == '\'') && first.back() == first.front())
        first = trimmedText(first.substr(1, first.size() - 2));
    for (const __HostFont& f : s.app.fonts)
        if (!first.empty() && f.family == first)
            return f.textFont;
    return 0;
}

void setEveryChar(__TextStoryModel& m, int attribute, const __TextCharValue& value) {
    // Each record once, however many characters share it.
    std::vector<std::optional<uint32_t>> becomes(m.props.size());
    for (uint32_t& index : m.charProps) {
        if (!becomes[index]) {
            __TextStoryModel::Props props = m.props[index];
            props.local.values[size_t(attribute)] = value;
            becomes[index] = __textInternProps(m, props);
        }
        index = *becomes[index];
    }
}

bool sameParagraph(const __TextStoryModel::Para& a, const __TextStoryModel::Para& b) {
    return a.local == b.local && a.style == b.style;
}

// The sequence of `count` records as runs; `key(i)` equal to `key(i - 1)` says record i is record i - 1's without
// comparing them.
template <class T, class Key, class Record, class Same>
__TextStoryAsRead::Runs<T> runsOf(size_t count, Key&& key, Record&& record, Same&& same) {
    __TextStoryAsRead::Runs<T> runs;
    for (size_t i = 0; i < count; ++i) {
        if (!runs.empty() && (key(i) == key(i - 1) || same(runs.back().second, record(i))))
            ++runs.back().first;
        else
            runs.emplace_back(1, record(i));
    }
    return runs;
}

// Whether the `count` records are the runs' sequence.
template <class T, class Key, class Record, class Same>
bool sameAsRuns(const __TextStoryAsRead::Runs<T>& runs, size_t count, Key&& key, Record&& record, Same&& same) {
    size_t i = 0;
    for (const auto& [length, value] : runs)
        for (size_t k = 0; k < length; ++k, ++i)
            if (i >= count || (!(k && key(i) == key(i - 1)) && !same(record(i), value)))
                return false;
    return i == count;
}

std::shared_ptr<const __TextStoryAsRead> snapshot(const __TextStoryModel& m, const HostRealRect& rect) {
    auto read = std::make_shared<__TextStoryAsRead>();
    read->rect = rect;
    read->text = m.text;
    auto propsKey = [&](size_t i) { return m.charProps[i]; };
    auto props = [&](size_t i) -> const __TextStoryModel::Props& { return m.props[m.charProps[i]]; };
    read->chars = runsOf<__TextStoryModel::Props>(m.charProps.size(), propsKey, props, std::equal_to<>());
    auto kern = [&](size_t i) { return m.kerns[i]; };
    read->kerns = runsOf<int32_t>(m.kerns.size(), kern, kern, std::equal_to<>());
    auto noKey = [](size_t i) { return i; };
    auto para = [&](size_t i) -> const __TextStoryModel::Para& { return m.paras[i]; };
    read->paras = runsOf<__TextStoryModel::Para>(m.paras.size(), noKey, para, sameParagraph);
    return read;
}

uint64_t storyOfFrame(const __HostState& s, uint64_t frame) {
    auto it = s.text.objects.find(frame);
    if (!frame || it == s.text.objects.end() || !it->second.data)
        return 0;
    return static_cast<const __TextFrameData&>(*it->second.data).story;
}

// The rectangle's left and top as SVG x and y.
double svgX(const HostRealRect& rect) {
    return double(rect.left);
}
double svgY(const HostRealRect& rect) {
    return kBaselineDrop - double(rect.top);
}

// Points x and y at the rectangle's place, keeping the element's own text where the reader would place it there.
void placeAt(pugi::xml_node e, const HostRealRect& rect) {
    for (const bool isY : {false, true}) {
        const char* name = isY ? "y" : "x";
        pugi::xml_attribute a = e.attribute(name);
        std::optional<double> said = a ? readLength(a.value()) : std::optional<double>(0.0);
        if (said && (isY ? float(kBaselineDrop - *said) == rect.top : float(*said) == rect.left))
            continue;
        (a ? a : e.append_attribute(name)).set_value(formatDouble(isY ? svgY(rect) : svgX(rect)).c_str());
    }
}

} // namespace

bool __readSvgText(__HostState& s, pugi::xml_node text, uint64_t container, const std::string& xml,
                   std::vector<std::string>* warnings) {
    const std::optional<double> x = position(text, "x"), y = position(text, "y");
    if (!x || !y || !isSimple(text))
        return false;
    std::vector<size_t> lengths;
    const std::u16string story = storyText(text, &lengths);
    const uint64_t art = __addArt(s.model, container, kHostTextFrameArt);
    if (!art)
        return false;
    __HostArt& a = s.model.arts.at(art);
    a.xml = xml;
    const double top = *y - kBaselineDrop;
    const double width = std::max(kCharWidth, kCharWidth * double(*std::max_element(lengths.begin(), lengths.end())));
    const double height = kLineHeight * double(lengths.size());
    a.rect = HostRealRect{float(*x), float(-top), float(*x + width), float(-(top + height))};

    const uint64_t storyId = storyOfFrame(s, __textFrameOfArt(s, art));
    __TextStoryModel* m = s.text.storyModel(storyId);
    if (!m) // no engine story for it: the art keeps its element, written back as it came
        return true;
    __textReplaceAll(s.text, storyId, story);
    if (std::optional<std::string> size = property(text, "font-size")) {
        // A size the host does not hold stays only in the attribute, as written.
        const std::optional<double> points = readLength(*size);
        if (points && __textHoldsFontSize(*points))
            setEveryChar(*m, kTextCharFontSize, float(*points));
        else if (warnings)
            warnings->push_back(__xmlDescribe(text) + ": the font size \"" + *size +
                                "\" is no size the host holds; it is kept only as written");
    }
    if (std::optional<std::string> families = property(text, "font-family"))
        if (uint64_t font = fontOfFamilies(s, *families))
            setEveryChar(*m, kTextCharFont, font);
    m->asRead = snapshot(*m, a.rect);
    return true;
}

bool __textStoryUnchangedSinceRead(const __HostState& s, uint64_t story, const HostRealRect& rect) {
    auto it = s.text.stories.find(story);
    if (it == s.text.stories.end() || !it->second.asRead)
        return false;
    const __TextStoryModel& m = it->second;
    const __TextStoryAsRead& read = *m.asRead;
    if (std::memcmp(&read.rect, &rect, sizeof(rect)) != 0 || m.text != read.text)
        return false;
    auto propsKey = [&](size_t i) { return m.charProps[i]; };
    auto props = [&](size_t i) -> const __TextStoryModel::Props& { return m.props[m.charProps[i]]; };
    auto kern = [&](size_t i) { return m.kerns[i]; };
    auto noKey = [](size_t i) { return i; };
    auto para = [&](size_t i) -> const __TextStoryModel::Para& { return m.paras[i]; };
    return sameAsRuns(read.chars, m.charProps.size(), propsKey, props, std::equal_to<>()) &&
           sameAsRuns(read.kerns, m.kerns.size(), kern, kern, std::equal_to<>()) &&
           sameAsRuns(read.paras, m.paras.size(), noKey, para, sameParagraph);
}

std::string __svgTextElement(const __HostState& s, uint64_t art, std::vector<std::string>* warnings) {
    const __HostArt* a = s.model.art(art);
    if (!a)
        return {};
    const uint64_t frame = __textFrameOfArt(s, art);
    const uint64_t story = storyOfFrame(s, frame);
    auto it = s.text.stories.find(story);
    if (it == s.text.stories.end()) // no engine story: what came from the file, if anything
        return a->xml;
    if (it->second.frames.empty() || it->second.frames.front() != frame)
        return {};
    if (!a->xml.empty() && __textStoryUnchangedSinceRead(s, story, a->rect))
        return a->xml;

    pugi::xml_document out;
    pugi::xml_node e = out.append_child("text");
    pugi::xml_document read;
    if (!a->xml.empty() && read.load_buffer(a->xml.data(), a->xml.size()))
        for (pugi::xml_attribute attribute : read.document_element().attributes())
            e.append_attribute(attribute.name()).set_value(attribute.value());
    if (a->xml.empty()) {
        e.append_attribute("x").set_value(formatDouble(svgX(a->rect)).c_str());
        e.append_attribute("y").set_value(formatDouble(svgY(a->rect)).c_str());
    } else {
        placeAt(e, a->rect);
    }

    const std::u16string& text = it->second.text;
    // Where a line holds white space a reader would collapse (tabs, runs, spaces at either end), the element says
    // that its white space is content.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find_first_of(u"\r\n", start);
        end = end == std::u16string::npos ? text.size() : end;
        const std::string line = hostUtf8(text.substr(start, end - start));
        if (collapsed(line) != line) {
            pugi::xml_attribute space = e.attribute("xml:space");
            (space ? space : e.append_attribute("xml:space")).set_value("preserve");
            break;
        }
        start = end + 1;
    }
    const std::string x = formatDouble(svgX(a->rect));
    pugi::xml_node into = e;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i > start)
            into.append_child(pugi::node_pcdata).set_value(hostUtf8(text.substr(start, i - start)).c_str());
        if (i == text.size())
            break;
        into = e.append_child("tspan");
        into.append_attribute("x").set_value(x.c_str());
        into.append_attribute("dy").set_value(formatDouble(kLineHeight).c_str());
        // CR LF is one break of a line, as it reads back.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return __xmlCompact(e, warnings);
}

} // namespace hostsim

// ---- what tests read (HostTextSvg.h)

namespace hostsim {

namespace {

const __TextStoryModel* storyModelOfArt(const Host& host, HostArtHandle art, uint64_t* story = nullptr) {
    const __HostState& s = host.state();
    const uint64_t id = storyOfFrame(s, __textFrameOfArt(s, handleId(art)));
    if (story)
        *story = id;
    auto it = s.text.stories.find(id);
    return it == s.text.stories.end() ? nullptr : &it->second;
}

} // namespace

std::u16string localFontName(const Host& host, HostArtHandle art, int32_t at) {
    const __TextStoryModel* m = storyModelOfArt(host, art);
    if (!m || at < 0 || at >= int32_t(m->charProps.size()))
        return {};
    const auto& value = m->props[m->charProps[size_t(at)]].local.values[kTextCharFont];
    const uint64_t* font = value ? std::get_if<uint64_t>(&*value) : nullptr;
    for (const __HostFont& f : host.state().app.fonts)
        if (font && *font && f.textFont == *font)
            return f.name;
    return {};
}

size_t textRecordsAsRead(const Host& host, HostArtHandle art) {
    const __TextStoryModel* m = storyModelOfArt(host, art);
    if (!m || !m->asRead)
        return 0;
    return m->asRead->chars.size() + m->asRead->kerns.size() + m->asRead->paras.size();
}

bool textUnchangedSinceRead(const Host& host, HostArtHandle art) {
    uint64_t story = 0;
    const __HostArt* a = host.state().model.art(handleId(art));
    return storyModelOfArt(host, art, &story) && a && __textStoryUnchangedSinceRead(host.state(), story, a->rect);
}

} // namespace hostsim
