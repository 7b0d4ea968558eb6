#include "vkcjsonText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace vkc::json {

namespace {

// Parser states. Single bits, so one mask tests several.
enum : uint32_t {
    Start = 1,
    InObject = 2,
    ObjectExpectsMember = 4,
    KeyRead = 8,
    InKey = 16,
    InArray = 32,
    ArrayExpectsValue = 64,
    MemberExpectsValue = 128,
    NullRead = 256,
    BoolRead = 512,
    NumberRead = 1024,
    InStringValue = 2048,
    StringRead = 4096,
    ContainerRead = 8192,
};
// A value has been read and a comma or the closing bracket must come before the next one.
constexpr uint32_t ValueRead = NullRead | BoolRead | NumberRead | InStringValue | StringRead | ContainerRead;
constexpr uint32_t Finished = NullRead | BoolRead | NumberRead | StringRead | ContainerRead;
constexpr uint32_t ValueExpected = ArrayExpectsValue | MemberExpectsValue;
constexpr uint32_t InsideString = InKey | InStringValue;

bool isLeadingBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isTrailingBlank(char c) {
    return isLeadingBlank(c) || c == '\v' || c == '\f';
}

bool onlyTrailingBlanks(const char* s, size_t pos, size_t n) {
    for (; pos < n; ++pos) {
        if (!isTrailingBlank(s[pos])) {
            return false;
        }
    }
    return true;
}

bool isDigitOrPoint(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool startsNumber(char c) {
    return c == '-' || isDigitOrPoint(c);
}

// `rest` in small letters; each byte of the text may be either case.
bool spells(const char* s, size_t pos, size_t n, const char* rest) {
    size_t len = std::strlen(rest);
    if (n - pos < len) {
        return false;
    }
    for (size_t i = 0; i < len; ++i) {
        if ((static_cast<unsigned char>(s[pos + i]) | 0x20) != static_cast<unsigned char>(rest[i])) {
            return false;
        }
    }
    return true;
}

// Reads string content from `pos` up to the first quote not preceded by a backslash, or to the end, turning each
// backslash-quote pair into a quote in the same pass. Returns the index of the closing quote, or n.
size_t scanString(const char* s, size_t pos, size_t n, std::string& out) {
    while (true) {
        const void* hit = pos < n ? std::memchr(s + pos, '"', n - pos) : nullptr;
        if (!hit) {
            out.append(s + pos, n - pos);
            return n;
        }
        size_t q = static_cast<const char*>(hit) - s;
        if (s[q - 1] == '\\') {
            out.append(s + pos, q - 1 - pos);
            out.push_back('"');
            pos = q + 1;
            continue;
        }
        out.append(s + pos, q - pos);
        return q;
    }
}

size_t backslashRun(const char* s, size_t pos, size_t n) {
    size_t start = pos;
    while (pos < n && s[pos] == '\\') {
        ++pos;
    }
    return pos - start;
}

size_t numberEnd(const char* s, size_t pos, size_t n) {
    ++pos;
    while (pos < n && isDigitOrPoint(s[pos])) {
        ++pos;
    }
    return pos;
}

// As strtod reads the longest valid prefix: nothing valid gives 0, overflow the signed infinity, underflow a
// signed zero. No locale is consulted.
double textToDouble(const char* b, const char* e) {
    double value = 0.0;
    auto result = std::from_chars(b, e, value);
    if (result.ec == std::errc()) {
        return value;
    }
    if (result.ec != std::errc::result_out_of_range) {
        return 0.0;
    }
    bool negative = *b == '-';
    bool large = false;
    for (const char* p = negative ? b + 1 : b; p < e && *p != '.'; ++p) {
        if (*p != '0') {
            large = true;
            break;
        }
    }
    double magnitude = large ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

struct NumberText {
    bool isDouble = false;
    int64_t integer = 0;
    double value = 0.0;
};

// With a point the text is a double; without, a 64-bit integer, or the nearest double when it lies beyond that
// range. A lone minus sign reads as 0.
NumberText readNumber(const char* b, const char* e) {
    NumberText out;
    if (std::memchr(b, '.', e - b)) {
        out.isDouble = true;
        out.value = textToDouble(b, e);
        return out;
    }
    auto result = std::from_chars(b, e, out.integer);
    if (result.ec == std::errc::result_out_of_range) {
        out.isDouble = true;
        out.value = textToDouble(b, e);
    } else if (result.ec != std::errc()) {
        out.integer = 0;
    }
    return out;
}

class ContainerParser {
public:
    // A complete text spends at least two bytes on each node (a container's two brackets, a scalar and its comma,
    // a key and its colon), so no text that can be accepted makes more than one node per two bytes. Brackets that
    // are never closed would make one per byte: the budget stops them at what flat data of the same length costs.
    ContainerParser(const char* s, size_t n, size_t pos) : s_(s), n_(n), pos_(pos), budget_((n - pos + 1) / 2) {
        states_.reserve(16);
        states_.push_back(Start);
        keys_.reserve(2);
    }

    ContainerParser(const ContainerParser&) = delete;
    ContainerParser& operator=(const ContainerParser&) = delete;

    ~ContainerParser() {
        // Whatever is still held belongs to a rejected text.
        bool rootOpen = !open_.empty() && open_.front() == root_;
        for (Node* n : open_) {
            n->release();
        }
        if (root_ && !rootOpen) {
            root_->release();
        }
    }

    Node* run() {
        while (pos_ < n_) {
            if (!step()) {
                return nullptr;
            }
        }
        if (states_.back() != Start) {
            return nullptr;
        }
        Node* root = root_;
        root_ = nullptr;
        return root;
    }

private:
    uint32_t top() const { return states_.back(); }
    void popIf(uint32_t mask) {
        if (states_.back() & mask) {
            states_.pop_back();
        }
    }
    void dropKey() {
        if (!keys_.empty()) {
            keys_.pop_back();
        }
    }
    // `below` is the state under the value's own one.
    std::string keyFor(uint32_t below) const {
        return (!keys_.empty() && below != ArrayExpectsValue) ? keys_.back() : std::string();
    }

    static bool addTo(Node* container, Node* child) {
        return container->type() == ObjectType ? container->__insertFresh(child) : container->__appendFresh(child);
    }

    // Adds a finished scalar to the innermost open container; a refused insert drops it. With no container open
    // the text has a value after its root, which fails the parse.
    bool attach(Node* node) {
        if (open_.empty()) {
            node->release();
            return false;
        }
        addTo(open_.back(), node);
        node->release();
        return true;
    }

    bool openContainer(int32_t kind, uint32_t inState, uint32_t expectsState, char closer) {
        ++pos_;
        if (!spend()) {
            return false;
        }
        Node* node = new Node(kind, keyFor(top()));
        open_.push_back(node);
        if (!root_) {
            root_ = node;
        }
        states_.push_back(inState);
        if (!(pos_ < n_ && s_[pos_] == closer)) {
            states_.push_back(expectsState);
        }
        return true;
    }

    // False once the text has made as many nodes as its length pays for.
    bool spend() { return made_++ < budget_; }

    // A container closed as an element or a member's value is a value read, as a scalar is.
    void markContainerRead() {
        if (top() & ValueExpected) {
            states_.push_back(ContainerRead);
        }
    }

    void closeContainer() {
        Node* closed = open_.back();
        open_.pop_back();
        if (!open_.empty()) {
            addTo(open_.back(), closed);
            closed->release();
        } else if (closed != root_) {
            closed->release(); // a second container after the root is read and dropped
        }
    }

    bool step() {
        char c = s_[pos_];
        switch (c) {
        case '{':
            if (top() & Finished) {
                return false;
            }
            return openContainer(ObjectType, InObject, ObjectExpectsMember, '}');
        case '[':
            if (top() & Finished) {
                return false;
            }
            return openContainer(ArrayType, InArray, ArrayExpectsValue, ']');
        case '}':
            ++pos_;
            popIf(ValueRead);
            popIf(MemberExpectsValue);
            popIf(KeyRead);
            popIf(ObjectExpectsMember);
            if (top() != InObject) {
                return false;
            }
            states_.pop_back();
            closeContainer();
            if (top() != ArrayExpectsValue) {
                dropKey();
            }
            markContainerRead();
            return true;
        case ']':
            ++pos_;
            popIf(ValueRead);
            popIf(ArrayExpectsValue);
            if (top() != InArray) {
                return false;
            }
            states_.pop_back();
            closeContainer();
            markContainerRead();
            return true;
        case '"':
            return quote();
        case ':':
            ++pos_;
            if (top() != KeyRead) {
                return false;
            }
            states_.push_back(MemberExpectsValue);
            return true;
        case ',':
            ++pos_;
            popIf(ValueRead);
            popIf(MemberExpectsValue);
            popIf(KeyRead);
            if (top() != ArrayExpectsValue) {
                dropKey();
            }
            return true;
        case 'n':
        case 'N':
            return literal("ull", NullRead, NullType, false);
        case 't':
        case 'T':
            return literal("rue", BoolRead, BoolType, true);
        case 'f':
        case 'F':
            return literal("alse", BoolRead, BoolType, false);
        default:
            if (startsNumber(c)) {
                return number();
            }
            ++pos_; // blanks, stray letters and the like
            return true;
        }
    }

    bool quote() {
        ++pos_;
        if (top() & InsideString) {
            // A key is done; a value stays read until a comma or the closing bracket.
            if (top() == InStringValue) {
                states_.back() = StringRead;
            } else {
                states_.pop_back();
            }
            pos_ += backslashRun(s_, pos_, n_); // already part of the string just closed
            return true;
        }
        if (top() & Finished) {
            return false; // a second value without a comma
        }
        uint32_t before = top();
        if (top() == ObjectExpectsMember) {
            states_.push_back(KeyRead);
        }
        if (top() == KeyRead) {
            states_.push_back(InKey);
        }
        if (top() & ValueExpected) {
            states_.push_back(InStringValue);
        }
        std::string content;
        size_t close = scanString(s_, pos_, n_, content);
        // Only a quote that this string's own state will close takes the backslashes after it.
        if ((top() & InsideString) && close < n_) {
            content.append(backslashRun(s_, close + 1, n_), '\\');
        }
        pos_ = close;
        if (top() == InKey) {
            keys_.push_back(std::move(content));
            return true;
        }
        uint32_t below = top() == InStringValue ? states_[states_.size() - 2] : before;
        if (!spend()) {
            return false;
        }
        Node* node = new Node(StringType, keyFor(below));
        node->setString(content);
        return attach(node);
    }

    bool literal(const char* rest, uint32_t state, int32_t kind, bool value) {
        if ((top() & Finished) || !spells(s_, pos_ + 1, n_, rest)) {
            return false;
        }
        pos_ += 1 + std::strlen(rest);
        if (!spend()) {
            return false;
        }
        uint32_t below = top();
        states_.push_back(state);
        Node* node = new Node(kind, keyFor(below));
        node->setBool(value);
        return attach(node);
    }

    bool number() {
        if ((top() & Finished) || !spend()) {
            return false;
        }
        uint32_t below = top();
        states_.push_back(NumberRead);
        size_t end = numberEnd(s_, pos_, n_);
        NumberText num = readNumber(s_ + pos_, s_ + end);
        pos_ = end;
        Node* node = new Node(NumberType, keyFor(below));
        if (num.isDouble) {
            node->setDouble(num.value);
        } else {
            node->setInteger(num.integer);
        }
        return attach(node);
    }

    const char* s_;
    size_t n_;
    size_t pos_;
    std::vector<uint32_t> states_;
    std::vector<Node*> open_;
    Node* root_ = nullptr;
    std::vector<std::string> keys_;
    size_t budget_;
    size_t made_ = 0;
};

Node* parseRoot(const char* s, size_t n, size_t pos) {
    char c = s[pos];
    if (c == '"') {
        std::string content;
        size_t close = scanString(s, pos + 1, n, content);
        size_t after = n;
        if (close < n) {
            size_t run = backslashRun(s, close + 1, n);
            content.append(run, '\\');
            after = close + 1 + run;
        }
        return onlyTrailingBlanks(s, after, n) ? newStringNode("", content) : nullptr;
    }
    if (c == 'n' || c == 'N' || c == 't' || c == 'T' || c == 'f' || c == 'F') {
        char lower = static_cast<char>(c | 0x20);
        const char* rest = lower == 'n' ? "ull" : lower == 't' ? "rue" : "alse";
        if (!spells(s, pos + 1, n, rest) || !onlyTrailingBlanks(s, pos + 1 + std::strlen(rest), n)) {
            return nullptr;
        }
        return lower == 'n' ? newNode(NullType, "") : newBoolNode("", lower == 't');
    }
    if (startsNumber(c)) {
        size_t end = numberEnd(s, pos, n);
        if (!onlyTrailingBlanks(s, end, n)) {
            return nullptr;
        }
        NumberText num = readNumber(s + pos, s + end);
        return num.isDouble ? newDoubleNode("", num.value) : newIntegerNode("", num.integer);
    }
    return nullptr;
}

// --- writing ---

void appendQuoted(std::string& out, const std::string& value) {
    size_t end = value.size();
    while (end > 0 && value[end - 1] == '\\') {
        --end;
    }
    out.push_back('"');
    const char* s = value.data();
    size_t pos = 0;
    while (pos < end) {
        const void* hit = std::memchr(s + pos, '"', end - pos);
        if (!hit) {
            out.append(s + pos, end - pos);
            break;
        }
        size_t q = static_cast<const char*>(hit) - s;
        out.append(s + pos, q - pos);
        out.append("\\\"", 2);
        pos = q + 1;
    }
    out.push_back('"');
    out.append(value.size() - end, '\\');
}

// The shortest fixed-notation text that reads back as the same double (the dialect has no exponent); an integral
// double within the 64-bit range prints as the integer it is. Non-finite values print as setDouble would store them,
// so the text always reads back.
void appendNumber(std::string& out, double d) {
    if (std::isnan(d)) {
        d = 0.0;
    } else if (std::isinf(d)) {
        d = d > 0 ? DBL_MAX : -DBL_MAX;
    }
    // The longest shortest fixed text: a sign, "0." and 323 zeros before the 17 digits of the smallest normal double.
    char buf[400];
    char* end;
    if (d == 0.0 && std::signbit(d)) {
        out.append("-0.0", 4); // "-0" would read back as the integer 0
        return;
    }
    if (d == std::trunc(d) && std::fabs(d) < 9223372036854775808.0) {
        end = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d)).ptr;
    } else {
        end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed).ptr;
    }
    out.append(buf, end);
}

