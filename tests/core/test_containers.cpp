/*
 * Checks the four container templates of vkc::utils through their public calls, comparing
 * contents, return flags and output iterators after edits. Explicit instantiations at the top
 * compile the templates in full, and the tests below then run them on strings, ints and pointers.
 * The tests build their own containers and share no state, so they can run in any order. keysOf
 * flattens a string container into a plain vector, which lets one comparison cover both contents
 * and order.
 */
#include "vkcutilsList.h"
#include "vkcutilsMap.h"
#include "vkcutilsSet.h"
#include "vkcutilsVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Every member of every template must compile for the kinds of elements the framework stores.
template class vkc::utils::Map<std::string, int>;
// An explicit instantiation has to stand in a namespace that encloses the template, so these lines
// stay outside the unnamed namespace below.
template class vkc::utils::Map<std::pair<std::string, int>, int>;
template class vkc::utils::Set<std::string>;
template class vkc::utils::List<std::string>;
template class vkc::utils::List<int*>;
template class vkc::utils::Vector<std::string>;

namespace {

using vkc::utils::List;
using vkc::utils::Map;
using vkc::utils::Set;
using vkc::utils::Vector;

using StrMap = Map<std::string, int>;

// Copies the keys in iteration order for maps, sets and lists alike. The requires test is resolved
// per container type: a string has no member first, so the key branch is discarded and never
// compiled for it.
template <class C> auto keysOf(const C& c) {
    std::vector<std::string> keys;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if constexpr (requires { it->first; })
            keys.push_back(it->first);
        else
            keys.push_back(*it);
    }
    return keys;
}

// The four forms are wrapped to one signature: return whether an entry was added and leave the
// iterator on the entry for "b". One loop can then hold them all to the same rule.
TEST(Map, EveryAddFormKeepsTheExistingValueAndPointsAtIt) {
    using Add = std::function<bool(StrMap&, int, StrMap::iterator&)>;
    const std::vector<std::pair<const char*, Add>> forms = {
        {"key, value",
         [](StrMap& m, int v, StrMap::iterator& it) {
             const bool added = m.add("b", v);
             // This form has no output iterator, so the entry is looked up afterwards. On the
             // second call added is false, and a failing lookup turns the result into true, which
             // trips the EXPECT_FALSE below.
             return !m.find("b", it) || added;
         }},
        {"key, value, out", [](StrMap& m, int v, StrMap::iterator& it) { return m.add("b", v, it); }},
        {"pair",
         [](StrMap& m, int v, StrMap::iterator& it) {
             const bool added = m.add({"b", v});
             return !m.find("b", it) || added;
         }},
        {"pair, out",
         [](StrMap& m, int v, StrMap::iterator& it) {
             return m.add({"b", v}, it);
         }},
    };
    for (const auto& [form, add] : forms) {
        SCOPED_TRACE(form);
        StrMap m;
        StrMap::iterator it;
        ASSERT_TRUE(add(m, 9, it));
        EXPECT_EQ(it->second, 9);

        // Reset first, so that an iterator left over from the first call cannot pass the check
        // that the refused add points at the entry. The second call offers 1 and the stored 9 must
        // survive.
        it = m.end();
        EXPECT_FALSE(add(m, 1, it));
        ASSERT_NE(it, m.end());
        EXPECT_EQ(it->first, "b");
        EXPECT_EQ(it->second, 9);
        int value = 0;
        EXPECT_TRUE(m.get("b", value));
        EXPECT_EQ(value, 9);
        EXPECT_EQ(m.size(), 1u);
    }
}

