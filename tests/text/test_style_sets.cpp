// Sets of named styles, character and paragraph alike, over S1 whose characters and paragraphs use the document's
// "Normal" and "Emphasis" styles: what a set counts, the host entries it reaches, which of them a null set, a null
// style, a null range or an index outside the set keep it from reaching, the references its temporary copies take
// and give back (also when an entry fails), the iterators it makes, and the named-style handles a test reaches
// through the engine.
#include "TextModelFixture.h"

#include "HostText.h"
#include "HostTextStyles.h"
#include "vkcATE.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipTextCharStyle.h"
#include "vkcaipTextCharStyleSet.h"
#include "vkcaipTextParaStyle.h"
#include "vkcaipTextParaStyleSet.h"
#include "vkccoreTextCharStyleSet.h"
#include "vkccoreTextParaStyleSet.h"
#include "vkccoreTextRange.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace hs = hostsim;

// What differs between the two kinds of style sets; every test runs over both.
struct CharStyles {
    using Set = vkc::core::TextCharStyleSet;
    using Style = vkc::core::TextCharStyle;
    using StyleImpl = vkc::aip::TextCharStyle;
    // The suite names pick calls out of the host's log and name the suite in which an entry is
    // made to fail, so a misspelt name would make a check for "no calls" pass without testing
    // anything.
    static constexpr const char* setSuite = "ATE CharStyles Suite";
    static constexpr const char* styleSuite = "ATE CharStyle Suite";
    static constexpr const char* iteratorSuite = "ATE CharStylesIterator Suite";

    static Set* styles(const vkc::core::TextRange& range) { return range.namedCharStyles(); }
    static auto engineStyle(const hs::Host& host, HostDocumentRef doc, const std::u16string& name) {
        return hs::namedCharStyle(host, doc, name);
    }
    static bool define(hs::Host& host, HostDocumentRef doc, const std::u16string& name) {
        return hs::defineCharStyle(host, doc, name, {});
    }
    // "Emphasis" on "Hello", "Normal" on the rest but the space after it.
    static bool apply(hs::Host& host, HostArtHandle art) {
        return hs::setNamedCharStyle(host, art, 6, 23, u"Normal") &&
               hs::setNamedCharStyle(host, art, 0, 5, u"Emphasis");
    }
    // The copy from ateObject() is owned here and released on return, so the pointer handed back
    // carries no reference of its own. It stays good for comparing and looking up as long as the
    // set itself lives. A null set gives nullptr. Tests take it before startLog() so that the
    // copy's own calls stay out of the log they compare.
    static const void* reference(const Set& set) {
        std::unique_ptr<ATE::ICharStyles> copy(set.ateObject());
        return copy ? copy->ref() : nullptr;
    }
};

struct ParaStyles {
    using Set = vkc::core::TextParaStyleSet;
    using Style = vkc::core::TextParaStyle;
    using StyleImpl = vkc::aip::TextParaStyle;
    static constexpr const char* setSuite = "ATE ParaStyles Suite";
    static constexpr const char* styleSuite = "ATE ParaStyle Suite";
    static constexpr const char* iteratorSuite = "ATE ParaStylesIterator Suite";

    static Set* styles(const vkc::core::TextRange& range) { return range.namedParaStyles(); }
    static auto engineStyle(const hs::Host& host, HostDocumentRef doc, const std::u16string& name) {
        return hs::namedParaStyle(host, doc, name);
    }
    static bool define(hs::Host& host, HostDocumentRef doc, const std::u16string& name) {
        return hs::defineParaStyle(host, doc, name, {});
    }
    // "Emphasis" on the first paragraph, "Normal" on the second.
    static bool apply(hs::Host& host, HostArtHandle art) {
        return hs::setNamedParaStyle(host, art, 0, u"Emphasis") && hs::setNamedParaStyle(host, art, 1, u"Normal");
    }
    static const void* reference(const Set& set) {
        std::unique_ptr<ATE::IParaStyles> copy(set.ateObject());
        return copy ? copy->ref() : nullptr;
    }
};