void appendScalar(std::string& out, const Node* node) {
    switch (node->type()) {
    case NullType:
        out.append("null", 4);
        break;
    case BoolType:
        out.append(node->boolValue() ? "true" : "false");
        break;
    case NumberType:
        // An integer keeps its own 64-bit digits: through a double, those beyond 2^53 would change.
        if (node->__holdsDouble()) {
            appendNumber(out, node->__rawDouble());
        } else {
            char buf[24];
            out.append(buf, std::to_chars(buf, buf + sizeof buf, node->__rawInteger()).ptr);
        }
        break;
    case StringType:
        appendQuoted(out, node->__stringRef());
        break;
    default:
        break;
    }
}

// The most text a write reserves ahead of need.
constexpr size_t kMaxReserve = size_t{4} << 20;

struct Frame {
    const Node* node;
    uint32_t depth;
    size_t written;
    size_t index;                           // next element of an array
    Node::MemberMap::const_iterator member; // next member of an object
};

bool isContainer(const Node* node) {
    return node->type() == ArrayType || node->type() == ObjectType;
}

void newline(std::string& out) {
    out.append("\r\n", 2);
}

void indent(std::string& out, uint32_t depth) {
    out.append(depth, '\t');
}

// Writes the opening of a container and returns its frame; its children follow from the loop in writeContainer.
// `layout` counts the line breaks and TABs written.
Frame openFrame(std::string& out, const Node* node, bool pretty, uint32_t depth, size_t& layout) {
    bool object = node->type() == ObjectType;
    if (pretty && depth > 0) {
        newline(out);
        indent(out, depth);
        layout += 2 + size_t{depth};
    }
    out.push_back(object ? '{' : '[');
    if (pretty) {
        newline(out);
        layout += 2;
    }
    Frame f{node, depth, 0, 0, {}};
    if (object) {
        f.member = node->members()->begin();
    }
    return f;
}

