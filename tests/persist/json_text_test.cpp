/*
 * Holds the JSON reader and writer to their exact behaviour: text to tree, tree to text, and back
 * again. Parsed trees are flattened to lines by describeTree and compared with expected lines,
 * while written text is compared byte for byte. Nodes are reference counted: parseJSON, the node
 * makers, member and element all hand the caller a reference, so a test releases what it was
 * given. The later tests push the same functions to their limits with long numbers, awkward
 * strings, the pretty layout limit and nesting 100,000 deep.
 */
#include "tree_notation.h"
#include "vkcjsonText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vkc::json;
using vkc::test::compareTrees;
using vkc::test::describeTree;

namespace {

// Tree lines of the parse, or {"none"} when the parse gives nothing.
std::vector<std::string> parsed(const std::string& text) {
    Node* root = parseJSON(text);
    if (!root) {
        return {"none"};
    }
    auto lines = describeTree(root);
    root->release();
    return lines;
}

// Consumes the caller's reference: the node is released once its text is made. A test can pass a
// newly made node straight in but must not touch it afterwards; writeJSON is for trees that are
// still needed.
std::string write(Node* node, bool pretty) {
    std::string text = writeJSON(node, pretty);
    node->release();
    return text;
}

} // namespace

TEST(JsonParse, TextsGiveTheirTrees) {
    const std::string none = "none";
    const std::string emptyObject = "$\tobject";
    struct Case {
        // A std::string, so that the row starting with a NUL byte can keep its full length of
        // three.
        std::string text;
        std::vector<std::string> tree;
    };
    // An expected line is path, TAB, kind and, where there is one, TAB and value; $ is the root.
    // The notation doubles backslashes but leaves quotes bare. Many rows pin leniency: keywords
    // match in any case, the first of two equal keys wins, a value without a key is stored under
    // the empty key, and an unclosed string is accepted as the root but not inside an array.
    const Case cases[] = {
        {"", {none}},
        {" \r\n\t\r\n", {none}},
        {"abc", {none}},
        {"42x", {none}},
        {"nul", {none}},
        {"[\"abc", {none}},
        {std::string("\0[]", 3), {none}},
        {"\v42", {none}},
        {"  42 ", {"$\tint\t42"}},
        {"42\v\f", {"$\tint\t42"}},
        {"-", {"$\tint\t0"}},
        {".5", {"$\tdouble\t0.5"}},
        {"1.2.3", {"$\tdouble\t1.2"}},
        {".", {"$\tdouble\t0"}},
        {"TRUE", {"$\tbool\ttrue"}},
        {"fAlSe", {"$\tbool\tfalse"}},
        {"Null", {"$\tnull"}},
        {"truex", {none}},
        {"\"abc", {"$\tstring\t\"abc\""}},
        {"\"a\" b", {none}},
        {"{\"a\":1,\"a\":2}", {emptyObject, "$/a\tint\t1"}},
        {"{\"a\"}", {emptyObject}},
        {"{\"a\":}", {emptyObject}},
        {"{,}", {emptyObject}},
        {"[1,,2]", {"$\tarray", "$/[0]\tint\t1", "$/[1]\tint\t2"}},
        // Two values without a comma fail whatever their kind.
        {"[\"a\" \"b\"]", {none}},
        {"{\"a\":\"x\" \"y\"}", {none}},
        {"[\"a\" 1]", {none}},
        {"[1 \"a\"]", {none}},
        {"[true \"a\"]", {none}},
        {"[[1] [2]]", {none}},
        {"[{} 1]", {none}},
        {"{\"a\":{} \"b\":1}", {none}},
        {"{\"a\":[] []}", {none}},
        {"[\"a\",\"b\"]", {"$\tarray", "$/[0]\tstring\t\"a\"", "$/[1]\tstring\t\"b\""}},
        {"[[1],[2]]", {"$\tarray", "$/[0]\tarray", "$/[0]/[0]\tint\t1", "$/[1]\tarray", "$/[1]/[0]\tint\t2"}},
        {"{\"a\":\"x\",\"b\":{}}", {emptyObject, "$/a\tstring\t\"x\"", "$/b\tobject"}},
        // One UTF-8 byte-order mark at the start is no part of the text; a second is.
        {"\xEF\xBB\xBF{\"a\":1}", {emptyObject, "$/a\tint\t1"}},
        {"\xEF\xBB\xBF 42", {"$\tint\t42"}},
        {"\xEF\xBB\xBF", {none}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", {none}},
        {" \xEF\xBB\xBF{}", {none}},
        {"{\"a\":1,2}", {emptyObject, "$/\tint\t2", "$/a\tint\t1"}},
        {"{\"x\":[{\"a\":1}],\"y\":2}",
         {emptyObject, "$/x\tarray", "$/x/[0]\tobject", "$/x/[0]/a\tint\t1", "$/y\tint\t2"}},
        {"{\"a\":[1,2],\"b\":{\"c\":TRUE}}",
         {emptyObject, "$/a\tarray", "$/a/[0]\tint\t1", "$/a/[1]\tint\t2", "$/b\tobject", "$/b/c\tbool\ttrue"}},
        {"[1 2]", {none}},
        {"[1e5]", {none}},
        {"{\"a\":1.5e3}", {none}},
        {"{\"a\":1]", {none}},
        {"[1}", {none}},
        {"{}}", {none}},
        {"[nope]", {none}},
        {"[:]", {none}},
        {"{}\"x\"", {none}},
        {"{}1", {none}},
        {"{} nope", {none}},
        {"{} xyz", {emptyObject}},
        {"{}{\"a\":1}", {emptyObject}},
        {"{}[", {none}},
        {"{\"s\":\"say \\\"hi\\\"\"}", {emptyObject, "$/s\tstring\t\"say \"hi\"\""}},
        {"[\"a\\nb\"]", {"$\tarray", "$/[0]\tstring\t\"a\\\\nb\""}},
        {"{\"p\":\"C:\\Temp\"\\}", {emptyObject, "$/p\tstring\t\"C:\\\\Temp\\\\\""}},
        {"{\"p\":\"C:\\Temp\\\"}", {none}},
        {"\"C:\\Temp\"\\", {"$\tstring\t\"C:\\\\Temp\\\\\""}},
        {"100000000000000000000", {"$\tdouble\t1e+20"}},
        {"[-9223372036854775808,9223372036854775808]",
         {"$\tarray", "$/[0]\tint\t-9223372036854775808", "$/[1]\tdouble\t9223372036854775808"}},
        {"[1.5,-.25,7.]", {"$\tarray", "$/[0]\tdouble\t1.5", "$/[1]\tdouble\t-0.25", "$/[2]\tdouble\t7"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareTrees(c.tree, parsed(c.text)), "") << "text: " << c.text;
    }
}

TEST(JsonParse, KeysBelongToTheirOwnNodes) {
    Node* root = parseJSON("{\"x\":[{\"a\":1}],\"y\":{\"b\":null}}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->key(), "");
    // member and element each return a reference of their own, so the loop at the end releases
    // five nodes, not just the root.
    Node* x = root->member("x");
    Node* element = x->element(0);
    Node* y = root->member("y");
    Node* b = y->member("b");
    EXPECT_EQ(x->key(), "x");
    // An array element has no key: neither the "x" before it nor the "a" inside it may end up on
    // the object between them.
    EXPECT_EQ(element->key(), "");
    EXPECT_EQ(y->key(), "y");
    EXPECT_EQ(b->key(), "b");
    for (Node* n : {x, element, y, b, root}) {
        n->release();
    }
}

TEST(JsonParse, OverflowingNumbersReadAsNearestDouble) {
    // 400 nines are far above DBL_MAX, about 1.8e308. The first element overflows as an integer
    // text, the second as a text with a fraction, and the third lies below the smallest double and
    // reads as 0.
    const std::string huge(400, '9');
    Node* inArray = parseJSON("[" + huge + "," + huge + ".5,0." + std::string(400, '0') + "1]");
    ASSERT_NE(inArray, nullptr);
    for (uint32_t i = 0; i < 2; ++i) {
        Node* e = inArray->element(i);
        EXPECT_EQ(e->doubleValue(), DBL_MAX) << i; // setDouble keeps the tree finite
        e->release();
    }
    Node* tiny = inArray->element(2);
    EXPECT_EQ(tiny->doubleValue(), 0.0);
    tiny->release();
    inArray->release();
    // A number root keeps what the conversion gives; the writer still prints it so that it reads back.
    Node* root = parseJSON("-" + huge);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(std::isinf(root->doubleValue()));
    // The infinite root is written with the digits of the largest double. Reading those does not
    // overflow, so the second root holds -DBL_MAX, not infinity.
    Node* back = parseJSON(writeJSON(root, false));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->doubleValue(), -DBL_MAX);
    back->release();
    root->release();
}

TEST(JsonWrite, NumbersPrintAsTheShortestFixedTextThatReadsBack) {
    struct Case {
        // Owned by the row until write releases it, so a row can be written just once.
        Node* node;
        std::string text;
    };
    // Large integers catch a detour through double: 9007199254740993 is 2^53 + 1, which a double
    // would round to 9007199254740992. An integral double loses its fraction, so 2.0 prints as 2,
    // yet -0.0 keeps its .0 because an integer has no negative zero. Not-a-number has no JSON form
    // and is written as 0.
    const Case cases[] = {
        {newDoubleNode("", 0.1), "0.1"},
        {newIntegerNode("", 60), "60"},
        {newDoubleNode("", -2.5), "-2.5"},
        {newDoubleNode("", 1.0 / 3.0), "0.3333333333333333"},
        {newDoubleNode("", 0.1 + 0.2), "0.30000000000000004"},
        {newDoubleNode("", 1e-16), "0.0000000000000001"},
        {newDoubleNode("", -1e-16), "-0.0000000000000001"},
        {newDoubleNode("", -0.0), "-0.0"},
        {newDoubleNode("", 1e20), "100000000000000000000"},
        {newIntegerNode("", (int64_t{1} << 53) + 1), "9007199254740993"},
        {newIntegerNode("", INT64_MAX - 1), "9223372036854775806"},
        {newIntegerNode("", INT64_MAX), "9223372036854775807"},
        {newIntegerNode("", INT64_MIN), "-9223372036854775808"},
        {newDoubleNode("", 2.0), "2"},
        {newDoubleNode("", std::nan("")), "0"},
        {newDoubleNode("", 0.000000000000000999), "0.000000000000000999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write(c.node, false), c.text);
    }
}

// What was read is written back the same: every double to its own bits, every integer to its own 64-bit value, in
// a text without an exponent.
TEST(JsonRoundTrip, NumbersReadBackExactly) {
    // 9007199254740993.0 * 1024 + 0.5 rounds to 2^63, one past INT64_MAX, so its text has no
    // fraction and still has to come back as a double.
    const double doubles[] = {DBL_MIN,    -DBL_MIN,  DBL_TRUE_MIN, DBL_MAX,    -DBL_MAX,
                              1e-16,      0.1 + 0.2, 1.0 / 3.0,    123456.789, 9007199254740993.0 * 1024 + 0.5,
                              5e-324 * 3, -0.0};
    for (const double d : doubles) {
        SCOPED_TRACE(d);
        const std::string text = write(newDoubleNode("", d), false);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // Brackets make the number an array element, because a number at the root follows a
        // different overflow rule.
        Node* back = parseJSON("[" + text + "]");
        ASSERT_NE(back, nullptr);
        Node* element = back->element(0);
        EXPECT_EQ(element->doubleValue(), d);
        EXPECT_TRUE(element->__holdsDouble());
        // -0.0 == 0.0 holds, so the comparison of values cannot see a lost sign.
        EXPECT_EQ(std::signbit(element->doubleValue()), std::signbit(d));
        element->release();
        back->release();
    }
    // Apart from INT64_MIN, these need more than the 53 bits of a double. Near 2^60 doubles lie
    // 256 apart, so the 7 in the last value would vanish on the way.
    const int64_t integers[] = {(int64_t{1} << 53) + 1, INT64_MAX, INT64_MAX - 1, INT64_MIN, -((int64_t{1} << 60) + 7)};
    for (const int64_t i : integers) {
        SCOPED_TRACE(i);
        Node* back = parseJSON("[" + write(newIntegerNode("", i), false) + "]");
        ASSERT_NE(back, nullptr);
        Node* element = back->element(0);
        EXPECT_FALSE(element->__holdsDouble());
        EXPECT_EQ(element->integerValue(), i);
        element->release();
        back->release();
    }
}

// A double without a fraction keeps its value but not its kind, as long as it fits a 64-bit
// integer.
TEST(JsonWrite, IntegralDoubleReadsBackAsInteger) {
    EXPECT_EQ(compareTrees({"$\tint\t2"}, parsed(write(newDoubleNode("", 2.0), false))), "");
}

TEST(JsonWrite, InfinityPrintsAsLargestDoubleAndReadsBack) {
    // Infinity takes the text of DBL_MAX, whose fixed form has 309 digits.
    std::string text = write(newDoubleNode("", INFINITY), false);
    EXPECT_EQ(text.size(), 309u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    Node* back = parseJSON("[" + text + "]");
    ASSERT_NE(back, nullptr);
    Node* e = back->element(0);
    EXPECT_EQ(e->doubleValue(), DBL_MAX);
    e->release();
    back->release();
    EXPECT_EQ(write(newDoubleNode("", -INFINITY), false), "-" + text);
}

TEST(JsonWrite, StringsEscapeQuotesAndMoveTrailingBackslashesOut) {
    struct Case {
        std::string value;
        std::string text;
    };
    const Case cases[] = {
        {"C:\\Temp\\", "\"C:\\Temp\"\\"},     {"a\\\"b", "\"a\\\\\"b\""}, {"\\\\", "\"\"\\\\"}, {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write(newStringNode("", c.value), false), c.text);
        Node* object = newNode(ObjectType, "");
        Node* member = newStringNode(c.value, c.value);
        object->insert(member);
        member->release();
        EXPECT_EQ(write(object, false), "{" + c.text + ":" + c.text + "}");
        Node* back = parseJSON(c.text);
        ASSERT_NE(back, nullptr) << c.text;
        EXPECT_EQ(back->valueAsString(), c.value);
        back->release();
    }
}

TEST(JsonWrite, PrettyLayoutUsesCrLfAndTabs) {
    EXPECT_EQ(write(newNode(ObjectType, ""), true), "{\r\n\r\n}");
    Node* root = parseJSON("{\"a\":[1,2],\"b\":{}}");
    // A container that is a member's value starts on a line of its own, at the indent of its key.
    EXPECT_EQ(write(root, true), "{\r\n\t\"a\":\r\n\t[\r\n\t\t1,\r\n\t\t2\r\n\t],\r\n\t\"b\":\r\n\t{\r\n\r\n\t}\r\n}");
    EXPECT_EQ(writeJSON(nullptr, true), "");
    // A node type the writer has no form for yields no text instead of an error.
    Node* odd = newNode(64, "");
    EXPECT_EQ(write(odd, true), "");
}

TEST(JsonWrite, WorkedExampleByteForByte) {
    Node* root = newNode(ObjectType, "");
    Node* prefs = newNode(ObjectType, "Prefs");
    // Inserted while still empty: the parent holds the node itself, not a copy, so members added
    // to prefs afterwards show up in the root's text.
    root->insert(prefs);
    for (Node* n : {newIntegerNode("SaveCount", 3), newIntegerNode("__vn", 0), newStringNode("__vs", "")}) {
        prefs->insert(n);
        n->release();
    }
    prefs->release();
    EXPECT_EQ(writeJSON(root, true),
              "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"SaveCount\":3,\r\n\t\t\"__vn\":0,\r\n\t\t\"__vs\":\"\"\r\n\t}"
              "\r\n}");
    EXPECT_EQ(write(root, false), "{\"Prefs\":{\"SaveCount\":3,\"__vn\":0,\"__vs\":\"\"}}");
}

// Every string of up to four bytes over the bytes that matter to the format, as key and value, in both forms.
TEST(JsonRoundTrip, ShortStringsOverSpecialBytesSurvive) {
    // Nine bytes, the last of which is an incomplete UTF-8 sequence on its own: strings must pass
    // through as bytes, whatever their encoding.
    const std::string alphabet = "a\\\"\r\n\t{:\xC3";
    std::vector<std::string> strings{""};
    for (size_t begin = 0, len = 1; len <= 4; ++len) {
        // Each round extends just the strings of the previous length, which lie between begin and
        // end. end is fixed before anything is appended, or the loop would chase its own output.
        // The empty string gives nine strings, those give 81, and so on.
        size_t end = strings.size();
        for (size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                strings.push_back(strings[i] + c);
            }
        }
        begin = end;
    }
    int failures = 0;
    for (const std::string& s : strings) {
        Node* object = newNode(ObjectType, "");
        Node* member = newStringNode(s, s);
        object->insert(member);
        member->release();
        for (bool pretty : {false, true}) {
            Node* back = parseJSON(writeJSON(object, pretty));
            Node* m = back ? back->member(s) : nullptr;
            if (!m || m->valueAsString() != s || m->key() != s) {
                ADD_FAILURE() << "object, pretty " << pretty << ": [" << vkc::test::escapeForTree(s, false) << "]";
                ++failures;
            }
            // releaseNodeRef instead of release, since both pointers are null when the parse or
            // the lookup fails.
            releaseNodeRef(m);
            releaseNodeRef(back);
        }
        object->release();
        Node* root = newStringNode("", s);
        Node* back = parseJSON(writeJSON(root, false));
        if (!back || back->valueAsString() != s) {
            ADD_FAILURE() << "root: [" << vkc::test::escapeForTree(s, false) << "]";
            ++failures;
        }
        releaseNodeRef(back);
        root->release();
        // ADD_FAILURE does not stop the test, so one broken rule could otherwise print thousands
        // of messages.
        if (failures > 10) {
            break;
        }
    }
    EXPECT_EQ(strings.size(), 1u + 9 + 81 + 729 + 6561);
}

namespace {

// Line breaks and TABs of the pretty text of `depth` arrays nested in one another, as the writer lays them out.
size_t chainLayout(size_t depth) {
    size_t layout = 0;
    for (size_t d = 0; d < depth; ++d) {
        const bool innermost = d + 1 == depth;
        // Per level: the break and indent before an inner opening bracket, the break after it with
        // the indent of its content, and the break and indent before the closing bracket. The
        // innermost array has no content to indent. Depth 2 gives 5 for the outer array and 8 for
        // the inner, 13 in all.
        layout += (d > 0 ? 2 + d : 0) + 2 + (innermost ? 0 : d + 1) + 2 + d;
    }
    return layout;
}

Node* chain(size_t depth) {
    return parseJSON(std::string(depth, '[') + std::string(depth, ']'));
}

} // namespace

// The pretty form puts one TAB per level on every line: its layout grows with the square of the depth. A tree
// whose layout would pass the limit gets no text, and nothing near the size it would have is allocated; the
// compact form of the same tree is written as usual.
TEST(JsonWrite, PrettyTextOverTheLayoutLimitIsRefused) {
    const size_t depth = 100000; // a 200 KB text whose pretty form would take some 15 GB
    Node* deep = chain(depth);
    ASSERT_NE(deep, nullptr);
    // A level at depth d adds about 3d + 7 characters, which comes to 15,000,449,998 here.
    // Starting from size_t keeps the product from overflowing int.
    EXPECT_GT(chainLayout(depth), size_t{15} * 1000 * 1000 * 1000);
    // The old content shows that a refused write empties its output instead of leaving it.
    std::string text = "stale";
    EXPECT_FALSE(tryWriteJSON(deep, true, text));
    EXPECT_EQ(text, "");
    EXPECT_THROW(writeJSON(deep, true), std::length_error);
    EXPECT_TRUE(tryWriteJSON(deep, false, text));
    EXPECT_EQ(text.size(), 2 * depth);
    deep->release();

    // Right at the limit: the deepest chain that fits is written in full, one level more is refused.
    size_t fits = 1;
    // Stops at the largest depth whose layout is within the limit, so fits + 1 is the smallest
    // that exceeds it.
    while (chainLayout(fits + 1) <= kMaxPrettyLayout) {
        ++fits;
    }
    Node* largest = chain(fits);
    ASSERT_TRUE(tryWriteJSON(largest, true, text));
    EXPECT_EQ(text.size(), 2 * fits + chainLayout(fits));
    EXPECT_EQ(text.substr(0, 14), "[\r\n\t\r\n\t[\r\n\t\t\r\n");
    largest->release();
    Node* over = chain(fits + 1);
    EXPECT_FALSE(tryWriteJSON(over, true, text));
    over->release();

    Node* small = parseJSON("[[1,[]],{\"a\":[2]}]");
    std::string checked;
    EXPECT_TRUE(tryWriteJSON(small, true, checked));
    EXPECT_EQ(checked, writeJSON(small, true));
    // checked still holds the pretty text, so this also shows that the output is replaced, not
    // appended to.
    EXPECT_TRUE(tryWriteJSON(small, false, checked));
    EXPECT_EQ(checked, "[[1,[]],{\"a\":[2]}]");
    // A null tree is a success with no text; the return value alone tells it from a refusal.
    EXPECT_TRUE(tryWriteJSON(nullptr, true, checked));
    EXPECT_EQ(checked, "");
    small->release();
}

TEST(JsonRoundTrip, DeepNestingNeedsNoDeepStack) {
    const size_t depth = 100000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    // Parsing, writing and releasing must each do without a stack frame per level, which could
    // exhaust the stack at this depth.
    Node* root = parseJSON(text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(writeJSON(root, false), text);
    root->release();
    // Unclosed input fails at full depth, where the reader must also abandon its unfinished work
    // without recursing; the second text does so below an object member.
    EXPECT_EQ(parseJSON(std::string(depth, '[')), nullptr);
    EXPECT_EQ(parseJSON("{\"a\":" + std::string(depth, '[')), nullptr);
}
