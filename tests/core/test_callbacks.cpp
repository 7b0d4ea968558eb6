/*
 * Checks two parallel families of callback objects, a public and an internal one, each binding a
 * target object to a primary and an alternate member function. Typed tests run the same checks
 * over both families, so the two cannot drift apart in how they execute and clone. Comparison and
 * the free cloning function are tested on the public family only. A callback does not own its
 * target, which has to outlive the callback and its clones.
 */
#include "vkccore__Callback.h"
#include "vkcutils__Callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace {

// Appends one letter per call, so the string shows which methods ran, how often and in what order.
struct Target {
    std::string calls;
    void primary() { calls += "p"; }
    void alternate() { calls += "a"; }
};

// The public and the internal family must stay unrelated types.
static_assert(!std::is_convertible_v<vkc::core::Callback*, vkc::utils::Callback*>);
// is_convertible looks in one direction only, so ruling out a relation takes both assertions.
static_assert(!std::is_convertible_v<vkc::utils::Callback*, vkc::core::Callback*>);
static_assert(std::is_abstract_v<vkc::core::Callback> && std::is_abstract_v<vkc::utils::Callback>);

template <class Family> class CallbackFamily : public ::testing::Test {};

struct CoreFamily {
    using Base = vkc::core::Callback;
    using Of = vkc::core::__Callback<Target>;
};
struct UtilsFamily {
    using Base = vkc::utils::Callback;
    using Of = vkc::utils::__Callback<Target>;
};
using Families = ::testing::Types<CoreFamily, UtilsFamily>;
TYPED_TEST_SUITE(CallbackFamily, Families);

// Exactly one method runs at most: the alternate is a fallback for an empty primary, not a second
// step. A null target or two empty methods make execute do nothing.
TYPED_TEST(CallbackFamily, ExecuteFollowsTargetThenPrimaryThenAlternate) {
    using Of = typename TypeParam::Of;
    struct Case {
        const char* name;
        bool withTarget;
        typename Of::Method primary;
        typename Of::Method alternate;
        const char* expected;
    };
    const Case cases[] = {
        {"primary", true, &Target::primary, nullptr, "p"},
        {"primary wins over alternate", true, &Target::primary, &Target::alternate, "p"},
        {"alternate when primary empty", true, nullptr, &Target::alternate, "a"},
        {"both empty", true, nullptr, nullptr, ""},
        {"null target", false, &Target::primary, &Target::alternate, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Target t;
        Of cb(c.withTarget ? &t : nullptr, c.primary, c.alternate);
        cb.execute();
        EXPECT_EQ(t.calls, c.expected);
    }
}

TYPED_TEST(CallbackFamily, CloneIsAnEqualIndependentCopySharingTheTarget) {
    using Base = typename TypeParam::Base;
    using Of = typename TypeParam::Of;
    Target t;
    auto source = std::make_unique<Of>(&t, &Target::primary);
    // Cloned through the base class, as a holder that knows only the base would do it; the
    // dynamic_cast below then proves that the derived type survived.
    std::unique_ptr<Base> copy(static_cast<const Base&>(*source).clone());
    ASSERT_NE(copy, nullptr);
    auto* typed = dynamic_cast<Of*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_NE(typed, source.get());
    EXPECT_TRUE(*typed == *source);
    EXPECT_EQ(typed->target(), &t);

    // The original is destroyed before the copy runs, so the copy cannot be leaning on it.
    source.reset();
    copy->execute();
    copy->execute();
    EXPECT_EQ(t.calls, "pp");
}

TEST(Callback, ComparisonTellsTargetsAndMethodsApart) {
    using Of = vkc::core::__Callback<Target>;
    Target a, b;
    const Of base(&a, &Target::primary);
    EXPECT_TRUE(base == Of(&a, &Target::primary));
    EXPECT_FALSE(base == Of(&b, &Target::primary));
    EXPECT_FALSE(base == Of(&a, &Target::alternate));
    // The alternate counts in the comparison too, even though it would not run while a primary is
    // set.
    EXPECT_FALSE(base == Of(&a, &Target::primary, &Target::alternate));
}

TEST(Callback, CloneCallbackHandsOutAnOwnedCopyOfTheDynamicType) {
    Target t;
    const vkc::core::__Callback<Target> temporary(&t, &Target::alternate);
    // The function returns a raw pointer that the caller owns, hence the unique_ptr around it.
    std::unique_ptr<vkc::core::Callback> kept(vkc::core::cloneCallback(temporary));
    ASSERT_NE(dynamic_cast<vkc::core::__Callback<Target>*>(kept.get()), nullptr);
    kept->execute();
    EXPECT_EQ(t.calls, "a");
}

} // namespace