template <class Twin> class StyleSets : public vkctest::TextModelFixture {
protected:
    using Set = typename Twin::Set;
    using Style = typename Twin::Style;

    void SetUp() override {
        TextModelFixture::SetUp();
        // An ASSERT failing in the base SetUp leaves that function but not this one, so the
        // failure has to be asked for before the host is used.
        if (HasFatalFailure())
            return;
        doc = host.currentDocument();
        // "Normal" is not defined here: the tests count on the document having it already.
        // "Emphasis" must exist before apply() names it.
        ASSERT_TRUE(Twin::define(host, doc, u"Emphasis"));
        ASSERT_TRUE(Twin::apply(host, A1));
        r0 = frameRange(A1);
        ASSERT_TRUE(r0);
    }
    void TearDown() override {
        // Members are destroyed after TearDown has returned, so the range is dropped by hand to
        // give back its reference before the base class finishes.
        r0.reset();
        TextModelFixture::TearDown();
    }

    // A new set of the styles a range uses.
    std::unique_ptr<Set> stylesOf(const vkc::core::TextRange& range) {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. A missing
        // set is therefore reported and still returned, and the caller must be ready for it.
        std::unique_ptr<Set> set(Twin::styles(range));
        EXPECT_TRUE(set && !set->isNull());
        return set;
    }
    // The names come from the simulated host's own list behind the reference, so a test compares
    // what the host holds and not what the wrapper reports. It takes a copy of the set on the way,
    // which is why tests check the log first.
    std::vector<std::u16string> names(const Set& set) const { return hs::styleListNames(host, Twin::reference(set)); }

    // A handle of the document's style of that name, reached through its engine reference.
    Style namedStyle(const std::u16string& name) {
        // getOrCreate() takes the address of the reference and hands back a counted wrapper, or
        // null for a null reference, in which case the test gets a null style along with the
        // failure noted here.
        auto* ref = Twin::engineStyle(host, doc, name);
        EXPECT_NE(ref, nullptr);
        typename Twin::StyleImpl* impl = Twin::StyleImpl::getOrCreate(&ref);
        if (!impl)
            return Style();
        // The handle is built on the wrapper before the count from getOrCreate() is given back.
        // The other way round, the wrapper could be gone before the handle had its own hold on it.
        Style style(*impl);
        impl->release();
        return style;
    }

    // A handle missing from the audit reads as 0, so a fully released reference and one never
    // taken look the same. Most tests compare the count before and after a call, since the
    // document and other handles may hold references too.
    int heldCount(const void* ref) const {
        for (const hs::HeldReferences& held : hs::textEngineAudit(host).held)
            if (held.handle == ref)
                return held.count;
        return 0;
    }
    // The logged calls of a suite since the log was started, as "entry" or "entry(arg, ...)" texts.
    std::vector<std::string> callsOf(const std::string& suite) const {
        std::vector<std::string> found;
        for (const hs::HostCall& call : host.callLog()) {
            if (call.suite != suite)
                continue;
            std::string text = std::to_string(call.entry);
            // The bracket opens before the first argument and closes after the last, so entry 8
            // with three arguments reads "8(a, b, 0)" and an entry without arguments is just its
            // number.
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "(") + call.args[i].text() + (i + 1 == call.args.size() ? ")" : "");
            found.push_back(text);
        }
        return found;
    }
    // Formatting through HostArg gives an expected reference the same text as a logged one, which
    // lets whole calls be compared as strings.
    static std::string arg(const void* ref) { return hs::HostArg(ref).text(); }
    // Expected calls written with placeholders ("{S}" for the set and so on), filled in.
    static std::vector<std::string> expand(std::vector<std::string> calls,
                                           const std::vector<std::pair<std::string, const void*>>& refs) {
        // Each key is replaced until none is left, so "8({S}, {E}, 0)" gets both references filled
        // in. The loop ends because the inserted text does not contain the key; a key that could
        // occur in a formatted reference would keep it running forever.
        for (std::string& call : calls)
            for (const auto& [key, ref] : refs)
                for (size_t at; (at = call.find(key)) != std::string::npos;)
                    call.replace(at, key.size(), arg(ref));
        return calls;
    }

    HostDocumentRef doc = nullptr;
    std::unique_ptr<vkc::core::TextRange> r0;
};

