// Reading a simple SVG `<text>` into text-frame art with a story, and writing text-frame art back as `<text>`.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

#include "HostArtModelBuild.h"
#include "HostDocumentModel.h"
#include "HostState.h"
#include "HostSvgNames.h"
#include "HostSvgText.h"
#include "HostTextAttributes.h"
#include "HostTextSvg.h"
#include "HostXmlText.h"

namespace hostsim {

namespace {

using Props = __TextStoryModel::Props;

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
bool isSimple(pugi::xml_node text, const __SvgNodeTest& aside) {
    if (hasTransform(text))
        return false;
    for (pugi::xml_node child : text.children()) {
        if (isCharacterData(child) || aside(child))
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

// The attribute of the host's own namespace with that local name, whatever prefix the file binds the namespace to.
pugi::xml_attribute ownAttribute(pugi::xml_node e, std::string_view local) {
    for (pugi::xml_attribute a : e.attributes()) {
        const std::string_view name = a.name();
        const size_t colon = name.find(':');
        if (colon == std::string_view::npos || name.substr(colon + 1) != local)
            continue;
        const std::string declaration = "xmlns:" + std::string(name.substr(0, colon));
        for (pugi::xml_node n = e; n.type() == pugi::node_element; n = n.parent())
            if (pugi::xml_attribute bound = n.attribute(declaration.c_str())) {
                if (std::string_view(bound.value()) == kHostsimNamespace)
                    return a;
                break;
            }
    }
    return {};
}

// How a line of a story ends, as the story holds it and as the file marks it.
struct LineEnd {
    const char16_t* story;
    const char* mark; // the value of the host's break attribute; null for a paragraph end, which needs none
};
constexpr LineEnd kLineEnds[] = {{u"\r\n", "crlf"}, {u"\r", nullptr}, {u"\n", "line"}};

// A line of a `<text>` as read: its characters before white space is handled, what ends the line before it, where it
// is drawn, and the tspans in it that carry attributes besides their place.
struct ReadLine {
    std::u16string raw;
    std::u16string end;
    std::optional<double> x, y;
    struct Piece {
        size_t start = 0, end = 0;
        __TextStoryAsRead::Attributes attributes;
    };
    std::vector<Piece> pieces;
};

// White space as the reader keeps it: every character under xml:space="preserve" (a line break as a space), else runs
// as one space and none at either end. `map` gets, for each position of `raw` and its end, the position it has after.
std::u16string spaced(const std::u16string& raw, bool preserve, std::vector<size_t>* map) {
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    std::u16string out;
    map->assign(raw.size() + 1, 0);
    bool pending = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        (*map)[i] = out.size();
        const char16_t c = raw[i];
        if (preserve) {
            out += c == u'\r' || c == u'\n' ? u' ' : c;
            continue;
        }
        if (space(c)) {
            pending = true;
            continue;
        }
        if (pending && !out.empty()) {
            out += u' ';
            (*map)[i] = out.size();
        }
        pending = false;
        out += c;
    }
    (*map)[raw.size()] = out.size();
    for (size_t& at : *map)
        at = std::min(at, out.size());
    return out;
}

// The story of a simple `<text>`, with where each line is drawn and the looks of its tspans.
std::u16string storyText(pugi::xml_node text, const __SvgNodeTest& aside, std::vector<size_t>* lineLengths,
                         __TextStoryAsRead* read) {
    const bool preserve = preservesSpace(text);
    std::vector<ReadLine> lines(1);
    std::optional<double> x = position(text, "x"), y = position(text, "y");
    lines[0].x = x;
    lines[0].y = y;
    auto empty = [&](const std::u16string& raw) {
        std::vector<size_t> map;
        return spaced(raw, preserve, &map).empty();
    };
    for (pugi::xml_node child : text.children()) {
        if (aside(child))
            continue;
        if (isCharacterData(child)) {
            lines.back().raw += hostUtf16(child.value());
            continue;
        }
        const pugi::xml_attribute mark = ownAttribute(child, "break");
        const bool positioned = child.attribute("x") || child.attribute("y") || child.attribute("dy");
        if (pugi::xml_attribute a = child.attribute("x"))
            x = readLength(a.value());
        if (pugi::xml_attribute a = child.attribute("y"))
            y = readLength(a.value());
        if (pugi::xml_attribute a = child.attribute("dy")) {
            const std::optional<double> dy = readLength(a.value());
            y = y && dy ? std::optional(*y + *dy) : std::nullopt;
        }
        // A positioned tspan before any character places the first line rather than starting a second.
        if (mark || (positioned && (lines.size() > 1 || !empty(lines[0].raw)))) {
            lines.emplace_back();
            lines.back().end = u"\r";
            for (const LineEnd& end : kLineEnds)
                if (mark && end.mark && std::string_view(mark.value()) == end.mark)
                    lines.back().end = end.story;
        }
        if (positioned) {
            lines.back().x = x;
            lines.back().y = y;
        }
        ReadLine::Piece piece;
        piece.start = lines.back().raw.size();
        for (pugi::xml_node inner : child.children())
            lines.back().raw += hostUtf16(inner.value());
        piece.end = lines.back().raw.size();
        for (pugi::xml_attribute a : child.attributes()) {
            const std::string_view name = a.name();
            if (name != "x" && name != "y" && name != "dy" && a != mark)
                piece.attributes.emplace_back(a.name(), a.value());
        }
        if (!piece.attributes.empty())
            lines.back().pieces.push_back(std::move(piece));
    }
    std::u16string story;
    for (const ReadLine& line : lines) {
        std::vector<size_t> map;
        const std::u16string content = spaced(line.raw, preserve, &map);
        story += line.end;
        for (const ReadLine::Piece& piece : line.pieces)
            if (map[piece.start] < map[piece.end])
                read->looks.push_back({int32_t(story.size() + map[piece.start]), int32_t(story.size() + map[piece.end]),
                                       piece.attributes});
        // Characters, not UTF-16 units: a pair is one glyph cell.
        lineLengths->push_back(
            size_t(std::count_if(content.begin(), content.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; })));
        story += content;
        read->lines.push_back({line.x, line.y});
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

// A colour written "#rgb" or "#rrggbb", as an RGB paint.
std::optional<__TextPaint> hexPaint(const std::string& text) {
    const std::string value = trimmedText(text);
    const bool shortForm = value.size() == 4;
    if ((value.size() != 7 && !shortForm) || value[0] != '#' ||
        !std::all_of(value.begin() + 1, value.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        const std::string digits =
            shortForm ? std::string(2, value[size_t(1 + i)]) : value.substr(size_t(1 + 2 * i), 2);
        channel[i] = float(std::stoi(digits, nullptr, 16)) / 255.0f;
    }
    __TextPaint paint;
    paint.color.kind = kHostThreeColor;
    paint.color.rgb = HostThreeColor{channel[0], channel[1], channel[2]};
    return paint;
}

// The look a tspan gives the characters it holds, as the writer writes it: font size, font family and an RGB fill.
void readLook(__HostState& s, __TextStoryModel& m, const __TextStoryAsRead::Look& look) {
    std::string style;
    auto said = [&](const char* name) -> std::optional<std::string> {
        if (std::optional<std::string> value = __cssProperty(style, name))
            return value;
        for (const auto& [attribute, value] : look.attributes)
            if (attribute == name)
                return value;
        return std::nullopt;
    };
    for (const auto& [attribute, value] : look.attributes)
        if (attribute == "style")
            style = value;
    std::vector<std::pair<int, __TextCharValue>> values;
    if (std::optional<std::string> size = said("font-size"))
        if (std::optional<double> points = readLength(*size); points && __textHoldsFontSize(*points))
            values.emplace_back(kTextCharFontSize, float(*points));
    if (std::optional<std::string> families = said("font-family"))
        if (uint64_t font = fontOfFamilies(s, *families))
            values.emplace_back(kTextCharFont, font);
    if (std::optional<std::string> fill = said("fill"))
        if (std::optional<__TextPaint> paint = hexPaint(*fill))
            values.emplace_back(kTextCharFillColor, *paint);
    for (int32_t i = look.start; i < look.end && !values.empty(); ++i) {
        Props props = m.props[m.charProps[size_t(i)]];
        for (const auto& [attribute, value] : values)
            props.local.values[size_t(attribute)] = value;
        __textSetProps(m, size_t(i), props);
    }
}

void setEveryChar(__TextStoryModel& m, int attribute, const __TextCharValue& value) {
    // Each record once, however many characters share it.
    std::vector<std::optional<uint32_t>> becomes(m.props.size());
    for (size_t i = 0; i < m.charProps.size(); ++i) {
        const uint32_t index = m.charProps[i];
        if (index >= becomes.size())
            continue; // already a new record
        if (!becomes[index]) {
            __TextStoryModel::Props props = m.props[index];
            props.local.values[size_t(attribute)] = value;
            becomes[index] = __textInternProps(m, props);
        }
        __textUseProps(m, i, i + 1, *becomes[index]);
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

void snapshot(const __TextStoryModel& m, const HostRealRect& rect, __TextStoryAsRead* read) {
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

bool __readSvgText(__HostState& s, pugi::xml_node text, const __SvgNodeTest& aside, uint64_t container,
                   const std::string& xml, std::vector<std::string>* warnings) {
    const std::optional<double> x = position(text, "x"), y = position(text, "y");
    if (!x || !y || !isSimple(text, aside))
        return false;
    std::vector<size_t> lengths;
    auto read = std::make_shared<__TextStoryAsRead>();
    const std::u16string story = storyText(text, aside, &lengths, read.get());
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
    for (const __TextStoryAsRead::Look& look : read->looks)
        readLook(s, *m, look);
    snapshot(*m, a.rect, read.get());
    m->asRead = std::move(read);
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

namespace {

// The character attributes SVG says on a tspan, with their CSS property.
struct Writable {
    int attribute;
    const char* property;
};
constexpr Writable kWritable[] = {
    {kTextCharFont, "font-family"}, {kTextCharFontSize, "font-size"}, {kTextCharFillColor, "fill"}};

bool writable(int attribute) {
    return std::any_of(std::begin(kWritable), std::end(kWritable),
                       [&](const Writable& w) { return w.attribute == attribute; });
}

// A colour SVG can say: RGB, or gray as its ink amount.
std::optional<std::string> svgColor(const __TextPaint& paint) {
    double rgb[3];
    if (!paint.convertible)
        return std::nullopt;
    if (paint.color.kind == kHostThreeColor) {
        rgb[0] = paint.color.rgb.red;
        rgb[1] = paint.color.rgb.green;
        rgb[2] = paint.color.rgb.blue;
    } else if (paint.color.kind == kHostGrayColor) {
        rgb[0] = rgb[1] = rgb[2] = 1.0 - double(paint.color.gray.gray);
    } else {
        return std::nullopt;
    }
    char text[8];
    unsigned channel[3];
    for (int i = 0; i < 3; ++i) {
        if (!(rgb[i] >= 0.0 && rgb[i] <= 1.0))
            return std::nullopt;
        channel[i] = unsigned(std::lround(rgb[i] * 255.0));
    }
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", channel[0], channel[1], channel[2]);
    return std::string(text);
}

// The value of an attribute SVG can say, as CSS; nothing when SVG cannot say it.
std::optional<std::string> cssValue(const __HostState& s, int attribute, const __TextCharValue& value) {
    if (attribute == kTextCharFontSize && std::holds_alternative<float>(value))
        return formatDouble(double(std::get<float>(value)));
    if (attribute == kTextCharFillColor && std::holds_alternative<__TextPaint>(value))
        return svgColor(std::get<__TextPaint>(value));
    if (attribute == kTextCharFont && std::holds_alternative<uint64_t>(value))
        for (const __HostFont& f : s.app.fonts)
            if (f.textFont == std::get<uint64_t>(value) && f.family.find('\'') == std::string::npos)
                return "'" + f.family + "'";
    return std::nullopt;
}

const __TextStyleData* charStyle(const __HostState& s, uint64_t style) {
    auto it = s.text.objects.find(style);
    return style && it != s.text.objects.end() && it->second.data
               ? &static_cast<const __TextStyleData&>(*it->second.data)
               : nullptr;
}

// A character's own value of the attribute: local, else its named style's.
std::optional<__TextCharValue> ownValue(const __HostState& s, const Props& props, int attribute) {
    if (const auto& local = props.local.values[size_t(attribute)])
        return local;
    if (const __TextStyleData* style = charStyle(s, props.style))
        return style->chars.values[size_t(attribute)];
    return std::nullopt;
}

// Writes a story, or the part of it a frame shows, as a `<text>`: each line where it was drawn, the tspans read kept
// where the text under them did not change, and the attributes SVG can say where they differ from what was read; what
// SVG cannot say is named in one warning.
class TextWriter {
public:
    TextWriter(const __HostState& s, const __HostArt& art, const __TextStoryModel& m, std::pair<int32_t, int32_t> span,
               std::vector<std::string>* warnings, const std::string& hostPrefix)
        : s_(s), art_(art), m_(m), span_(span), warnings_(warnings), prefix_(hostPrefix),
          read_(span.first == 0 && m.frames.size() == 1 ? m.asRead.get() : nullptr) {}

    std::string write() {
        pugi::xml_document out;
        e_ = out.append_child("text");
        pugi::xml_document read;
        if (!art_.xml.empty() && read.load_buffer(art_.xml.data(), art_.xml.size()))
            for (pugi::xml_attribute attribute : read.document_element().attributes())
                e_.append_attribute(attribute.name()).set_value(attribute.value());
        if (art_.xml.empty()) {
            e_.append_attribute("x").set_value(formatDouble(svgX(art_.rect)).c_str());
            e_.append_attribute("y").set_value(formatDouble(svgY(art_.rect)).c_str());
        } else {
            placeAt(e_, art_.rect);
        }
        splitLines();
        preserveWhereNeeded();
        mapText();
        for (size_t i = 0; i < lines_.size(); ++i)
            writeLine(i);
        warnLosses();
        return __xmlCompact(e_, warnings_);
    }

private:
    struct Line {
        int32_t start, end;              // its characters, its end excluded
        const LineEnd* ending = nullptr; // what ends the line before it; null for the first
    };

    void splitLines() {
        int32_t start = span_.first;
        const LineEnd* ending = nullptr;
        for (int32_t i = span_.first; i <= span_.second; ++i) {
            if (i < span_.second && m_.text[size_t(i)] != u'\r' && m_.text[size_t(i)] != u'\n')
                continue;
            lines_.push_back({start, i, ending});
            if (i == span_.second)
                break;
            const bool crlf = m_.text[size_t(i)] == u'\r' && i + 1 < span_.second && m_.text[size_t(i) + 1] == u'\n';
            ending = crlf ? &kLineEnds[0] : m_.text[size_t(i)] == u'\r' ? &kLineEnds[1] : &kLineEnds[2];
            i += crlf ? 1 : 0;
            start = i + 1;
        }
        // A frame's span includes the break ending its last line: that break belongs to the next frame's reader.
        if (lines_.size() > 1 && lines_.back().start == lines_.back().end && span_.second < int32_t(m_.text.size()))
            lines_.pop_back();
    }

    // Where a line holds white space a reader would collapse (tabs, runs, spaces at either end), the element says
    // that its white space is content.
    void preserveWhereNeeded() {
        for (const Line& line : lines_) {
            const std::string text = hostUtf8(m_.text.substr(size_t(line.start), size_t(line.end - line.start)));
            if (collapsed(text) != text) {
                pugi::xml_attribute space = e_.attribute("xml:space");
                (space ? space : e_.append_attribute("xml:space")).set_value("preserve");
                return;
            }
        }
    }

    // How positions of the text as read map to the text now: the common start and end of the two stay put.
    void mapText() {
        if (!read_)
            return;
        const std::u16string& was = read_->text;
        const std::u16string& now = m_.text;
        const size_t most = std::min(was.size(), now.size());
        while (prefix_length_ < most && was[prefix_length_] == now[prefix_length_])
            ++prefix_length_;
        while (suffix_length_ < most - prefix_length_ &&
               was[was.size() - 1 - suffix_length_] == now[now.size() - 1 - suffix_length_])
            ++suffix_length_;
        size_t counted = 0;
        for (const auto& run : read_->chars) {
            readRunStarts_.push_back(counted);
            counted += run.first;
        }
    }

    // The position now of [start, end) of the text as read, when that text is unchanged.
    std::optional<int32_t> shift(int32_t start, int32_t end) const {
        if (size_t(end) <= prefix_length_)
            return 0;
        if (size_t(start) >= read_->text.size() - suffix_length_)
            return int32_t(m_.text.size()) - int32_t(read_->text.size());
        return std::nullopt;
    }

    // The read line a line now was, if any: by ordinal when the story has as many lines as read, else where the line
    // lies in unchanged text.
    std::optional<size_t> readLine(size_t i) const {
        if (!read_)
            return std::nullopt;
        if (lines_.size() == read_->lines.size())
            return i;
        if (size_t(lines_[i].end) < prefix_length_)
            return i;
        const size_t fromEnd = lines_.size() - i;
        if (size_t(lines_[i].start) > m_.text.size() - suffix_length_ && fromEnd <= read_->lines.size())
            return read_->lines.size() - fromEnd;
        return std::nullopt;
    }

    void writeLine(size_t i) {
        const Line& line = lines_[i];
        // Where it is drawn: where it was read, moved with the frame; else a line below the one before.
        std::optional<std::pair<double, double>> at;
        if (std::optional<size_t> r = readLine(i); r && read_->lines[*r].x && read_->lines[*r].y)
            at = std::pair{*read_->lines[*r].x + double(art_.rect.left) - double(read_->rect.left),
                           *read_->lines[*r].y + double(read_->rect.top) - double(art_.rect.top)};
        pugi::xml_node first;
        if (i == 0 &&
            (!at || (float(at->first) == float(svgX(art_.rect)) && float(at->second) == float(svgY(art_.rect))))) {
            first = e_;
        } else {
            first = e_.append_child("tspan");
            const double x = at ? at->first : i == 0 ? svgX(art_.rect) : lastX_;
            first.append_attribute("x").set_value(formatDouble(x).c_str());
            // A line one step below the one before says so, as the host writes new lines.
            if (at && !(i > 0 && float(at->second - lastY_) == float(kLineHeight)))
                first.append_attribute("y").set_value(formatDouble(at->second).c_str());
            else
                first.append_attribute("dy").set_value(formatDouble(kLineHeight).c_str());
            if (line.ending && line.ending->mark)
                first.append_attribute((prefix_ + ":break").c_str()).set_value(line.ending->mark);
        }
        lastX_ = at ? at->first : i == 0 ? svgX(art_.rect) : lastX_;
        lastY_ = at ? at->second : i == 0 ? svgY(art_.rect) : lastY_ + kLineHeight;
        writePieces(line, first);
    }

    // The line's text in pieces of one look each: the first goes into `first` (the element or the line's tspan), the
    // rest follow it on the line.
    void writePieces(const Line& line, pugi::xml_node first) {
        int32_t at = line.start;
        bool firstPiece = true;
        while (at < line.end) {
            int32_t end = line.end;
            const __TextStoryAsRead::Look* look = lookAt(at, &end);
            const std::vector<std::pair<std::string, std::string>> declarations = changedAt(at);
            // The run of characters sharing these declarations.
            int32_t j = at + 1;
            while (j < end && changedAt(j) == declarations)
                ++j;
            end = j;
            pugi::xml_node into = first;
            const bool plain = !look && declarations.empty();
            if (!(firstPiece && (first != e_ || plain))) {
                if (plain) {
                    into = e_;
                } else {
                    into = e_.append_child("tspan");
                }
            }
            if (look)
                for (const auto& [name, value] : look->attributes)
                    if (!into.attribute(name.c_str()))
                        into.append_attribute(name.c_str()).set_value(value.c_str());
            if (!declarations.empty()) {
                std::string style = into.attribute("style").value();
                for (const auto& [property, value] : declarations)
                    style += (style.empty() || style.back() == ';' ? "" : ";") + property + ":" + value;
                pugi::xml_attribute a = into.attribute("style");
                (a ? a : into.append_attribute("style")).set_value(style.c_str());
            }
            const std::string text = xmlText(at, end);
            if (!text.empty())
                into.append_child(pugi::node_pcdata).set_value(text.c_str());
            firstPiece = false;
            at = end;
        }
    }

    // The kept look over `at`, with `end` cut to where the next look starts or this one ends.
    const __TextStoryAsRead::Look* lookAt(int32_t at, int32_t* end) {
        if (!read_)
            return nullptr;
        // Looks are in story order and asked about in it: those ending before `at` are done with.
        for (; nextLook_ < read_->looks.size(); ++nextLook_) {
            const auto& look = read_->looks[nextLook_];
            const std::optional<int32_t> by = shift(look.start, look.end);
            if (by && look.end + *by > at)
                break;
        }
        for (size_t k = nextLook_; k < read_->looks.size(); ++k) {
            const auto& look = read_->looks[k];
            const std::optional<int32_t> by = shift(look.start, look.end);
            if (!by)
                continue;
            const int32_t start = look.start + *by, stop = look.end + *by;
            if (start <= at && at < stop) {
                *end = std::min(*end, stop);
                return &look;
            }
            if (at < start) {
                *end = std::min(*end, start);
                break;
            }
        }
        return nullptr;
    }

    // What SVG says differently at the character than what was read: each attribute SVG can say whose value differs,
    // as a CSS declaration.
    const std::vector<std::pair<std::string, std::string>>& changedAt(int32_t at) {
        const Props* was = readProps(at);
        if (cached_ && cachedProps_ == m_.charProps[size_t(at)] && cachedRead_ == was)
            return changed_;
        cached_ = true;
        cachedProps_ = m_.charProps[size_t(at)];
        cachedRead_ = was;
        const Props& now = m_.props[m_.charProps[size_t(at)]];
        const Props none;
        std::vector<std::pair<std::string, std::string>>& out = changed_;
        out.clear();
        for (const Writable& w : kWritable) {
            const std::optional<__TextCharValue> value = ownValue(s_, now, w.attribute);
            if (value == ownValue(s_, was ? *was : none, w.attribute) || !value)
                continue;
            if (std::optional<std::string> css = cssValue(s_, w.attribute, *value))
                out.emplace_back(w.property, *css);
            else
                unsaid_.insert(kTextCharAttributes[size_t(w.attribute)].name);
        }
        return out;
    }

    // The record the character had as read: at its place where the text there is unchanged, else the first
    // character's, which is what the element itself gave every character.
    const Props* readProps(int32_t at) {
        if (!read_ || read_->chars.empty())
            return nullptr;
        int32_t was = -1;
        if (size_t(at) < prefix_length_)
            was = at;
        else if (size_t(at) >= m_.text.size() - suffix_length_)
            was = at - (int32_t(m_.text.size()) - int32_t(read_->text.size()));
        if (was < 0)
            return &read_->chars.front().second;
        const auto run = std::upper_bound(readRunStarts_.begin(), readRunStarts_.end(), size_t(was));
        return &read_->chars[size_t(run - readRunStarts_.begin()) - 1].second;
    }

    // The characters XML can carry; the others are left out and counted.
    std::string xmlText(int32_t start, int32_t end) {
        std::u16string kept;
        for (int32_t i = start; i < end; ++i) {
            const char16_t c = m_.text[size_t(i)];
            if (__xmlChar(c) || (c >= 0xD800 && c <= 0xDFFF)) {
                kept += c;
            } else if (leftOut_++ == 0) {
                char name[16];
                std::snprintf(name, sizeof(name), "U+%04X", unsigned(c));
                firstLeftOut_ = name;
            }
        }
        return hostUtf8(kept);
    }

    void warnLosses() {
        if (!warnings_)
            return;
        const std::string element = __xmlDescribe(e_);
        if (leftOut_)
            warnings_->push_back(__xmlLeftOut(firstLeftOut_, leftOut_, element));
        if (read_) {
            size_t lost = 0;
            std::set<std::string> names;
            for (const auto& look : read_->looks)
                if (!shift(look.start, look.end)) {
                    ++lost;
                    for (const auto& attribute : look.attributes)
                        names.insert(attribute.first);
                }
            if (lost)
                warnings_->push_back(element + ": " + std::to_string(lost) +
                                     (lost == 1 ? " tspan over changed text loses its own attributes ("
                                                : " tspans over changed text lose their own attributes (") +
                                     joined(names) + ")");
        }
        // Attributes SVG cannot say, set on characters or paragraphs.
        const Props none;
        const Props& base = read_ && !read_->chars.empty() ? read_->chars.front().second : none;
        std::set<uint32_t> seen;
        for (int32_t i = span_.first; i < span_.second; ++i) {
            if (!seen.insert(m_.charProps[size_t(i)]).second)
                continue;
            const Props& p = m_.props[m_.charProps[size_t(i)]];
            for (int a = 0; a < kTextCharAttrCount; ++a)
                if (!writable(a) && p.local.values[size_t(a)] != base.local.values[size_t(a)])
                    unsaid_.insert(kTextCharAttributes[size_t(a)].name);
            if (p.style != base.style)
                if (const __TextStyleData* style = charStyle(s_, p.style))
                    unsaid_.insert("the named character style \"" + hostUtf8(style->name) + "\"");
        }
        for (int32_t i = span_.first; i < span_.second; ++i)
            if (m_.kerns[size_t(i)] != 0) {
                unsaid_.insert("kerning");
                break;
            }
        for (const __TextStoryModel::Para& para : m_.paras) {
            for (int a = 0; a < kTextParaAttrCount; ++a)
                if (para.local.values[size_t(a)])
                    unsaid_.insert(std::string("the paragraph attribute ") + kTextParaAttributes[size_t(a)].name);
            if (para.style)
                unsaid_.insert("a named paragraph style");
        }
        if (!unsaid_.empty())
            warnings_->push_back(element + ": SVG cannot say " + joined(unsaid_) + "; left out");
    }

    static std::string joined(const std::set<std::string>& names) {
        std::string out;
        for (const std::string& name : names)
            out += (out.empty() ? "" : ", ") + name;
        return out;
    }

    const __HostState& s_;
    const __HostArt& art_;
    const __TextStoryModel& m_;
    std::pair<int32_t, int32_t> span_;
    std::vector<std::string>* warnings_;
    std::string prefix_;
    const __TextStoryAsRead* read_;
    pugi::xml_node e_;
    std::vector<Line> lines_;
    size_t prefix_length_ = 0, suffix_length_ = 0;
    std::vector<size_t> readRunStarts_; // where each run of the records read starts
    size_t nextLook_ = 0;
    bool cached_ = false;
    uint32_t cachedProps_ = 0;
    const Props* cachedRead_ = nullptr;
    std::vector<std::pair<std::string, std::string>> changed_;
    double lastX_ = 0, lastY_ = 0;
    size_t leftOut_ = 0;
    std::string firstLeftOut_;
    std::set<std::string> unsaid_;
};

} // namespace

std::string __svgTextElement(const __HostState& s, uint64_t art, std::vector<std::string>* warnings,
                             const std::string& hostPrefix) {
    const __HostArt* a = s.model.art(art);
    if (!a)
        return {};
    const uint64_t frame = __textFrameOfArt(s, art);
    const uint64_t story = storyOfFrame(s, frame);
    auto it = s.text.stories.find(story);
    if (it == s.text.stories.end()) // no engine story: what came from the file, if anything
        return a->xml;
    const __TextStoryModel& m = it->second;
    const bool threaded = m.frames.size() > 1;
    if (!threaded && !a->xml.empty() && __textStoryUnchangedSinceRead(s, story, a->rect))
        return a->xml;
    const std::pair<int32_t, int32_t> span =
        threaded ? __textFrameSpan(s, frame) : std::pair{0, int32_t(m.text.size())};
    std::string element = TextWriter(s, *a, m, span, warnings, hostPrefix).write();
    if (threaded && warnings && !m.frames.empty() && m.frames.front() == frame) {
        pugi::xml_document e;
        e.load_buffer(element.data(), element.size());
        warnings->push_back(__xmlDescribe(e.document_element()) + ": its story runs through " +
                            std::to_string(m.frames.size()) +
                            " frames; each frame is written as a text of its own, showing its lines, and the thread "
                            "is not kept");
    }
    return element;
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