// Appends the text of the container `node` to `out`. In the pretty form it counts the layout (line breaks and
// TABs) as it goes and stops with false once the count passes kMaxPrettyLayout, so little more than that is
// ever written.
bool writeContainer(std::string& out, const Node* node, bool pretty, uint32_t depth) {
    size_t layout = 0;
    // An explicit stack: a tree nested a hundred thousand levels deep is written like any other.
    std::vector<Frame> stack;
    stack.push_back(openFrame(out, node, pretty, depth, layout));
    while (!stack.empty()) {
        if (layout > kMaxPrettyLayout) {
            return false;
        }
        Frame& f = stack.back();
        const Node* child = nullptr;
        bool object = f.node->type() == ObjectType;
        if (object) {
            if (f.member != f.node->members()->end()) {
                child = f.member->second;
                ++f.member;
            }
        } else if (f.index < f.node->elements()->size()) {
            child = (*f.node->elements())[f.index++];
        }
        if (!child) {
            if (pretty) {
                newline(out);
                indent(out, f.depth);
                layout += 2 + size_t{f.depth};
            }
            out.push_back(object ? '}' : ']');
            stack.pop_back();
            continue;
        }
        if (f.written++ > 0) {
            out.push_back(',');
            if (pretty) {
                newline(out);
                layout += 2;
            }
        }
        uint32_t childDepth = f.depth + 1;
        if (pretty) {
            indent(out, childDepth);
            layout += childDepth;
        }
        if (object) {
            appendQuoted(out, child->__keyRef());
            out.push_back(':');
        }
        if (isContainer(child)) {
            stack.push_back(openFrame(out, child, pretty, childDepth, layout)); // invalidates f
        } else {
            appendScalar(out, child);
        }
    }
    return layout <= kMaxPrettyLayout;
}