TEST(Map, OrdersKeysBytewiseAndPairsByFirstThenSecond) {
    StrMap m;
    for (const char* k : {"z", "\xC3\xA9", "A", "a"})
        m.add(k, 0);
    // Bytes compare as unsigned values: 0x41, 0x61, 0x7A, then 0xC3. A signed comparison would put
    // the accented key first.
    EXPECT_EQ(keysOf(m), (std::vector<std::string>{"A", "a", "z", "\xC3\xA9"}));
    EXPECT_EQ(m.first()->first, "A");
    EXPECT_EQ(m.last()->first, "\xC3\xA9");

    Map<std::pair<std::string, int>, int> byPair;
    byPair.add({{"b", 1}, 0});
    byPair.add({{"a", 7}, 0});
    byPair.add({{"b", 0}, 0});
    std::vector<std::pair<std::string, int>> order;
    for (auto& entry : byPair)
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{{"a", 7}, {"b", 0}, {"b", 1}}));
}

TEST(Map, RemoveGetFindAndContainsReportAbsenceWithoutChanges) {
    StrMap m;
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(m.last(), m.end());
    m.add("a", 1);
    m.add("b", 2);

    EXPECT_FALSE(m.remove("x"));
    // Removing end() must be refused with false, because erasing the end iterator of a standard
    // container is undefined.
    EXPECT_FALSE(m.remove(m.end()));
    EXPECT_EQ(m.size(), 2u);

    int out = 42;
    EXPECT_FALSE(m.get("x", out));
    EXPECT_EQ(out, 42);
    // Starts on a real entry, so that ending at end() proves the failed find wrote the iterator. A
    // failed get behaves the other way and leaves its output at 42.
    StrMap::iterator it = m.begin();
    EXPECT_FALSE(m.find("x", it));
    EXPECT_EQ(it, m.end());
    const StrMap& cm = m;
    StrMap::const_iterator cit;
    EXPECT_TRUE(cm.find("b", cit));
    EXPECT_EQ(cit->second, 2);
    EXPECT_TRUE(m.contains("a"));
    EXPECT_FALSE(m.contains("x"));

    ASSERT_TRUE(m.find("a", it));
    EXPECT_TRUE(m.remove(it));
    EXPECT_TRUE(m.remove("b"));
    EXPECT_TRUE(m.isEmpty());
}

// The pointees are elements of a vector, not separate heap objects, so a clear that deleted them
// would corrupt memory.
TEST(Map, ClearingAMapOfPointersLeavesThePointeesAlone) {
    std::vector<int> owned = {1, 2};
    Map<int, int*> m;
    m.add(1, &owned[0]);
    m.add(2, &owned[1]);
    m.clear();
    EXPECT_TRUE(m.isEmpty());
    EXPECT_EQ(owned, (std::vector<int>{1, 2}));
}

TEST(Set, AddsOnceKeepsOrderAndRemovesByElementOrIterator) {
    Set<std::string> s;
    Set<std::string>::iterator it;
    EXPECT_EQ(s.last(), s.end());
    EXPECT_TRUE(s.add("m", it));
    EXPECT_EQ(*it, "m");
    EXPECT_TRUE(s.add("c"));
    EXPECT_FALSE(s.add("m", it));
    EXPECT_EQ(*it, "m");
    EXPECT_EQ(keysOf(s), (std::vector<std::string>{"c", "m"}));
    EXPECT_EQ(*s.last(), "m");

    const Set<std::string>& cs = s;
    EXPECT_TRUE(cs.contains("c"));
    EXPECT_TRUE(s.contains("c"));
    EXPECT_FALSE(s.find("q", it));
    EXPECT_EQ(it, s.end());

    EXPECT_FALSE(s.remove(s.end()));
    EXPECT_FALSE(s.remove("q"));
    ASSERT_TRUE(s.find("c", it));
    EXPECT_TRUE(s.remove(it));
    EXPECT_TRUE(s.remove("m"));
    EXPECT_TRUE(s.isEmpty());
}