using Twins = ::testing::Types<CharStyles, ParaStyles>;
// GoogleTest asks this class for the suffix of each instantiated suite, giving StyleSets/Char and
// StyleSets/Para. Whatever is not CharStyles is called "Para", so a third kind of style would need
// a branch of its own.
class TwinNames {
public:
    template <class T> static std::string GetName(int) { return std::is_same_v<T, CharStyles> ? "Char" : "Para"; }
};
// Each TYPED_TEST below is compiled once per twin. The fixture is a dependent base class there,
// which is why its members have to be reached through this->.
TYPED_TEST_SUITE(StyleSets, Twins, TwinNames);

TYPED_TEST(StyleSets, SizeAsksTheHostEveryTimeAndANullSetAnswersMinusOne) {
    auto other = this->frameRange(this->A2);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<typename TypeParam::Set>()> set;
        int32_t size;
        // Expected calls of entry 4 for one size(): 1 for a real set, 0 for a null one.
        size_t entries;
    };
    const Case cases[] = {
        {"S1 uses both", [&] { return this->stylesOf(*this->r0); }, 2, 1},
        {"S2 uses none", [&] { return this->stylesOf(*other); }, 0, 1},
        {"null set", [] { return std::make_unique<typename TypeParam::Set>(); }, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = c.set();
        // The log starts after the set is made, so the calls that made it are not counted. Two
        // size() calls then give 2 * 1 = 2 entries for a real set, where a remembered count would
        // give 1.
        this->startLog();
        EXPECT_EQ(set->size(), c.size);
        EXPECT_EQ(set->size(), c.size);
        EXPECT_EQ(this->calls(TypeParam::setSuite, 4), 2 * c.entries);
        EXPECT_EQ(this->host.callLog().size(), 2 * c.entries) << "nothing but the count";
    }
}