// The text of `node` into `text`; false, with `text` empty, when the pretty layout would pass its limit.
bool writeText(const Node* node, bool pretty, uint32_t depth, std::string& text) {
    text.clear();
    if (!node) {
        return true;
    }
    if (!isContainer(node)) {
        appendScalar(text, node);
        return true;
    }
    // Growing the text step by step made the allocator map and fault in new pages on every write of a large tree,
    // so it starts at the size of this thread's last text. Only the size is kept per thread: a per-thread text would
    // register a thread destructor, which keeps the plug-in's library mapped after the host unloads it.
    thread_local size_t lastSize = 0;
    bool written = false;
    try {
        text.reserve(std::min(lastSize, kMaxReserve));
        written = writeContainer(text, node, pretty, depth);
    } catch (...) {
        std::string().swap(text);
        throw;
    }
    if (!written) {
        std::string().swap(text);
        return false;
    }
    lastSize = text.size();
    if (text.capacity() > text.size() + text.size() / 2) {
        text.shrink_to_fit();
    }
    return written;
}

} // namespace

Node* parseJSON(const std::string& text) {
    const char* s = text.data();
    size_t n = text.size();
    size_t pos = 0;
    // Some editors start a UTF-8 file with a byte-order mark; it is no part of the text.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        pos = 3;
    }
    while (pos < n && isLeadingBlank(s[pos])) {
        ++pos;
    }
    if (pos == n) {
        return nullptr;
    }
    if (s[pos] == '{' || s[pos] == '[') {
        ContainerParser parser(s, n, pos);
        return parser.run();
    }
    return parseRoot(s, n, pos);
}

std::string writeJSON(const Node* node, bool pretty, uint32_t depth) {
    std::string text;
    if (!writeText(node, pretty, depth, text)) {
        throw std::length_error("JSON text: the pretty form's line breaks and indents would pass their limit");
    }
    return text;
}

bool tryWriteJSON(const Node* node, bool pretty, std::string& text) {
    try {
        return writeText(node, pretty, 0, text);
    } catch (const std::bad_alloc&) {
        text.clear();
        return false;
    } catch (const std::length_error&) {
        text.clear();
        return false;
    }
}

bool tryWriteJSONWithin(const Node* node, size_t limit, std::string& text, bool* tooLarge) {
    if (tooLarge) {
        *tooLarge = false;
    }
    if (tryWriteJSON(node, true, text) && text.size() <= limit) {
        return true;
    }
    if (!tryWriteJSON(node, false, text)) {
        return false;
    }
    if (text.size() <= limit) {
        return true;
    }
    text.clear();
    if (tooLarge) {
        *tooLarge = true;
    }
    return false;
}

} // namespace vkc::json
