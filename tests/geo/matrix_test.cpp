/*
 * Checks the 2x3 transform matrix in its internal form, vkc::geo, and its public form, vkc::core.
 * The typed tests run the same checks on both tiers, and separate tests cover what differs between
 * them. Results are read from the six public fields, and points are sent through a matrix to show
 * the order of a product. The setters take translations with y in the opposite sense to the stored
 * ty.
 */
#include "vkcaipArtboardPoint.h"
#include "vkcaipTransformMatrix.h"
#include "vkccoreTransformMatrix.h"
#include "vkcgeoTransformMatrix.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Values = std::array<double, 6>;

// Reads the fields in storage order, so one comparison covers the whole matrix.
Values valuesOf(const vkc::geo::TransformMatrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

Values valuesOf(const vkc::core::TransformMatrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

vkc::aip::ArtboardPoint apply(const vkc::geo::TransformMatrix& m, double x, double y) {
    return vkc::aip::ArtboardPoint(x, y).transform(m);
}

// Pairs a matrix with the angle type of its tier, so a typed test can name both.
struct ValueTier {
    using Matrix = vkc::geo::TransformMatrix;
    using Angle = vkc::geo::Angle;
};
struct PublicTier {
    using Matrix = vkc::core::TransformMatrix;
    using Angle = vkc::core::Angle;
};

// The same checks on both tiers: the public tier must round-trip every operation through its working copy.
template <class T> class MatrixOps : public ::testing::Test {};
using Tiers = ::testing::Types<ValueTier, PublicTier>;
TYPED_TEST_SUITE(MatrixOps, Tiers);

TYPED_TEST(MatrixOps, SettersStoreHostSenseValues) {
    typename TypeParam::Matrix m;
    m.setTranslation(5, 7);
    // setTranslation negates y, so 7 is stored as -7.
    EXPECT_EQ(valuesOf(m), (Values{1, 0, 0, 1, 5, -7}));
    m.setRotation(typename TypeParam::Angle(90, TypeParam::Angle::Degrees));
    // The rotation replaces a to d and leaves the translation alone.
    EXPECT_EQ(valuesOf(m), (Values{0, 1, -1, 0, 5, -7}));
    m.setScale(2, 3);
    // The scale replaces just a and d. The 1 and -1 left by the rotation show that setScale does
    // not reset the matrix.
    EXPECT_EQ(valuesOf(m), (Values{2, 1, -1, 3, 5, -7}));
    m.setIdentity();
    EXPECT_TRUE(m.isIdentity());
    // One rounding step above 1 is enough: the identity test has no tolerance.
    m.d = 1 + 2.220446049250313e-16;
    EXPECT_FALSE(m.isIdentity());
}

TYPED_TEST(MatrixOps, ProductAppliesLeftOperandFirst) {
    typename TypeParam::Matrix t, s;
    t.setTranslation(10, 0);
    s.setScale(2, 2);
    const auto ts = t * s;
    const auto st = s * t;
    // apply() takes the internal matrix, so the fields are copied over for both tiers.
    const vkc::geo::TransformMatrix ts6(ts.a, ts.b, ts.c, ts.d, ts.tx, ts.ty);
    const vkc::geo::TransformMatrix st6(st.a, st.b, st.c, st.d, st.tx, st.ty);
    // Translating first gives (1 + 10) * 2 = 22. Scaling first gives 1 * 2 + 10 = 12.
    EXPECT_EQ(apply(ts6, 1, 1).x, 22);
    EXPECT_EQ(apply(ts6, 1, 1).y, 2);
    EXPECT_EQ(apply(st6, 1, 1).x, 12);
    EXPECT_EQ(apply(st6, 1, 1).y, 2);
    typename TypeParam::Matrix c;
    c.concatTranslation(5, 7);
    EXPECT_EQ(valuesOf(c), (Values{1, 0, 0, 1, 5, -7}));
    c *= s;
    // Scaling afterwards also scales the translation: 5 to 10 and -7 to -14.
    EXPECT_EQ(valuesOf(c), (Values{2, 0, 0, 2, 10, -14}));
}

TYPED_TEST(MatrixOps, InverseAndItsProductIsIdentity) {
    typename TypeParam::Matrix m, inv;
    m.a = 2;
    m.d = 4;
    m.tx = 6;
    m.ty = 8;
    ASSERT_TRUE(m.invert(inv));
    // The inverse translation is -6 / 2 = -3 and -8 / 4 = -2.
    EXPECT_EQ(valuesOf(inv), (Values{0.5, 0, 0, 0.25, -3, -2}));
    EXPECT_TRUE((m * inv).isIdentity());
    // The output may be the matrix itself, so the inputs must be read before they are overwritten.
    ASSERT_TRUE(m.invert(m)) << "inverting into itself";
    EXPECT_EQ(valuesOf(m), valuesOf(inv));
}

TEST(MatrixInvert, SingularLeavesValueOutIdentityAndPublicOutUnchanged) {
    // The determinant is 1e-3 * 5e-4 = 5e-7, which is not zero but already counts as singular.
    vkc::geo::TransformMatrix singular(1e-3, 0, 0, 5e-4, 1, 2);
    EXPECT_TRUE(singular.isSingular());
    vkc::geo::TransformMatrix out(3, 3, 3, 3, 3, 3);
    EXPECT_FALSE(singular.invert(out));
    EXPECT_TRUE(out.isIdentity());

    vkc::core::TransformMatrix pub;
    pub.a = 1e-3;
    pub.d = 5e-4;
    vkc::core::TransformMatrix pubOut;
    pubOut.tx = 9;
    pubOut.b = 3;
    // On failure the public tier leaves the caller's matrix as it was, where the internal one
    // resets it to identity.
    EXPECT_FALSE(pub.invert(pubOut));
    EXPECT_EQ(valuesOf(pubOut), (Values{1, 3, 0, 1, 9, 0}));
}

TEST(PublicMatrix, DirectFieldChangesCountAndCopiesAreDeep) {
    vkc::core::TransformMatrix m;
    m.a = 3;
    // The operation must pick up the 3 written straight into the field: 3 * 2 = 6.
    m.concatScale(2, 5);
    EXPECT_EQ(valuesOf(m), (Values{6, 0, 0, 5, 0, 0}));
    vkc::core::TransformMatrix copy(m);
    copy.tx = 4;
    copy.concatTranslation(1, 1);
    EXPECT_EQ(valuesOf(m), (Values{6, 0, 0, 5, 0, 0}));
    EXPECT_EQ(valuesOf(copy), (Values{6, 0, 0, 5, 5, -1}));
    m = copy;
    EXPECT_TRUE(m == copy);
    m.ty = 0;
    EXPECT_TRUE(m != copy);
    const vkc::core::TransformMatrix other =
        vkc::core::wrapTransformMatrix(vkc::aip::TransformMatrix(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(valuesOf(other), (Values{1, 2, 3, 4, 5, 6}));
    // 1 * 4 - 2 * 3 = -2.
    EXPECT_EQ(other.determinant(), -2);
}

} // namespace