TEST(List, KeepsInsertionOrderAndEditsByPosition) {
    List<std::string> l;
    l.pushBack("b");
    l.pushFront("a");
    l.pushBack("d");
    List<std::string>::iterator it;
    // Inserts before the given position: the last element is "d", so "c" lands between "b" and "d"
    // and the iterator is set to it.
    l.insert(std::prev(l.end()), "c", it);
    EXPECT_EQ(*it, "c");
    EXPECT_EQ(keysOf(l), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(l.front(), "a");
    EXPECT_EQ(l.back(), "d");

    // The range excludes its end, so "a" and "b" go and the iterator receives the element after
    // them.
    l.erase(l.begin(), std::next(l.begin(), 2), it);
    EXPECT_EQ(*it, "c");
    // One iterator serves as both position and output, so the position has to be used before the
    // output is written. Erasing "c" moves it on to "d", and erasing at end() afterwards changes
    // nothing.
    l.erase(it, it);
    EXPECT_EQ(*it, "d");
    l.erase(l.end(), it);
    EXPECT_EQ(it, l.end());
    EXPECT_EQ(keysOf(l), (std::vector<std::string>{"d"}));

    l.popFront();
    EXPECT_TRUE(l.isEmpty());
}

TEST(List, RemoveTakesEveryEqualElement) {
    List<int> l;
    // The value sits at the front, in the middle and at the back, so a removal that stops early or
    // skips an end leaves more than two elements.
    for (int v : {7, 1, 7, 2, 7})
        l.pushBack(v);
    l.remove(7);
    EXPECT_EQ(l.size(), 2u);
    EXPECT_FALSE(l.contains(7));
    EXPECT_TRUE(l.contains(2));
}

TEST(List, EmptyListFailsSafely) {
    List<int> l;
    l.popBack();
    l.popFront();
    EXPECT_TRUE(l.isEmpty());
    EXPECT_THROW(l.front(), std::out_of_range);
    EXPECT_THROW(l.back(), std::out_of_range);
}

TEST(Vector, EveryIndexedAccessIsCheckedWithTheStandardText) {
    Vector<std::string> v;
    v.pushBack("a");
    v.pushBack("b");
    const Vector<std::string>& cv = v;
    // With two elements, 2 is the first invalid index. The largest size_t catches a check written
    // as index + 1 > size, where the sum wraps to 0 and passes.
    const std::vector<std::pair<const char*, std::function<void()>>> accesses = {
        {"at", [&] { v.at(2); }},
        {"at const", [&] { cv.at(2); }},
        {"[]", [&] { v[2]; }},
        {"[] const", [&] { cv[2]; }},
        {"huge", [&] { v.at(static_cast<std::size_t>(-1)); }},
    };
    for (const auto& [name, access] : accesses) {
        SCOPED_TRACE(name);
        try {
            access();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
    }
    EXPECT_EQ(v[1], "b");
    // An index out of range gives false here, not the exception that at and the subscript raise.
    EXPECT_FALSE(v.removeAt(2));
    EXPECT_EQ(v.size(), 2u);

    v.clear();
    EXPECT_THROW(v.front(), std::out_of_range);
    EXPECT_THROW(v.back(), std::out_of_range);
    v.popBack();
    EXPECT_TRUE(v.isEmpty());
}

TEST(Vector, InsertEraseAndRemoveAtShiftLaterElements) {
    Vector<int> v;
    for (int x : {10, 30, 40})
        v.pushBack(x);
    Vector<int>::iterator it;
    v.insert(v.begin() + 1, 20, it);
    EXPECT_EQ(*it, 20);
    EXPECT_TRUE(v.contains(40));

    // Erasing invalidates vector iterators from that position on, so the one to continue with
    // comes back through the output: index 1, now holding 30.
    v.erase(v.begin() + 1, it);
    EXPECT_EQ(it - v.begin(), 1);
    EXPECT_EQ(*it, 30);
    EXPECT_TRUE(v.removeAt(0));
    EXPECT_EQ(v.front(), 30);
    EXPECT_EQ(v.back(), 40);
    v.erase(v.end(), it);
    EXPECT_EQ(it, v.end());
    EXPECT_EQ(v.size(), 2u);
    EXPECT_FALSE(v.contains(10));
}

} // namespace