TYPED_TEST(StyleSets, PlaceStyleAtReachesEntryEightOnlyForAStyleAndAnIndexWithinTheSet) {
    using Style = typename TypeParam::Style;
    // The handles live through all the cases, so the references they hold are already part of
    // every count taken in the loop.
    const Style normal = this->namedStyle(u"Normal");
    const Style emphasis = this->namedStyle(u"Emphasis");
    const Style null;
    const void* normalRef = TypeParam::engineStyle(this->host, this->doc, u"Normal");
    const void* emphasisRef = TypeParam::engineStyle(this->host, this->doc, u"Emphasis");
    struct Case {
        const char* name;
        const Style* style;
        int32_t index;
        bool nullSet;
        // The calls expected in the set's suite, in order, with placeholders because the
        // references are known only at run time.
        std::vector<std::string> calls;
        std::vector<std::u16string> order;
    };
    // Each case starts from Normal, Emphasis. A negative index or a null style is turned away
    // before the count is asked; index 2 equals the size, so entry 4 runs and entry 8 does not.
    // Placing Emphasis at 0 or Normal at 1 moves the style and leaves two names, not three.
    const Case cases[] = {
        {"index -1", &normal, -1, false, {}, {u"Normal", u"Emphasis"}},
        {"index = size", &normal, 2, false, {"4({S})"}, {u"Normal", u"Emphasis"}},
        {"index past the end", &normal, 7, false, {"4({S})"}, {u"Normal", u"Emphasis"}},
        {"index 0", &emphasis, 0, false, {"4({S})", "8({S}, {E}, 0)"}, {u"Emphasis", u"Normal"}},
        {"last index", &normal, 1, false, {"4({S})", "8({S}, {N}, 1)"}, {u"Emphasis", u"Normal"}},
        {"null style", &null, 0, false, {}, {u"Normal", u"Emphasis"}},
        {"null set", &normal, 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = c.nullSet ? std::make_unique<typename TypeParam::Set>() : this->stylesOf(*this->r0);
        const void* setRef = TypeParam::reference(*set);
        // The null style has no reference, so its case watches Normal, which must stay untouched.
        const void* styleRef = c.style == &emphasis ? emphasisRef : normalRef;
        const int styleCount = this->heldCount(styleRef);
        this->startLog();
        set->placeStyleAt(*c.style, c.index);
        EXPECT_EQ(this->callsOf(TypeParam::setSuite),
                  this->expand(c.calls, {{"{S}", setRef}, {"{N}", normalRef}, {"{E}", emphasisRef}}));
        // Two expected set calls mean that the style was really placed. Then its suite must show
        // entry 0 taking a reference and entry 1 giving it back; otherwise it must show nothing.
        const size_t copies = c.calls.size() == 2;
        EXPECT_EQ(this->callsOf(TypeParam::styleSuite),
                  this->expand(copies ? std::vector<std::string>{"0({T})", "1({T})"} : std::vector<std::string>{},
                               {{"{T}", styleRef}}))
            << "one copy of the style, released when the call ends";
        EXPECT_EQ(this->heldCount(styleRef), styleCount);
        if (!c.nullSet) {
            EXPECT_EQ(this->names(*set), c.order);
        }
    }
}

TYPED_TEST(StyleSets, AFailingEntryThrowsAndItsTemporaryCopiesAreReleased) {
    const auto emphasis = this->namedStyle(u"Emphasis");
    const void* styleRef = TypeParam::engineStyle(this->host, this->doc, u"Emphasis");
    std::unique_ptr<vkc::core::TextRange> part(this->r0->clone());
    ASSERT_TRUE(part);
    part->setRange(12, 23);
    // This copy serves to read the reference and is dropped at once, so it does not raise the
    // counts taken as a baseline below.
    std::unique_ptr<ATE::ITextRange> partCopy(part->ateObject());
    const void* partRef = partCopy->ref();
    partCopy.reset();
    struct Case {
        const char* name;
        int entry;
        std::function<void(typename TypeParam::Set&)> act;
    };
    const Case cases[] = {
        {"count", 4, [&](auto& set) { set.size(); }},
        {"entry 5", 5, [&](auto& set) { set.invokeEntry5(); }},
        {"entry 6", 6, [&](auto& set) { set.invokeEntry6(); }},
        {"range", 7, [&](auto& set) { set.invokeEntry7(*part); }},
        {"place", 8, [&](auto& set) { set.placeStyleAt(emphasis, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = this->stylesOf(*this->r0);
        const void* setRef = TypeParam::reference(*set);
        const int setCount = this->heldCount(setRef);
        const int styleCount = this->heldCount(styleRef);
        const int rangeCount = this->heldCount(partRef);
        // The failure is set up after the set and the baselines exist, so it hits the call under
        // test. For "place" entry 4 still succeeds and entry 8 fails, which is the point where the
        // copy of the style is already held.
        this->host.failEntry(TypeParam::setSuite, 1, c.entry, kHostOutOfRangeErr, 1);
        try {
            c.act(*set);
            ADD_FAILURE() << "no exception";
        } catch (const ATE::Exception& e) {
            EXPECT_EQ(e.errorCode, kHostOutOfRangeErr);
        }
        // Failures are cleared before the set is looked at again, since size() below goes through
        // entry 4, one of the entries made to fail.
        this->host.clearFailures();
        EXPECT_EQ(this->heldCount(setRef), setCount);
        EXPECT_EQ(this->heldCount(styleRef), styleCount);
        EXPECT_EQ(this->heldCount(partRef), rangeCount);
        EXPECT_EQ(this->names(*set), (std::vector<std::u16string>{u"Normal", u"Emphasis"})) << "the set unchanged";
        EXPECT_EQ(set->size(), 2) << "and still usable";
    }
}

TYPED_TEST(StyleSets, EntriesFiveToSevenLetTheHostRefillTheSet) {
    // A style that no text uses tells entry 5 from entry 6: the first lists three names, the
    // second two.
    ASSERT_TRUE(TypeParam::define(this->host, this->doc, u"Unused"));
    std::unique_ptr<vkc::core::TextRange> part(this->r0->clone());
    ASSERT_TRUE(part);
    // These bounds lie within text that has "Normal" alone, in both twins, so the refilled set
    // shrinks from two names to one.
    part->setRange(12, 23);
    std::unique_ptr<ATE::ITextRange> partCopy(part->ateObject());
    const void* partRef = partCopy->ref();
    partCopy.reset();
    const vkc::core::TextRange nullRange;
    struct Case {
        const char* name;
        std::function<void(typename TypeParam::Set&)> act;
        std::vector<std::string> calls;
        size_t rangeCopies;
        std::vector<std::u16string> names;
    };
    // Entry 6 and the null range both end with the names the set began with, so for them the
    // logged calls are what tells a refill from no call at all.
    const Case cases[] = {
        {"every style", [](auto& set) { set.invokeEntry5(); }, {"5({S})"}, 0, {u"Normal", u"Emphasis", u"Unused"}},
        {"styles in use", [](auto& set) { set.invokeEntry6(); }, {"6({S})"}, 0, {u"Normal", u"Emphasis"}},
        {"styles of a range", [&](auto& set) { set.invokeEntry7(*part); }, {"7({S}, {R})"}, 1, {u"Normal"}},
        {"null range", [&](auto& set) { set.invokeEntry7(nullRange); }, {}, 0, {u"Normal", u"Emphasis"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = this->stylesOf(*this->r0);
        const void* setRef = TypeParam::reference(*set);
        const int rangeCount = this->heldCount(partRef);
        this->startLog();
        c.act(*set);
        EXPECT_EQ(this->callsOf(TypeParam::setSuite), this->expand(c.calls, {{"{S}", setRef}, {"{R}", partRef}}));
        EXPECT_EQ(this->calls("ATE TextRange Suite", 0), c.rangeCopies) << "one copy of the range";
        EXPECT_EQ(this->calls("ATE TextRange Suite", 1), c.rangeCopies) << "and its release";
        EXPECT_EQ(this->heldCount(partRef), rangeCount) << "the range's count as before";
        EXPECT_EQ(this->names(*set), c.names);
    }

    // A null set reaches nothing, whatever it is given.
    typename TypeParam::Set null;
    // The range passed below is a real one, so an empty log also shows that a null set stops
    // before copying its argument.
    this->startLog();
    null.invokeEntry5();
    null.invokeEntry6();
    null.invokeEntry7(*part);
    EXPECT_TRUE(this->host.callLog().empty());
}

TYPED_TEST(StyleSets, EachIteratorOwnsANewHostIteratorOverACopyOfTheSetThatIsReleasedAtOnce) {
    auto set = this->stylesOf(*this->r0);
    const void* setRef = TypeParam::reference(*set);
    const int setCount = this->heldCount(setRef);
    this->startLog();
    auto first = set->iterator();
    ASSERT_NE(first.ateObject(), nullptr);
    const void* firstRef = first.ateObject()->ref();
    EXPECT_EQ(this->callsOf(TypeParam::iteratorSuite), (std::vector<std::string>{"3(" + this->arg(setRef) + ", 1)"}));
    EXPECT_EQ(this->callsOf(TypeParam::setSuite),
              (std::vector<std::string>{"0(" + this->arg(setRef) + ")", "1(" + this->arg(setRef) + ")"}))
        << "the copy of the set released as soon as the iterator exists";
    EXPECT_EQ(this->heldCount(firstRef), 1);
    EXPECT_EQ(this->heldCount(setRef), setCount);

    auto second = set->iterator();
    ASSERT_NE(second.ateObject(), nullptr);
    // Both iterators are alive here, so different references really mean different host objects
    // and not a reused address.
    EXPECT_NE(second.ateObject()->ref(), firstRef) << "a new host iterator each time";

    // Moving hands the host iterator over; the one left behind owns nothing and goes without a call.
    auto moved = std::move(first);
    // Reading the moved-from iterator is intended: the move must leave it null, or both would
    // release the same host iterator.
    EXPECT_EQ(first.ateObject(), nullptr);
    EXPECT_EQ(moved.ateObject()->ref(), firstRef);
    // The log runs on through both blocks. The first must add nothing, so the single release found
    // at the end belongs to the iterator that was moved to.
    this->startLog();
    { auto gone = std::move(first); }
    EXPECT_TRUE(this->host.callLog().empty());
    { auto gone = std::move(moved); }
    EXPECT_EQ(this->callsOf(TypeParam::iteratorSuite), (std::vector<std::string>{"1(" + this->arg(firstRef) + ")"}));
    EXPECT_EQ(this->heldCount(firstRef), 0);
}

TYPED_TEST(StyleSets, ANullSetsIteratorOwnsNothingAndCallsNothing) {
    typename TypeParam::Set null;
    // The iterator lives in an inner block so that its destruction, too, falls before the log is
    // checked.
    this->startLog();
    {
        auto iterator = null.iterator();
        EXPECT_EQ(iterator.ateObject(), nullptr);
    }
    EXPECT_TRUE(this->host.callLog().empty());
}

TYPED_TEST(StyleSets, AnIteratorThatCannotBeMadeLeavesNoReferenceBehind) {
    auto set = this->stylesOf(*this->r0);
    const void* setRef = TypeParam::reference(*set);
    const int setCount = this->heldCount(setRef);
    // The iterator is built over a copy of the set, so when its creation fails that copy is
    // already held and must be given back while the exception passes.
    this->host.failEntry(TypeParam::iteratorSuite, 1, 3, kHostBadParameterErr, 1);
    try {
        auto iterator = set->iterator();
        ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
        EXPECT_EQ(e.errorCode, kHostBadParameterErr);
    }
    EXPECT_EQ(this->heldCount(setRef), setCount) << "the copy of the set released";
    EXPECT_EQ(this->calls(TypeParam::iteratorSuite, 1), 0u) << "no host iterator to release";
}

TYPED_TEST(StyleSets, HandlesOfANamedStyleShareOneWrapperHoldingOneEngineReference) {
    using Impl = typename TypeParam::StyleImpl;
    auto* ref = TypeParam::engineStyle(this->host, this->doc, u"Emphasis");
    ASSERT_NE(ref, nullptr);
    // The count is taken before the handles exist. Three are made below, yet this reference rises
    // by just one, because a and b share a wrapper and the third is for "Normal".
    const int before = this->heldCount(ref);
    {
        const auto a = this->namedStyle(u"Emphasis");
        const auto b = this->namedStyle(u"Emphasis");
        const auto other = this->namedStyle(u"Normal");
        EXPECT_FALSE(a.isNull());
        EXPECT_TRUE(a == b);
        EXPECT_TRUE(a != other);
        EXPECT_EQ(this->heldCount(ref), before + 1) << "one reference for the one wrapper";
        // decltype gives the right engine pointer type in either twin. The pointer is null but its
        // address is not, which is the case getOrCreate() answers with no wrapper.
        decltype(ref) nullRef = nullptr;
        EXPECT_EQ(Impl::getOrCreate(&nullRef), nullptr);
    }
    EXPECT_EQ(this->heldCount(ref), before);
}

} // namespace
