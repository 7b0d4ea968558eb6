// The host's text engine as the framework calls it: 42 suites, one per kind of engine object, each a table reached
// by name and version. In every suite entry 0 counts one more reference, entry 1 releases one (both do nothing for
// null) and entry 2 answers whether a reference designates nothing; every other entry returns an error code and
// writes its outputs only on success. Every reference an entry writes to an output carries one reference for the
// caller. Positions and lengths are UTF-16 units; booleans are one byte, reals 32-bit floats.
//
// Only the entries the framework calls are named; the slots between them answer kHostNotImplementedErr. Getters of
// features write whether the attribute is assigned, then its value. Entry 3 named `create` takes no own reference:
// it makes a new empty object (or an iterator over the collection given) and writes its reference.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HostArtSuites.h"
#include "HostColorSuites.h"
#include "HostTextRefs.h"
#include "HostTypes.h"

// A dash pattern as "AIATE Paint Suite" entry 7 reads it: the first `count` of `dashes` are used.
struct HostATEDashRecord {
    // The count is two bytes wide and the float after it needs four-byte alignment, so two bytes
    // of padding follow. For a pattern of two lengths, 3 and 2, count is 2, dashes[0] is 3 and
    // dashes[1] is 2, and the other four floats are not used.
    int16_t count;
    // The engine holds the dash offset as an attribute of its own, set by setLineDashOffset and
    // not by setLineDashArray, so a caller that gives text a dashed stroke has two attributes to
    // set from one record.
    float offset;
    // Six is the capacity, not the number in use. The record has no room for a seventh length, so
    // a longer pattern must be shortened or refused before the record is filled.
    float dashes[6];
};
// Two bytes of count, two of padding, four of offset and six floats of four bytes make 2 + 2 + 4 +
// 24 = 32. A changed member type, another dash or a packing setting stops the build here, where
// otherwise the host would read the wrong bytes.
static_assert(sizeof(HostATEDashRecord) == 32);
// This holds the padding after count in place. With structure packing of 2 the float would start
// at byte 2, and the host would build the offset from two bytes of it and two of the first dash.
static_assert(offsetof(HostATEDashRecord, offset) == 4);
// The lengths follow the offset directly: dashes[0] is at byte 8, dashes[1] at 12 and dashes[5] at
// 28, which ends the record at 32.
static_assert(offsetof(HostATEDashRecord, dashes) == 8);

extern "C" {

// "ATE ApplicationPaint Suite" 1
struct HostATEApplicationPaintSuite {
    // The members of a suite are plain C function pointers in table order. The position of a
    // member is what binds it to the host's function; its name matters to C++ callers alone, so
    // renaming one is harmless and moving one is not.
    void (*addRef)(ATE::_ApplicationPaint* ref);
    // Gives back a paint got from getFillColor, getStrokeColor, getFillBackgroundColor, an item of
    // the paint array or getApplicationPaint of the paint suite. It returns nothing, so a caller
    // has no failure to handle here.
    void (*release)(ATE::_ApplicationPaint* ref);
    // The answer is the return value itself, one byte, and not an error code with an output as in
    // the later entries. Code that tests the result as a HostErr would read the answer the wrong
    // way round.
    HostBool (*isNull)(ATE::_ApplicationPaint* ref);
};
// These lines name the slot each member has to sit in. Function pointers have one size, so slot n
// lies n pointers into the table: with eight-byte pointers slot 2 is at byte 16. A member added or
// removed in the middle moves the ones after it, so the struct and these numbers must be changed
// together.
HOST_SUITE_ENTRY(HostATEApplicationPaintSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEApplicationPaintSuite, release, 1);
HOST_SUITE_ENTRY(HostATEApplicationPaintSuite, isNull, 2);

// "ATE Font Suite" 1
struct HostATEFontSuite {
    // Fonts come from getFont of HostATECharFeaturesSuite and from the items of a font array, and
    // a reference from either goes back through this table. The reference kinds are distinct C++
    // types, so handing a font to another kind's release does not compile.
    void (*addRef)(ATE::_Font* ref);
    void (*release)(ATE::_Font* ref);
    // Whether a call succeeded and whether the reference it wrote designates something are two
    // questions. The error code answers the first and this entry the second, so code that needs a
    // real font asks both.
    HostBool (*isNull)(ATE::_Font* ref);
};
HOST_SUITE_ENTRY(HostATEFontSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEFontSuite, release, 1);
HOST_SUITE_ENTRY(HostATEFontSuite, isNull, 2);

// "ATE ArrayApplicationPaintRef Suite" 1
struct HostATEArrayApplicationPaintRefSuite {
    // Arrays of this kind come from the fill, stroke and fill background colour getters of
    // HostATECharInspectorSuite. The array and the paints read from it are counted apart: reading
    // three paints leaves four references to release, three here in HostATEApplicationPaintSuite
    // terms and one for the array.
    void (*addRef)(ATE::_ArrayApplicationPaintRef* ref);
    void (*release)(ATE::_ArrayApplicationPaintRef* ref);
    HostBool (*isNull)(ATE::_ArrayApplicationPaintRef* ref);
    // The size goes to an int32_t output, so a failed call leaves the variable as it was. Start it
    // at zero, and a loop over the items then does nothing after a failure.
    HostErr (*getSize)(ATE::_ArrayApplicationPaintRef* ref, int32_t* size);
    // The member's name carries the first slot of the gap and the number is its length, so this
    // holds slots 4 and 5 and getItem lands on 6. Without it getItem would sit on slot 4 and the
    // call would get kHostNotImplementedErr.
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The output is a counted paint, not a colour. To get colour numbers out of it, pass it to
    // getAIColor of HostAIATEPaintSuite, then release it through HostATEApplicationPaintSuite.
    HostErr (*getItem)(ATE::_ArrayApplicationPaintRef* ref, int32_t index, ATE::_ApplicationPaint** item);
};
HOST_SUITE_ENTRY(HostATEArrayApplicationPaintRefSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayApplicationPaintRefSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayApplicationPaintRefSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayApplicationPaintRefSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayApplicationPaintRefSuite, getItem, 6);

// "ATE ArrayArrayReal Suite" 1
struct HostATEArrayArrayRealSuite {
    // This is the result type of getLineDashArray in the character inspector, where one value is
    // itself a list of dash lengths. Reading it takes two nested loops, the outer one over this
    // table and the inner one over HostATEArrayRealSuite.
    void (*addRef)(ATE::_ArrayArrayReal* ref);
    void (*release)(ATE::_ArrayArrayReal* ref);
    HostBool (*isNull)(ATE::_ArrayArrayReal* ref);
    HostErr (*getSize)(ATE::_ArrayArrayReal* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The item is a reference to an inner array and has to be released with HostATEArrayRealSuite,
    // not with this suite. Two patterns read in full leave three references to give back: two
    // inner arrays and the outer one.
    HostErr (*getItem)(ATE::_ArrayArrayReal* ref, int32_t index, ATE::_ArrayReal** item);
};
HOST_SUITE_ENTRY(HostATEArrayArrayRealSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayArrayRealSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayArrayRealSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayArrayRealSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayArrayRealSuite, getItem, 6);

// "ATE ArrayBool Suite" 1
struct HostATEArrayBoolSuite {
    void (*addRef)(ATE::_ArrayBool* ref);
    void (*release)(ATE::_ArrayBool* ref);
    HostBool (*isNull)(ATE::_ArrayBool* ref);
    HostErr (*getSize)(ATE::_ArrayBool* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The item is one byte. A caller that casts the address of a wider integer to fit would have
    // one byte of it written and the rest left as before, so the variable must be a HostBool.
    HostErr (*getItem)(ATE::_ArrayBool* ref, int32_t index, HostBool* item);
};
HOST_SUITE_ENTRY(HostATEArrayBoolSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayBoolSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayBoolSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayBoolSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayBoolSuite, getItem, 6);

// "ATE ArrayComposerEngine Suite" 1
struct HostATEArrayComposerEngineSuite {
    // Comes from getComposerEngine of the paragraph inspector. The items are plain numbers, so the
    // array is the one thing to release after they have been read.
    void (*addRef)(ATE::_ArrayComposerEngine* ref);
    void (*release)(ATE::_ArrayComposerEngine* ref);
    HostBool (*isNull)(ATE::_ArrayComposerEngine* ref);
    HostErr (*getSize)(ATE::_ArrayComposerEngine* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The code has the same width as the value of getComposerEngine and setComposerEngine in
    // HostATEParaFeaturesSuite, so an item can be handed to the setter without a conversion.
    HostErr (*getItem)(ATE::_ArrayComposerEngine* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayComposerEngineSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayComposerEngineSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayComposerEngineSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayComposerEngineSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayComposerEngineSuite, getItem, 6);

// "ATE ArrayFigureStyle Suite" 1
struct HostATEArrayFigureStyleSuite {
    // Comes from getFigureStyle of the character inspector. The arrays of codes have the same
    // table shape but separate reference types, which lets the compiler refuse a figure style
    // array where another kind is expected.
    void (*addRef)(ATE::_ArrayFigureStyle* ref);
    void (*release)(ATE::_ArrayFigureStyle* ref);
    HostBool (*isNull)(ATE::_ArrayFigureStyle* ref);
    HostErr (*getSize)(ATE::_ArrayFigureStyle* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // Once read, the code is a bare int32_t and the protection of the array type is gone. Nothing
    // then stops it from being passed to a setter of another attribute, so keep it under a name
    // that tells what it is.
    HostErr (*getItem)(ATE::_ArrayFigureStyle* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayFigureStyleSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayFigureStyleSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayFigureStyleSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayFigureStyleSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayFigureStyleSuite, getItem, 6);

// "ATE ArrayFontBaselineOption Suite" 1
struct HostATEArrayFontBaselineOptionSuite {
    // Comes from getFontBaselineOption of the character inspector. The suite name used to fetch
    // the table decides which functions are in it, so the struct type must be the one that belongs
    // to that name even where two structs have the same shape.
    void (*addRef)(ATE::_ArrayFontBaselineOption* ref);
    void (*release)(ATE::_ArrayFontBaselineOption* ref);
    HostBool (*isNull)(ATE::_ArrayFontBaselineOption* ref);
    HostErr (*getSize)(ATE::_ArrayFontBaselineOption* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // Writes four bytes, unlike the Boolean array whose item is one byte. The code matches the
    // int32_t that setFontBaselineOption takes.
    HostErr (*getItem)(ATE::_ArrayFontBaselineOption* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayFontBaselineOptionSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayFontBaselineOptionSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayFontBaselineOptionSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayFontBaselineOptionSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayFontBaselineOptionSuite, getItem, 6);

// "ATE ArrayFontCapsOption Suite" 1
struct HostATEArrayFontCapsOptionSuite {
    // Comes from getFontCapsOption of the character inspector. Code that handles the arrays of
    // codes in a template can rely on one shape for them: getSize in slot 3 and an int32_t item in
    // slot 6.
    void (*addRef)(ATE::_ArrayFontCapsOption* ref);
    void (*release)(ATE::_ArrayFontCapsOption* ref);
    HostBool (*isNull)(ATE::_ArrayFontCapsOption* ref);
    HostErr (*getSize)(ATE::_ArrayFontCapsOption* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The item is copied into the caller's variable as a number, so it stays usable after the
    // array has been released.
    HostErr (*getItem)(ATE::_ArrayFontCapsOption* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayFontCapsOptionSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayFontCapsOptionSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayFontCapsOptionSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayFontCapsOptionSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayFontCapsOptionSuite, getItem, 6);

// "ATE ArrayFontOpenTypePositionOption Suite" 1
struct HostATEArrayFontOpenTypePositionOptionSuite {
    // Comes from getFontOpenTypePositionOption of the character inspector. This attribute is
    // separate from the baseline option, which has its own getter, setter and array type.
    void (*addRef)(ATE::_ArrayFontOpenTypePositionOption* ref);
    void (*release)(ATE::_ArrayFontOpenTypePositionOption* ref);
    HostBool (*isNull)(ATE::_ArrayFontOpenTypePositionOption* ref);
    HostErr (*getSize)(ATE::_ArrayFontOpenTypePositionOption* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getItem)(ATE::_ArrayFontOpenTypePositionOption* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayFontOpenTypePositionOptionSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayFontOpenTypePositionOptionSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayFontOpenTypePositionOptionSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayFontOpenTypePositionOptionSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayFontOpenTypePositionOptionSuite, getItem, 6);

// "ATE ArrayFontRef Suite" 1
struct HostATEArrayFontRefSuite {
    // Comes from getFont of the character inspector. Like the paint array it holds counted
    // objects, so the array and the fonts read from it are released through two different suites.
    void (*addRef)(ATE::_ArrayFontRef* ref);
    void (*release)(ATE::_ArrayFontRef* ref);
    HostBool (*isNull)(ATE::_ArrayFontRef* ref);
    HostErr (*getSize)(ATE::_ArrayFontRef* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The font written here has a reference of its own and outlives the array: releasing the array
    // first and the font later is a valid order.
    HostErr (*getItem)(ATE::_ArrayFontRef* ref, int32_t index, ATE::_Font** item);
};
HOST_SUITE_ENTRY(HostATEArrayFontRefSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayFontRefSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayFontRefSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayFontRefSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayFontRefSuite, getItem, 6);

// "ATE ArrayInteger Suite" 1
struct HostATEArrayIntegerSuite {
    // Serves several attributes: tracking in the character inspector and, in the paragraph
    // inspector, the hyphenated word size, the sizes before and after the hyphen and the limit of
    // consecutive hyphens. The array does not tell which one it was read for.
    void (*addRef)(ATE::_ArrayInteger* ref);
    void (*release)(ATE::_ArrayInteger* ref);
    HostBool (*isNull)(ATE::_ArrayInteger* ref);
    HostErr (*getSize)(ATE::_ArrayInteger* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // These are true numbers and not codes, so they can be negative or large and must not be
    // narrowed to a byte or to 16 bits on the way.
    HostErr (*getItem)(ATE::_ArrayInteger* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayIntegerSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayIntegerSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayIntegerSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayIntegerSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayIntegerSuite, getItem, 6);

// "ATE ArrayLeadingType Suite" 1
struct HostATEArrayLeadingTypeSuite {
    // Comes from getLeadingType of the paragraph inspector. The leading amount itself is a
    // character attribute, read as a float through the character inspector or features.
    void (*addRef)(ATE::_ArrayLeadingType* ref);
    void (*release)(ATE::_ArrayLeadingType* ref);
    HostBool (*isNull)(ATE::_ArrayLeadingType* ref);
    HostErr (*getSize)(ATE::_ArrayLeadingType* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getItem)(ATE::_ArrayLeadingType* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayLeadingTypeSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayLeadingTypeSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayLeadingTypeSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayLeadingTypeSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayLeadingTypeSuite, getItem, 6);

// "ATE ArrayLineCapType Suite" 1
struct HostATEArrayLineCapTypeSuite {
    // Comes from getLineCap of the character inspector. The line join has the same table shape but
    // a type and a suite name of its own.
    void (*addRef)(ATE::_ArrayLineCapType* ref);
    void (*release)(ATE::_ArrayLineCapType* ref);
    HostBool (*isNull)(ATE::_ArrayLineCapType* ref);
    HostErr (*getSize)(ATE::_ArrayLineCapType* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // The code is what setLineCap of HostATECharFeaturesSuite takes. Passing it to setLineJoin,
    // the next entry there, would compile too, since both take an int32_t.
    HostErr (*getItem)(ATE::_ArrayLineCapType* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayLineCapTypeSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayLineCapTypeSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayLineCapTypeSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayLineCapTypeSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayLineCapTypeSuite, getItem, 6);

// "ATE ArrayLineJoinType Suite" 1
struct HostATEArrayLineJoinTypeSuite {
    // Comes from getLineJoin of the character inspector. The miter limit is a separate float
    // attribute, so a caller that copies the look of a stroke has to read both.
    void (*addRef)(ATE::_ArrayLineJoinType* ref);
    void (*release)(ATE::_ArrayLineJoinType* ref);
    HostBool (*isNull)(ATE::_ArrayLineJoinType* ref);
    HostErr (*getSize)(ATE::_ArrayLineJoinType* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getItem)(ATE::_ArrayLineJoinType* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayLineJoinTypeSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayLineJoinTypeSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayLineJoinTypeSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayLineJoinTypeSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayLineJoinTypeSuite, getItem, 6);

// "ATE ArrayParagraphJustification Suite" 1
struct HostATEArrayParagraphJustificationSuite {
    // Serves two getters of the paragraph inspector, getJustification and
    // getSingleWordJustification, so both attributes share one set of codes while being set by
    // separate entries.
    void (*addRef)(ATE::_ArrayParagraphJustification* ref);
    void (*release)(ATE::_ArrayParagraphJustification* ref);
    HostBool (*isNull)(ATE::_ArrayParagraphJustification* ref);
    HostErr (*getSize)(ATE::_ArrayParagraphJustification* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getItem)(ATE::_ArrayParagraphJustification* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayParagraphJustificationSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayParagraphJustificationSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayParagraphJustificationSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayParagraphJustificationSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayParagraphJustificationSuite, getItem, 6);

// "ATE ArrayReal Suite" 1
struct HostATEArrayRealSuite {
    // Comes from the float getters of both inspectors, from the items of an array of arrays, from
    // getLineDashArray of the character features and from getArrayRealFromDash of the paint suite.
    // Whatever the source, the caller releases it here.
    void (*addRef)(ATE::_ArrayReal* ref);
    void (*release)(ATE::_ArrayReal* ref);
    HostBool (*isNull)(ATE::_ArrayReal* ref);
    HostErr (*getSize)(ATE::_ArrayReal* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // Values are 32-bit floats, so a decimal such as 0.1 comes back as about 0.1000000015 when it
    // is widened to double. Compare with a tolerance, or compare float with float.
    HostErr (*getItem)(ATE::_ArrayReal* ref, int32_t index, float* item);
};
HOST_SUITE_ENTRY(HostATEArrayRealSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayRealSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayRealSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayRealSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayRealSuite, getItem, 6);

// "ATE ArrayStrikethroughPosition Suite" 1
struct HostATEArrayStrikethroughPositionSuite {
    // Comes from getStrikethroughPosition of the character inspector. The items are codes and need
    // no release.
    void (*addRef)(ATE::_ArrayStrikethroughPosition* ref);
    void (*release)(ATE::_ArrayStrikethroughPosition* ref);
    HostBool (*isNull)(ATE::_ArrayStrikethroughPosition* ref);
    HostErr (*getSize)(ATE::_ArrayStrikethroughPosition* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getItem)(ATE::_ArrayStrikethroughPosition* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayStrikethroughPositionSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayStrikethroughPositionSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayStrikethroughPositionSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayStrikethroughPositionSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayStrikethroughPositionSuite, getItem, 6);

// "ATE ArrayUnderlinePosition Suite" 1
struct HostATEArrayUnderlinePositionSuite {
    // Comes from getUnderlinePosition of the character inspector. The code is separate from the
    // float of getUnderlineOffset, which is read as an array of reals.
    void (*addRef)(ATE::_ArrayUnderlinePosition* ref);
    void (*release)(ATE::_ArrayUnderlinePosition* ref);
    HostBool (*isNull)(ATE::_ArrayUnderlinePosition* ref);
    HostErr (*getSize)(ATE::_ArrayUnderlinePosition* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    HostErr (*getItem)(ATE::_ArrayUnderlinePosition* ref, int32_t index, int32_t* item);
};
HOST_SUITE_ENTRY(HostATEArrayUnderlinePositionSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEArrayUnderlinePositionSuite, release, 1);
HOST_SUITE_ENTRY(HostATEArrayUnderlinePositionSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEArrayUnderlinePositionSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEArrayUnderlinePositionSuite, getItem, 6);

// "ATE CharFeatures Suite" 101
struct HostATECharFeaturesSuite {
    void (*addRef)(ATE::_CharFeatures* ref);
    void (*release)(ATE::_CharFeatures* ref);
    HostBool (*isNull)(ATE::_CharFeatures* ref);
    // The new object has no attribute assigned. A caller assigns what it wants to change, hands
    // the object to a range through setLocalCharFeatures or replaceOrAddLocalCharFeatures, and
    // then releases it.
    HostErr (*create)(ATE::_CharFeatures** features);
    // The copy comes with a reference in addition to the one the caller holds on ref, so both have
    // to be released, also when the copy is thrown away at once.
    HostErr (*clone)(ATE::_CharFeatures* ref, ATE::_CharFeatures** copy);
    // Two outputs tell two things: whether the font is assigned in these features, and which font
    // it is. Neither is written on failure, so set assigned to false and the font to null before
    // the call; releasing that null later does nothing.
    HostErr (*getFont)(ATE::_CharFeatures* ref, HostBool* assigned, ATE::_Font** value);
    HostErr (*getFontSize)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getHorizontalScale)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getVerticalScale)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    // Both outputs have the same type, so the compiler does not notice when they are swapped. The
    // flag for assigned comes first: an attribute that is assigned and switched off gives true,
    // then false.
    HostErr (*getAutoLeading)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getLeading)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    // Tracking is a whole number in the midst of float attributes. The variable must be an
    // int32_t; a float reached through a cast would hold the bits of an integer and read as a
    // meaningless number.
    HostErr (*getTracking)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getBaselineShift)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getCharacterRotation)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    // This is the automatic kerning kind as a character attribute. A manual kern at one place is
    // set through setKernAtChar of HostATEStorySuite instead, by position in the story.
    HostErr (*getAutoKernType)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    // Slots 15 to 19 share one signature, int32_t codes for five different attributes. Exchanging
    // two of them would still compile and would read the wrong attribute, which is why their order
    // is tied to numbers below.
    HostErr (*getFontCapsOption)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getFontBaselineOption)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getFontOpenTypePositionOption)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getStrikethroughPosition)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getUnderlinePosition)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getUnderlineOffset)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    // Slots 21 to 32 are twelve on and off attributes with identical signatures. Their meaning
    // hangs on their order alone, so keep the sequence as it is when editing the list.
    HostErr (*getLigature)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getDiscretionaryLigatures)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getContextualLigatures)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getAlternateLigatures)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getOldStyle)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getFractions)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getOrdinals)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getSwash)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getTitling)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getConnectionForms)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getStylisticAlternates)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getOrnaments)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    // The figure style is a code and not a switch, so it needs an int32_t value again after the
    // one-byte outputs of the entries before it.
    HostErr (*getFigureStyle)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    // Holds slots 34 to 38, so that getLanguage falls on 39. The same gap of five returns in the
    // setters and in the clearing entries.
    HOST_UNUSED_ENTRIES(unused34, 5);
    HostErr (*getLanguage)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    // Holds slots 40 to 54, and getNoBreak follows on 55. The gap is fifteen long here and in the
    // setters but fourteen in the clearing entries.
    HOST_UNUSED_ENTRIES(unused40, 15);
    HostErr (*getNoBreak)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    // Writes a counted paint. The full path to colour numbers is this call, a look at assigned,
    // getAIColor of HostAIATEPaintSuite, which can refuse the paint, and the release of the paint
    // whether or not that worked.
    HostErr (*getFillColor)(ATE::_CharFeatures* ref, HostBool* assigned, ATE::_ApplicationPaint** value);
    HostErr (*getStrokeColor)(ATE::_CharFeatures* ref, HostBool* assigned, ATE::_ApplicationPaint** value);
    // Whether text is filled is an attribute apart from its fill colour, and getFillVisible in
    // slot 234 is a third. Assigning a colour therefore says nothing about the other two.
    HostErr (*getFill)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getStroke)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    // Says which of fill and stroke is painted first, one switch for the pair, so there is no
    // counterpart for the stroke as there is for the overprint entries after it.
    HostErr (*getFillFirst)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getFillOverprint)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getStrokeOverprint)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getLineCap)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getLineJoin)(ATE::_CharFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getLineWidth)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMiterLimit)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getLineDashOffset)(ATE::_CharFeatures* ref, HostBool* assigned, float* value);
    // The dash lengths come as a counted array, to be read with HostATEArrayRealSuite and released
    // there. The offset that belongs to them is read by getLineDashOffset.
    HostErr (*getLineDashArray)(ATE::_CharFeatures* ref, HostBool* assigned, ATE::_ArrayReal** value);
    // Holds slots 69 to 79 and closes the block of getters. The setters start at 80, so a setter
    // is 75 slots after its getter: font 5 and 80, line dash array 68 and 143.
    HOST_UNUSED_ENTRIES(unused69, 11);
    // A setter has no parameter for assigned. Giving an attribute a value is the job of this
    // block, and taking the value away again is the job of the clearing entries from slot 155 on.
    HostErr (*setFont)(ATE::_CharFeatures* ref, ATE::_Font* value);
    HostErr (*setFontSize)(ATE::_CharFeatures* ref, float value);
    HostErr (*setHorizontalScale)(ATE::_CharFeatures* ref, float value);
    HostErr (*setVerticalScale)(ATE::_CharFeatures* ref, float value);
    HostErr (*setAutoLeading)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setLeading)(ATE::_CharFeatures* ref, float value);
    // Takes an int32_t by value, so a float argument is converted silently and loses its fraction:
    // 12.7 arrives as 12. Round first where the amount was computed.
    HostErr (*setTracking)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setBaselineShift)(ATE::_CharFeatures* ref, float value);
    HostErr (*setCharacterRotation)(ATE::_CharFeatures* ref, float value);
    HostErr (*setAutoKernType)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setFontCapsOption)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setFontBaselineOption)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setFontOpenTypePositionOption)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setStrikethroughPosition)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setUnderlinePosition)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setUnderlineOffset)(ATE::_CharFeatures* ref, float value);
    // The switches from here to setOrnaments take their value as one byte. False is still a value
    // and leaves the attribute assigned; to leave it unassigned use the matching clear entry.
    HostErr (*setLigature)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setDiscretionaryLigatures)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setContextualLigatures)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setAlternateLigatures)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setOldStyle)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setFractions)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setOrdinals)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setSwash)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setTitling)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setConnectionForms)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setStylisticAlternates)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setOrnaments)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setFigureStyle)(ATE::_CharFeatures* ref, int32_t value);
    // Holds slots 109 to 113, the gap of slots 34 to 38 moved by 75, which brings setLanguage to
    // 114.
    HOST_UNUSED_ENTRIES(unused109, 5);
    HostErr (*setLanguage)(ATE::_CharFeatures* ref, int32_t value);
    // Holds slots 115 to 129, so setNoBreak sits on 130, again 75 after its getter.
    HOST_UNUSED_ENTRIES(unused115, 15);
    HostErr (*setNoBreak)(ATE::_CharFeatures* ref, HostBool value);
    // Needs a paint and not a colour record. Coming from a HostColor, first make the paint with
    // getApplicationPaint of HostAIATEPaintSuite, set it here, then release the reference that
    // call gave.
    HostErr (*setFillColor)(ATE::_CharFeatures* ref, ATE::_ApplicationPaint* value);
    HostErr (*setStrokeColor)(ATE::_CharFeatures* ref, ATE::_ApplicationPaint* value);
    HostErr (*setFill)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setStroke)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setFillFirst)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setFillOverprint)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setStrokeOverprint)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setLineCap)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setLineJoin)(ATE::_CharFeatures* ref, int32_t value);
    HostErr (*setLineWidth)(ATE::_CharFeatures* ref, float value);
    HostErr (*setMiterLimit)(ATE::_CharFeatures* ref, float value);
    HostErr (*setLineDashOffset)(ATE::_CharFeatures* ref, float value);
    // The array can come from getArrayRealFromDash of HostAIATEPaintSuite, which builds it out of
    // a HostATEDashRecord. The caller then still holds the reference from that call and has to
    // release it.
    HostErr (*setLineDashArray)(ATE::_CharFeatures* ref, ATE::_ArrayReal* value);
    // Holds slots 144 to 154 and closes the block of setters. Clearing starts at 155, which is
    // once more 75 slots after setFont.
    HOST_UNUSED_ENTRIES(unused144, 11);
    // The clearing entries take the features alone, so they all share one signature and a call to
    // the wrong one compiles. They make an attribute unassigned, which differs from setting it to
    // zero or false.
    HostErr (*clearFont)(ATE::_CharFeatures* ref);
    HostErr (*clearFontSize)(ATE::_CharFeatures* ref);
    HostErr (*clearHorizontalScale)(ATE::_CharFeatures* ref);
    HostErr (*clearVerticalScale)(ATE::_CharFeatures* ref);
    HostErr (*clearAutoLeading)(ATE::_CharFeatures* ref);
    HostErr (*clearLeading)(ATE::_CharFeatures* ref);
    HostErr (*clearTracking)(ATE::_CharFeatures* ref);
    HostErr (*clearBaselineShift)(ATE::_CharFeatures* ref);
    HostErr (*clearCharacterRotation)(ATE::_CharFeatures* ref);
    HostErr (*clearAutoKernType)(ATE::_CharFeatures* ref);
    HostErr (*clearFontCapsOption)(ATE::_CharFeatures* ref);
    HostErr (*clearFontBaselineOption)(ATE::_CharFeatures* ref);
    HostErr (*clearFontOpenTypePositionOption)(ATE::_CharFeatures* ref);
    HostErr (*clearStrikethroughPosition)(ATE::_CharFeatures* ref);
    HostErr (*clearUnderlinePosition)(ATE::_CharFeatures* ref);
    HostErr (*clearUnderlineOffset)(ATE::_CharFeatures* ref);
    HostErr (*clearLigature)(ATE::_CharFeatures* ref);
    HostErr (*clearDiscretionaryLigatures)(ATE::_CharFeatures* ref);
    HostErr (*clearContextualLigatures)(ATE::_CharFeatures* ref);
    HostErr (*clearAlternateLigatures)(ATE::_CharFeatures* ref);
    HostErr (*clearOldStyle)(ATE::_CharFeatures* ref);
    HostErr (*clearFractions)(ATE::_CharFeatures* ref);
    HostErr (*clearOrdinals)(ATE::_CharFeatures* ref);
    HostErr (*clearSwash)(ATE::_CharFeatures* ref);
    HostErr (*clearTitling)(ATE::_CharFeatures* ref);
    HostErr (*clearConnectionForms)(ATE::_CharFeatures* ref);
    HostErr (*clearStylisticAlternates)(ATE::_CharFeatures* ref);
    HostErr (*clearOrnaments)(ATE::_CharFeatures* ref);
    HostErr (*clearFigureStyle)(ATE::_CharFeatures* ref);
    // Holds slots 184 to 188, and clearLanguage follows on 189, still 75 after setLanguage.
    HOST_UNUSED_ENTRIES(unused184, 5);
    HostErr (*clearLanguage)(ATE::_CharFeatures* ref);
    // Holds slots 190 to 203, fourteen and not fifteen as in the two blocks above. From here on a
    // clearing entry is 74 slots after its setter: setNoBreak is 130 and clearNoBreak 204.
    // Counting on by 75 would give 205, which clears the fill colour.
    HOST_UNUSED_ENTRIES(unused190, 14);
    HostErr (*clearNoBreak)(ATE::_CharFeatures* ref);
    HostErr (*clearFillColor)(ATE::_CharFeatures* ref);
    HostErr (*clearStrokeColor)(ATE::_CharFeatures* ref);
    HostErr (*clearFill)(ATE::_CharFeatures* ref);
    HostErr (*clearStroke)(ATE::_CharFeatures* ref);
    HostErr (*clearFillFirst)(ATE::_CharFeatures* ref);
    HostErr (*clearFillOverprint)(ATE::_CharFeatures* ref);
    HostErr (*clearStrokeOverprint)(ATE::_CharFeatures* ref);
    HostErr (*clearLineCap)(ATE::_CharFeatures* ref);
    HostErr (*clearLineJoin)(ATE::_CharFeatures* ref);
    HostErr (*clearLineWidth)(ATE::_CharFeatures* ref);
    HostErr (*clearMiterLimit)(ATE::_CharFeatures* ref);
    HostErr (*clearLineDashOffset)(ATE::_CharFeatures* ref);
    HostErr (*clearLineDashArray)(ATE::_CharFeatures* ref);
    // Holds slots 218 to 233. The attributes after the gap do not follow the three long blocks;
    // their get, set and clear entries stand close together.
    HOST_UNUSED_ENTRIES(unused218, 16);
    // Visibility takes slots 234 to 239 in pairs, fill before stroke: two getters, two setters,
    // two clearing entries. Here the step from getter to setter is 2, from 234 to 236, and not 75.
    HostErr (*getFillVisible)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getStrokeVisible)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*setFillVisible)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*setStrokeVisible)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*clearFillVisible)(ATE::_CharFeatures* ref);
    HostErr (*clearStrokeVisible)(ATE::_CharFeatures* ref);
    // The background colour and its switch take slots 240 to 245 in the same pattern of pairs. The
    // paint written here is counted like the fill colour and must be released.
    HostErr (*getFillBackgroundColor)(ATE::_CharFeatures* ref, HostBool* assigned, ATE::_ApplicationPaint** value);
    HostErr (*getFillBackground)(ATE::_CharFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*setFillBackgroundColor)(ATE::_CharFeatures* ref, ATE::_ApplicationPaint* value);
    HostErr (*setFillBackground)(ATE::_CharFeatures* ref, HostBool value);
    HostErr (*clearFillBackgroundColor)(ATE::_CharFeatures* ref);
    HostErr (*clearFillBackground)(ATE::_CharFeatures* ref);
};
// Long runs of members in this table have equal signatures, so the compiler accepts them in a
// wrong order. The numbers below are what shows such a slip, and a gap in them, as from 33 to 39,
// has to match the length of a reserved run above.
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, release, 1);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, create, 3);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clone, 4);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFont, 5);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFontSize, 6);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getHorizontalScale, 7);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getVerticalScale, 8);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getAutoLeading, 9);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLeading, 10);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getTracking, 11);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getBaselineShift, 12);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getCharacterRotation, 13);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getAutoKernType, 14);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFontCapsOption, 15);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFontBaselineOption, 16);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFontOpenTypePositionOption, 17);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getStrikethroughPosition, 18);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getUnderlinePosition, 19);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getUnderlineOffset, 20);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLigature, 21);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getDiscretionaryLigatures, 22);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getContextualLigatures, 23);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getAlternateLigatures, 24);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getOldStyle, 25);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFractions, 26);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getOrdinals, 27);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getSwash, 28);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getTitling, 29);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getConnectionForms, 30);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getStylisticAlternates, 31);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getOrnaments, 32);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFigureStyle, 33);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLanguage, 39);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getNoBreak, 55);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFillColor, 56);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getStrokeColor, 57);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFill, 58);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getStroke, 59);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFillFirst, 60);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFillOverprint, 61);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getStrokeOverprint, 62);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLineCap, 63);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLineJoin, 64);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLineWidth, 65);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getMiterLimit, 66);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLineDashOffset, 67);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getLineDashArray, 68);
// The first setter. Slot 80 is five getters' start plus 75, since getFont is 5; the same sum gives
// setFontSize, 6 + 75 = 81, and can be used to check a new name up to slot 143.
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFont, 80);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFontSize, 81);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setHorizontalScale, 82);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setVerticalScale, 83);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setAutoLeading, 84);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLeading, 85);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setTracking, 86);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setBaselineShift, 87);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setCharacterRotation, 88);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setAutoKernType, 89);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFontCapsOption, 90);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFontBaselineOption, 91);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFontOpenTypePositionOption, 92);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setStrikethroughPosition, 93);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setUnderlinePosition, 94);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setUnderlineOffset, 95);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLigature, 96);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setDiscretionaryLigatures, 97);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setContextualLigatures, 98);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setAlternateLigatures, 99);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setOldStyle, 100);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFractions, 101);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setOrdinals, 102);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setSwash, 103);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setTitling, 104);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setConnectionForms, 105);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setStylisticAlternates, 106);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setOrnaments, 107);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFigureStyle, 108);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLanguage, 114);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setNoBreak, 130);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFillColor, 131);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setStrokeColor, 132);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFill, 133);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setStroke, 134);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFillFirst, 135);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFillOverprint, 136);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setStrokeOverprint, 137);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLineCap, 138);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLineJoin, 139);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLineWidth, 140);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setMiterLimit, 141);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLineDashOffset, 142);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setLineDashArray, 143);
// The first clearing entry, 80 + 75 = 155. The sum holds up to clearLanguage, 114 + 75 = 189, and
// changes to 74 after the shorter gap.
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFont, 155);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFontSize, 156);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearHorizontalScale, 157);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearVerticalScale, 158);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearAutoLeading, 159);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLeading, 160);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearTracking, 161);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearBaselineShift, 162);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearCharacterRotation, 163);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearAutoKernType, 164);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFontCapsOption, 165);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFontBaselineOption, 166);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFontOpenTypePositionOption, 167);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearStrikethroughPosition, 168);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearUnderlinePosition, 169);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearUnderlineOffset, 170);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLigature, 171);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearDiscretionaryLigatures, 172);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearContextualLigatures, 173);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearAlternateLigatures, 174);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearOldStyle, 175);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFractions, 176);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearOrdinals, 177);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearSwash, 178);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearTitling, 179);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearConnectionForms, 180);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearStylisticAlternates, 181);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearOrnaments, 182);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFigureStyle, 183);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLanguage, 189);
// With setNoBreak on 130 this is a step of 74. The numbers after it keep that step to the line
// dash array, 143 + 74 = 217.
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearNoBreak, 204);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFillColor, 205);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearStrokeColor, 206);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFill, 207);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearStroke, 208);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFillFirst, 209);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFillOverprint, 210);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearStrokeOverprint, 211);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLineCap, 212);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLineJoin, 213);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLineWidth, 214);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearMiterLimit, 215);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLineDashOffset, 216);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearLineDashArray, 217);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFillVisible, 234);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getStrokeVisible, 235);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFillVisible, 236);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setStrokeVisible, 237);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFillVisible, 238);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearStrokeVisible, 239);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFillBackgroundColor, 240);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, getFillBackground, 241);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFillBackgroundColor, 242);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, setFillBackground, 243);
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFillBackgroundColor, 244);
// The last named slot is 245, so the table spans 246 pointers, which is 1968 bytes when a pointer
// has eight.
HOST_SUITE_ENTRY(HostATECharFeaturesSuite, clearFillBackground, 245);

// "ATE ParaFeatures Suite" 101
struct HostATEParaFeaturesSuite {
    void (*addRef)(ATE::_ParaFeatures* ref);
    void (*release)(ATE::_ParaFeatures* ref);
    HostBool (*isNull)(ATE::_ParaFeatures* ref);
    // Gives paragraph features with nothing assigned. They are filled by the setters, applied
    // through setLocalParaFeatures or replaceOrAddLocalParaFeatures of a range or set of ranges,
    // and then released by the caller.
    HostErr (*create)(ATE::_ParaFeatures** features);
    HostErr (*clone)(ATE::_ParaFeatures* ref, ATE::_ParaFeatures** copy);
    // The code is of the kind that getSingleWordJustification uses as well; the paragraph
    // inspector returns one array type for both.
    HostErr (*getJustification)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    // Indents and spaces in slots 6 to 10 are five floats with one signature. First line, start,
    // end, before, after is the order to keep, because the compiler cannot tell them apart.
    HostErr (*getFirstLineIndent)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getStartIndent)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getEndIndent)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getSpaceBefore)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getSpaceAfter)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getAutoHyphenate)(ATE::_ParaFeatures* ref, HostBool* assigned, HostBool* value);
    // The hyphenation limits in slots 12 to 15 are whole numbers, while the hyphenation zone right
    // after them is a float. A loop over these entries cannot use one variable type for both.
    HostErr (*getHyphenatedWordSize)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getPreHyphenSize)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getPostHyphenSize)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getConsecutiveHyphenLimit)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getHyphenationZone)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getHyphenateCapitalized)(ATE::_ParaFeatures* ref, HostBool* assigned, HostBool* value);
    HostErr (*getHyphenationPreference)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    // The three values of a spacing stand in the order desired, maximum, minimum, for words,
    // letters and glyph scaling alike. Reading them as minimum, desired, maximum would compile and
    // would mix up the limits.
    HostErr (*getDesiredWordSpacing)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMaxWordSpacing)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMinWordSpacing)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getDesiredLetterSpacing)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMaxLetterSpacing)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMinLetterSpacing)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getDesiredGlyphScaling)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMaxGlyphScaling)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getMinGlyphScaling)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getSingleWordJustification)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*getAutoLeadingPercentage)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    HostErr (*getLeadingType)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    // Writes a counted collection of tab stops, which is read and changed through
    // HostATETabStopsSuite and released there. To give a paragraph other stops, pass a collection
    // to setTabStops.
    HostErr (*getTabStops)(ATE::_ParaFeatures* ref, HostBool* assigned, ATE::_TabStops** value);
    HostErr (*getDefaultTabWidth)(ATE::_ParaFeatures* ref, HostBool* assigned, float* value);
    // Holds slots 33 to 40, which puts getEveryLineComposer on 41.
    HOST_UNUSED_ENTRIES(unused33, 8);
    HostErr (*getEveryLineComposer)(ATE::_ParaFeatures* ref, HostBool* assigned, HostBool* value);
    // The value is a whole set of character features inside the paragraph features. Two levels of
    // assigned flags apply: this one for the set, and one per attribute when the set is read
    // through HostATECharFeaturesSuite.
    HostErr (*getDefaultCharFeatures)(ATE::_ParaFeatures* ref, HostBool* assigned, ATE::_CharFeatures** value);
    // Holds slots 43 to 45 and ends the getters. The setters begin at 46, a step of 41 from getter
    // to setter: justification 5 and 46, default tab width 32 and 73.
    HOST_UNUSED_ENTRIES(unused43, 3);
    HostErr (*setJustification)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*setFirstLineIndent)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setStartIndent)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setEndIndent)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setSpaceBefore)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setSpaceAfter)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setAutoHyphenate)(ATE::_ParaFeatures* ref, HostBool value);
    HostErr (*setHyphenatedWordSize)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*setPreHyphenSize)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*setPostHyphenSize)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*setConsecutiveHyphenLimit)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*setHyphenationZone)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setHyphenateCapitalized)(ATE::_ParaFeatures* ref, HostBool value);
    HostErr (*setHyphenationPreference)(ATE::_ParaFeatures* ref, float value);
    // The setters keep the order of the getters: desired, maximum, minimum. Three calls are needed
    // to set one spacing in full, while a single clearing entry removes the three values.
    HostErr (*setDesiredWordSpacing)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setMaxWordSpacing)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setMinWordSpacing)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setDesiredLetterSpacing)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setMaxLetterSpacing)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setMinLetterSpacing)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setDesiredGlyphScaling)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setMaxGlyphScaling)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setMinGlyphScaling)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setSingleWordJustification)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*setAutoLeadingPercentage)(ATE::_ParaFeatures* ref, float value);
    HostErr (*setLeadingType)(ATE::_ParaFeatures* ref, int32_t value);
    // Takes a collection made with create of HostATETabStopsSuite or read by getTabStops. In both
    // cases the caller still has its own reference to release afterwards.
    HostErr (*setTabStops)(ATE::_ParaFeatures* ref, ATE::_TabStops* value);
    HostErr (*setDefaultTabWidth)(ATE::_ParaFeatures* ref, float value);
    // Holds slots 74 to 81, so setEveryLineComposer is on 82, which is 41 + 41.
    HOST_UNUSED_ENTRIES(unused74, 8);
    HostErr (*setEveryLineComposer)(ATE::_ParaFeatures* ref, HostBool value);
    HostErr (*setDefaultCharFeatures)(ATE::_ParaFeatures* ref, ATE::_CharFeatures* value);
    // Holds slots 84 to 86. The clearing entries start at 87, again 41 slots after the first
    // setter.
    HOST_UNUSED_ENTRIES(unused84, 3);
    // The step of 41 from setter to clearing entry holds from here to the hyphenation preference:
    // 59 + 41 = 100. The three shared spacing entries that follow break it.
    HostErr (*clearJustification)(ATE::_ParaFeatures* ref);
    HostErr (*clearFirstLineIndent)(ATE::_ParaFeatures* ref);
    HostErr (*clearStartIndent)(ATE::_ParaFeatures* ref);
    HostErr (*clearEndIndent)(ATE::_ParaFeatures* ref);
    HostErr (*clearSpaceBefore)(ATE::_ParaFeatures* ref);
    HostErr (*clearSpaceAfter)(ATE::_ParaFeatures* ref);
    HostErr (*clearAutoHyphenate)(ATE::_ParaFeatures* ref);
    HostErr (*clearHyphenatedWordSize)(ATE::_ParaFeatures* ref);
    HostErr (*clearPreHyphenSize)(ATE::_ParaFeatures* ref);
    HostErr (*clearPostHyphenSize)(ATE::_ParaFeatures* ref);
    HostErr (*clearConsecutiveHyphenLimit)(ATE::_ParaFeatures* ref);
    HostErr (*clearHyphenationZone)(ATE::_ParaFeatures* ref);
    HostErr (*clearHyphenateCapitalized)(ATE::_ParaFeatures* ref);
    HostErr (*clearHyphenationPreference)(ATE::_ParaFeatures* ref);
    // Desired, minimum and maximum together.
    HostErr (*clearWordSpacing)(ATE::_ParaFeatures* ref);
    // Desired, minimum and maximum together.
    HostErr (*clearLetterSpacing)(ATE::_ParaFeatures* ref);
    // Desired, minimum and maximum together.
    HostErr (*clearGlyphScaling)(ATE::_ParaFeatures* ref);
    // Nine spacing setters are matched by three clearing entries, so the step shrinks by six:
    // setSingleWordJustification is 69 and this entry 104, which is 35 further and not 41.
    HostErr (*clearSingleWordJustification)(ATE::_ParaFeatures* ref);
    HostErr (*clearAutoLeadingPercentage)(ATE::_ParaFeatures* ref);
    HostErr (*clearLeadingType)(ATE::_ParaFeatures* ref);
    HostErr (*clearTabStops)(ATE::_ParaFeatures* ref);
    // Holds slots 108 to 115. The default tab width has a getter in slot 32 and a setter in 73 but
    // no named clearing entry, so code that handles attributes by a common pattern of get, set and
    // clear needs a special case for it.
    HOST_UNUSED_ENTRIES(unused108, 8);
    // Slot 116 is 34 after the setter on 82. The step has changed once more, since the width of
    // the default tab has no named entry before this one.
    HostErr (*clearEveryLineComposer)(ATE::_ParaFeatures* ref);
    HostErr (*clearDefaultCharFeatures)(ATE::_ParaFeatures* ref);
    // Holds slots 118 to 125, up to the composer engine entries at the end of the table.
    HOST_UNUSED_ENTRIES(unused118, 8);
    // The composer engine has its getter, setter and clearing entry side by side in slots 126, 127
    // and 128. It is a code, apart from the switch of getEveryLineComposer in slot 41, so the two
    // are read and set separately.
    HostErr (*getComposerEngine)(ATE::_ParaFeatures* ref, HostBool* assigned, int32_t* value);
    HostErr (*setComposerEngine)(ATE::_ParaFeatures* ref, int32_t value);
    HostErr (*clearComposerEngine)(ATE::_ParaFeatures* ref);
};
// As with the character features, these numbers guard the order of members that have equal
// signatures. The runs of floats for indents and spacings are where a swap would be hardest to
// see.
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, create, 3);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clone, 4);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getJustification, 5);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getFirstLineIndent, 6);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getStartIndent, 7);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getEndIndent, 8);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getSpaceBefore, 9);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getSpaceAfter, 10);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getAutoHyphenate, 11);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getHyphenatedWordSize, 12);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getPreHyphenSize, 13);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getPostHyphenSize, 14);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getConsecutiveHyphenLimit, 15);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getHyphenationZone, 16);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getHyphenateCapitalized, 17);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getHyphenationPreference, 18);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getDesiredWordSpacing, 19);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getMaxWordSpacing, 20);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getMinWordSpacing, 21);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getDesiredLetterSpacing, 22);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getMaxLetterSpacing, 23);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getMinLetterSpacing, 24);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getDesiredGlyphScaling, 25);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getMaxGlyphScaling, 26);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getMinGlyphScaling, 27);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getSingleWordJustification, 28);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getAutoLeadingPercentage, 29);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getLeadingType, 30);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getTabStops, 31);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getDefaultTabWidth, 32);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getEveryLineComposer, 41);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getDefaultCharFeatures, 42);
// The first setter, 5 + 41 = 46. The sum checks the other setters up to setDefaultCharFeatures, 42
// + 41 = 83.
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setJustification, 46);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setFirstLineIndent, 47);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setStartIndent, 48);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setEndIndent, 49);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setSpaceBefore, 50);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setSpaceAfter, 51);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setAutoHyphenate, 52);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setHyphenatedWordSize, 53);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setPreHyphenSize, 54);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setPostHyphenSize, 55);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setConsecutiveHyphenLimit, 56);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setHyphenationZone, 57);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setHyphenateCapitalized, 58);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setHyphenationPreference, 59);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setDesiredWordSpacing, 60);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setMaxWordSpacing, 61);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setMinWordSpacing, 62);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setDesiredLetterSpacing, 63);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setMaxLetterSpacing, 64);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setMinLetterSpacing, 65);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setDesiredGlyphScaling, 66);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setMaxGlyphScaling, 67);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setMinGlyphScaling, 68);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setSingleWordJustification, 69);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setAutoLeadingPercentage, 70);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setLeadingType, 71);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setTabStops, 72);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setDefaultTabWidth, 73);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setEveryLineComposer, 82);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setDefaultCharFeatures, 83);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearJustification, 87);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearFirstLineIndent, 88);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearStartIndent, 89);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearEndIndent, 90);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearSpaceBefore, 91);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearSpaceAfter, 92);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearAutoHyphenate, 93);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearHyphenatedWordSize, 94);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearPreHyphenSize, 95);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearPostHyphenSize, 96);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearConsecutiveHyphenLimit, 97);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearHyphenationZone, 98);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearHyphenateCapitalized, 99);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearHyphenationPreference, 100);
// One clearing entry for three setters, 60 to 62. After it and the two like it the numbers no
// longer follow from the setter's slot by a fixed step of 41, so take them from this list and do
// not compute them.
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearWordSpacing, 101);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearLetterSpacing, 102);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearGlyphScaling, 103);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearSingleWordJustification, 104);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearAutoLeadingPercentage, 105);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearLeadingType, 106);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearTabStops, 107);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearEveryLineComposer, 116);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearDefaultCharFeatures, 117);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, getComposerEngine, 126);
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, setComposerEngine, 127);
// The last named slot is 128, so the table spans 129 pointers, or 1032 bytes with eight-byte
// pointers.
HOST_SUITE_ENTRY(HostATEParaFeaturesSuite, clearComposerEngine, 128);

// "ATE CharInspector Suite" 101
struct HostATECharInspectorSuite {
    void (*addRef)(ATE::_CharInspector* ref);
    void (*release)(ATE::_CharInspector* ref);
    HostBool (*isNull)(ATE::_CharInspector* ref);
    // Makes an inspector that describes no text. One that describes text is had from
    // getCharInspector of a range or of a set of ranges.
    HostErr (*create)(ATE::_CharInspector** inspector);
    // An inspector gives an array of values where features give one value and an assigned flag, so
    // there is no flag among these outputs. There is also no clone entry, which puts getFont on
    // slot 4 here and on 5 in the features.
    HostErr (*getFont)(ATE::_CharInspector* ref, ATE::_ArrayFontRef** values);
    HostErr (*getFontSize)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getHorizontalScale)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getVerticalScale)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    // The synthetic bold and italic entries have no named counterpart in HostATECharFeaturesSuite.
    // They take slots 8 and 9, so getAutoLeading is on 10 here and on 9 there.
    HostErr (*getSyntheticBold)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getSyntheticItalic)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getAutoLeading)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getLeading)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getTracking)(ATE::_CharInspector* ref, ATE::_ArrayInteger** values);
    HostErr (*getBaselineShift)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getCharacterRotation)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    // From this entry to getFigureStyle the slots agree with those of the character features, 15
    // to 33. Two entries more and no automatic kerning kind make up for the clone entry that
    // inspectors lack.
    HostErr (*getFontCapsOption)(ATE::_CharInspector* ref, ATE::_ArrayFontCapsOption** values);
    HostErr (*getFontBaselineOption)(ATE::_CharInspector* ref, ATE::_ArrayFontBaselineOption** values);
    HostErr (*getFontOpenTypePositionOption)(ATE::_CharInspector* ref, ATE::_ArrayFontOpenTypePositionOption** values);
    HostErr (*getStrikethroughPosition)(ATE::_CharInspector* ref, ATE::_ArrayStrikethroughPosition** values);
    HostErr (*getUnderlinePosition)(ATE::_CharInspector* ref, ATE::_ArrayUnderlinePosition** values);
    HostErr (*getUnderlineOffset)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getLigature)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getDiscretionaryLigatures)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getContextualLigatures)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getAlternateLigatures)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getOldStyle)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getFractions)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getOrdinals)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getSwash)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getTitling)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getConnectionForms)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getStylisticAlternates)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getOrnaments)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getFigureStyle)(ATE::_CharInspector* ref, ATE::_ArrayFigureStyle** values);
    // Holds slots 34 to 53. The language, which the character features read in slot 39, has no
    // named entry here and falls in this gap.
    HOST_UNUSED_ENTRIES(unused34, 20);
    HostErr (*getNoBreak)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    // Writes an array of paints. It takes two suites to finish: the array is released through
    // HostATEArrayApplicationPaintRefSuite and the paints read from it through
    // HostATEApplicationPaintSuite.
    HostErr (*getFillColor)(ATE::_CharInspector* ref, ATE::_ArrayApplicationPaintRef** values);
    HostErr (*getStrokeColor)(ATE::_CharInspector* ref, ATE::_ArrayApplicationPaintRef** values);
    HostErr (*getFill)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getStroke)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getFillFirst)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getFillOverprint)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getStrokeOverprint)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getLineCap)(ATE::_CharInspector* ref, ATE::_ArrayLineCapType** values);
    HostErr (*getLineJoin)(ATE::_CharInspector* ref, ATE::_ArrayLineJoinType** values);
    // The stroke's width, miter limit and dash offset come as arrays of reals, three separate
    // arrays with three separate references to release.
    HostErr (*getLineWidth)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMiterLimit)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getLineDashOffset)(ATE::_CharInspector* ref, ATE::_ArrayReal** values);
    // A single dash pattern is already a list, so the result is an array of arrays. The
    // attribute's values are its items, and the lengths are one level further down.
    HostErr (*getLineDashArray)(ATE::_CharInspector* ref, ATE::_ArrayArrayReal** values);
    // Holds slots 68 to 78, eleven long like the gap that ends the getters of the character
    // features.
    HOST_UNUSED_ENTRIES(unused68, 11);
    // The last four entries are getters, as are the others after create, because an inspector
    // offers no way to change the text. Changes go through features applied to the range.
    HostErr (*getFillVisible)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getStrokeVisible)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getFillBackgroundColor)(ATE::_CharInspector* ref, ATE::_ArrayApplicationPaintRef** values);
    HostErr (*getFillBackground)(ATE::_CharInspector* ref, ATE::_ArrayBool** values);
};
// The numbers run one behind those of the character features after the long gap: getNoBreak is 54
// here and 55 there, getLineDashArray 67 and 68. Copying a number from one list to the other picks
// the neighbouring attribute.
HOST_SUITE_ENTRY(HostATECharInspectorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, release, 1);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, create, 3);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFont, 4);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFontSize, 5);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getHorizontalScale, 6);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getVerticalScale, 7);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getSyntheticBold, 8);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getSyntheticItalic, 9);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getAutoLeading, 10);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLeading, 11);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getTracking, 12);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getBaselineShift, 13);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getCharacterRotation, 14);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFontCapsOption, 15);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFontBaselineOption, 16);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFontOpenTypePositionOption, 17);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getStrikethroughPosition, 18);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getUnderlinePosition, 19);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getUnderlineOffset, 20);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLigature, 21);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getDiscretionaryLigatures, 22);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getContextualLigatures, 23);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getAlternateLigatures, 24);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getOldStyle, 25);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFractions, 26);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getOrdinals, 27);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getSwash, 28);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getTitling, 29);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getConnectionForms, 30);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getStylisticAlternates, 31);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getOrnaments, 32);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFigureStyle, 33);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getNoBreak, 54);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFillColor, 55);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getStrokeColor, 56);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFill, 57);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getStroke, 58);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFillFirst, 59);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFillOverprint, 60);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getStrokeOverprint, 61);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLineCap, 62);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLineJoin, 63);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLineWidth, 64);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getMiterLimit, 65);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLineDashOffset, 66);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getLineDashArray, 67);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFillVisible, 79);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getStrokeVisible, 80);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFillBackgroundColor, 81);
HOST_SUITE_ENTRY(HostATECharInspectorSuite, getFillBackground, 82);

// "ATE ParaInspector Suite" 101
struct HostATEParaInspectorSuite {
    void (*addRef)(ATE::_ParaInspector* ref);
    void (*release)(ATE::_ParaInspector* ref);
    HostBool (*isNull)(ATE::_ParaInspector* ref);
    // Gives an inspector that describes no paragraphs; getParaInspector of a range or a set of
    // ranges gives one that does.
    HostErr (*create)(ATE::_ParaInspector** inspector);
    // Slots here are one less than in HostATEParaFeaturesSuite, since the inspector has no clone
    // entry: justification is 4 and not 5. That holds up to getEveryLineComposer, 40 and 41.
    HostErr (*getJustification)(ATE::_ParaInspector* ref, ATE::_ArrayParagraphJustification** values);
    HostErr (*getFirstLineIndent)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getStartIndent)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getEndIndent)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getSpaceBefore)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getSpaceAfter)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getAutoHyphenate)(ATE::_ParaInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getHyphenatedWordSize)(ATE::_ParaInspector* ref, ATE::_ArrayInteger** values);
    HostErr (*getPreHyphenSize)(ATE::_ParaInspector* ref, ATE::_ArrayInteger** values);
    HostErr (*getPostHyphenSize)(ATE::_ParaInspector* ref, ATE::_ArrayInteger** values);
    HostErr (*getConsecutiveHyphenLimit)(ATE::_ParaInspector* ref, ATE::_ArrayInteger** values);
    HostErr (*getHyphenationZone)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getHyphenateCapitalized)(ATE::_ParaInspector* ref, ATE::_ArrayBool** values);
    HostErr (*getHyphenationPreference)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    // The arrays come in the order desired, maximum, minimum, as the values do in the paragraph
    // features. The three have the same type, so a mixed order goes unnoticed by the compiler.
    HostErr (*getDesiredWordSpacing)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMaxWordSpacing)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMinWordSpacing)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getDesiredLetterSpacing)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMaxLetterSpacing)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMinLetterSpacing)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getDesiredGlyphScaling)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMaxGlyphScaling)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getMinGlyphScaling)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    // Returns the same array type as getJustification, so one reading routine does for both, but
    // the results belong to separate attributes.
    HostErr (*getSingleWordJustification)(ATE::_ParaInspector* ref, ATE::_ArrayParagraphJustification** values);
    HostErr (*getAutoLeadingPercentage)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    HostErr (*getLeadingType)(ATE::_ParaInspector* ref, ATE::_ArrayLeadingType** values);
    // One reserved slot, 30, stands where the paragraph features have getTabStops on 31. Tab stops
    // are therefore read through the features and not through the inspector.
    HOST_UNUSED_ENTRIES(unused30, 1);
    HostErr (*getDefaultTabWidth)(ATE::_ParaInspector* ref, ATE::_ArrayReal** values);
    // Holds slots 32 to 39, eight long like the matching gap of the paragraph features.
    HOST_UNUSED_ENTRIES(unused32, 8);
    HostErr (*getEveryLineComposer)(ATE::_ParaInspector* ref, ATE::_ArrayBool** values);
    // Holds slots 41 to 43. Slot 41 is where the default character features would fall by the step
    // of one, and they have no named entry here.
    HOST_UNUSED_ENTRIES(unused41, 3);
    // Here the step of one ends: the composer engine is on slot 44, while its getter in the
    // paragraph features is on 126.
    HostErr (*getComposerEngine)(ATE::_ParaInspector* ref, ATE::_ArrayComposerEngine** values);
};
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, create, 3);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getJustification, 4);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getFirstLineIndent, 5);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getStartIndent, 6);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getEndIndent, 7);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getSpaceBefore, 8);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getSpaceAfter, 9);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getAutoHyphenate, 10);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getHyphenatedWordSize, 11);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getPreHyphenSize, 12);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getPostHyphenSize, 13);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getConsecutiveHyphenLimit, 14);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getHyphenationZone, 15);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getHyphenateCapitalized, 16);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getHyphenationPreference, 17);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getDesiredWordSpacing, 18);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getMaxWordSpacing, 19);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getMinWordSpacing, 20);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getDesiredLetterSpacing, 21);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getMaxLetterSpacing, 22);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getMinLetterSpacing, 23);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getDesiredGlyphScaling, 24);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getMaxGlyphScaling, 25);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getMinGlyphScaling, 26);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getSingleWordJustification, 27);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getAutoLeadingPercentage, 28);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getLeadingType, 29);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getDefaultTabWidth, 31);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getEveryLineComposer, 40);
HOST_SUITE_ENTRY(HostATEParaInspectorSuite, getComposerEngine, 44);

// "ATE CharStyle Suite" 1
struct HostATECharStyleSuite {
    // A single character style is used here by reference alone: it is counted, tested for null and
    // passed to moveStyleTo of HostATECharStylesSuite. Applying a style to text goes by its name,
    // through setNamedCharStyle of a range.
    void (*addRef)(ATE::_CharStyle* ref);
    void (*release)(ATE::_CharStyle* ref);
    HostBool (*isNull)(ATE::_CharStyle* ref);
};
HOST_SUITE_ENTRY(HostATECharStyleSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATECharStyleSuite, release, 1);
HOST_SUITE_ENTRY(HostATECharStyleSuite, isNull, 2);

// "ATE CharStyles Suite" 1
struct HostATECharStylesSuite {
    void (*addRef)(ATE::_CharStyles* ref);
    void (*release)(ATE::_CharStyles* ref);
    HostBool (*isNull)(ATE::_CharStyles* ref);
    // Slot 3, which is create in many of the suites, answers with an error here. A collection of
    // styles is had from getNamedCharStyles of a range.
    HOST_UNUSED_ENTRIES(unused3, 1);
    // The two collections of styles have their size in slot 4, while the arrays and the stories
    // have it in slot 3.
    HostErr (*getSize)(ATE::_CharStyles* ref, int32_t* size);
    // Every named style.
    HostErr (*invokeEntry5)(ATE::_CharStyles* ref);
    // The named styles in use.
    HostErr (*invokeEntry6)(ATE::_CharStyles* ref);
    // The named styles used in the range.
    HostErr (*invokeEntry7)(ATE::_CharStyles* ref, ATE::_TextRange* range);
    // Moving a style changes the positions of others, so a position that was worked out before a
    // move may be out of date after it.
    HostErr (*moveStyleTo)(ATE::_CharStyles* ref, ATE::_CharStyle* style, int32_t position);
};
HOST_SUITE_ENTRY(HostATECharStylesSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATECharStylesSuite, release, 1);
HOST_SUITE_ENTRY(HostATECharStylesSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATECharStylesSuite, getSize, 4);
// The entries on slots 5 and 6 have the same signature and names that differ in the number alone,
// so a mistake in choosing between every style and those in use does not show at compile time.
HOST_SUITE_ENTRY(HostATECharStylesSuite, invokeEntry5, 5);
HOST_SUITE_ENTRY(HostATECharStylesSuite, invokeEntry6, 6);
HOST_SUITE_ENTRY(HostATECharStylesSuite, invokeEntry7, 7);
HOST_SUITE_ENTRY(HostATECharStylesSuite, moveStyleTo, 8);

// "ATE CharStylesIterator Suite" 1
struct HostATECharStylesIteratorSuite {
    void (*addRef)(ATE::_CharStylesIterator* ref);
    void (*release)(ATE::_CharStylesIterator* ref);
    HostBool (*isNull)(ATE::_CharStylesIterator* ref);
    // The iterator gets a reference of its own, apart from the one on the collection. Two objects
    // are then to be released, each through its own suite.
    HostErr (*create)(ATE::_CharStyles* styles, int32_t direction, ATE::_CharStylesIterator** iterator);
};
HOST_SUITE_ENTRY(HostATECharStylesIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATECharStylesIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATECharStylesIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATECharStylesIteratorSuite, create, 3);

// "ATE ParaStyle Suite" 1
struct HostATEParaStyleSuite {
    // Mirrors the character style: counted, tested for null and passed on. The types are separate,
    // so a paragraph style is not accepted where a character style is expected.
    void (*addRef)(ATE::_ParaStyle* ref);
    void (*release)(ATE::_ParaStyle* ref);
    HostBool (*isNull)(ATE::_ParaStyle* ref);
};
HOST_SUITE_ENTRY(HostATEParaStyleSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParaStyleSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParaStyleSuite, isNull, 2);

// "ATE ParaStyles Suite" 1
struct HostATEParaStylesSuite {
    void (*addRef)(ATE::_ParaStyles* ref);
    void (*release)(ATE::_ParaStyles* ref);
    HostBool (*isNull)(ATE::_ParaStyles* ref);
    // Slot 3 is reserved as in the character styles, and getNamedParaStyles of a range is the way
    // to get a collection.
    HOST_UNUSED_ENTRIES(unused3, 1);
    HostErr (*getSize)(ATE::_ParaStyles* ref, int32_t* size);
    // Every named style.
    HostErr (*invokeEntry5)(ATE::_ParaStyles* ref);
    // The named styles in use.
    HostErr (*invokeEntry6)(ATE::_ParaStyles* ref);
    // The named styles used in the range.
    HostErr (*invokeEntry7)(ATE::_ParaStyles* ref, ATE::_TextRange* range);
    // Takes a paragraph style and its new position in the collection. The slots of this table
    // match those of the character styles one for one, but the reference types keep the two apart.
    HostErr (*moveStyleTo)(ATE::_ParaStyles* ref, ATE::_ParaStyle* style, int32_t position);
};
HOST_SUITE_ENTRY(HostATEParaStylesSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, getSize, 4);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, invokeEntry5, 5);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, invokeEntry6, 6);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, invokeEntry7, 7);
HOST_SUITE_ENTRY(HostATEParaStylesSuite, moveStyleTo, 8);

// "ATE ParaStylesIterator Suite" 1
struct HostATEParaStylesIteratorSuite {
    void (*addRef)(ATE::_ParaStylesIterator* ref);
    void (*release)(ATE::_ParaStylesIterator* ref);
    HostBool (*isNull)(ATE::_ParaStylesIterator* ref);
    // The direction is a bare int32_t between two pointers, so the compiler takes whatever number
    // is passed. Use the codes the engine defines, not a Boolean.
    HostErr (*create)(ATE::_ParaStyles* styles, int32_t direction, ATE::_ParaStylesIterator** iterator);
};
HOST_SUITE_ENTRY(HostATEParaStylesIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParaStylesIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParaStylesIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEParaStylesIteratorSuite, create, 3);

// "ATE TabStop Suite" 1
struct HostATETabStopSuite {
    void (*addRef)(ATE::_TabStop* ref);
    void (*release)(ATE::_TabStop* ref);
    HostBool (*isNull)(ATE::_TabStop* ref);
    // A new stop is set up here through setType, setPosition and the like, and becomes part of a
    // collection when replaceOrAdd of HostATETabStopsSuite is called with it.
    HostErr (*create)(ATE::_TabStop** tabStop);
    HostErr (*getType)(ATE::_TabStop* ref, int32_t* type);
    HostErr (*setType)(ATE::_TabStop* ref, int32_t type);
    // The position is a float, while the indexes of the stops in their collection are int32_t.
    // getItem of the collection takes an index and not a position.
    HostErr (*getPosition)(ATE::_TabStop* ref, float* position);
    HostErr (*setPosition)(ATE::_TabStop* ref, float position);
    // Asks whether there is a leader without reading its text, so no buffer is needed. An empty
    // text set as leader counts as having none.
    HostErr (*hasLeader)(ATE::_TabStop* ref, HostBool* has);
    // At most `capacity` units and a terminator.
    HostErr (*getLeader)(ATE::_TabStop* ref, char16_t* buffer, int32_t capacity);
    // Zero-terminated; an empty text removes the leader.
    HostErr (*setLeader)(ATE::_TabStop* ref, const char16_t* leader);
    // Writes 16 bits, one UTF-16 unit, so the variable must be a uint16_t. A character beyond
    // U+FFFF takes two units and cannot be held here.
    HostErr (*getDecimalCharacter)(ATE::_TabStop* ref, uint16_t* unit);
    // Takes 32 bits although the getter writes 16, so a value read from one stop is widened when
    // it is passed to another. Keep it within 0 to 65535, as a larger one could not come back
    // through the getter.
    HostErr (*setDecimalCharacter)(ATE::_TabStop* ref, int32_t unit);
};
HOST_SUITE_ENTRY(HostATETabStopSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETabStopSuite, release, 1);
HOST_SUITE_ENTRY(HostATETabStopSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETabStopSuite, create, 3);
HOST_SUITE_ENTRY(HostATETabStopSuite, getType, 4);
HOST_SUITE_ENTRY(HostATETabStopSuite, setType, 5);
HOST_SUITE_ENTRY(HostATETabStopSuite, getPosition, 6);
HOST_SUITE_ENTRY(HostATETabStopSuite, setPosition, 7);
HOST_SUITE_ENTRY(HostATETabStopSuite, hasLeader, 8);
// The terminator is not counted in the capacity, so the buffer must be one unit longer than the
// number passed: for a capacity of 8 it needs nine char16_t, which is 18 bytes. Passing the full
// length of the buffer as capacity would let the terminator fall past its end.
HOST_SUITE_ENTRY(HostATETabStopSuite, getLeader, 9);
HOST_SUITE_ENTRY(HostATETabStopSuite, setLeader, 10);
HOST_SUITE_ENTRY(HostATETabStopSuite, getDecimalCharacter, 11);
HOST_SUITE_ENTRY(HostATETabStopSuite, setDecimalCharacter, 12);

// "ATE TabStops Suite" 1
struct HostATETabStopsSuite {
    void (*addRef)(ATE::_TabStops* ref);
    void (*release)(ATE::_TabStops* ref);
    HostBool (*isNull)(ATE::_TabStops* ref);
    // Gives an empty collection, which is filled by replaceOrAdd and handed to setTabStops of the
    // paragraph features.
    HostErr (*create)(ATE::_TabStops** tabStops);
    HostErr (*getSize)(ATE::_TabStops* ref, int32_t* size);
    // Holds slots 5 and 6 between the size and the entries that change the collection.
    HOST_UNUSED_ENTRIES(unused5, 2);
    // Because a stop may take the place of another, the size does not have to grow with the call.
    // Ask getSize again and do not count the calls.
    HostErr (*replaceOrAdd)(ATE::_TabStops* ref, ATE::_TabStop* tabStop);
    // Writes a counted stop to be released through HostATETabStopSuite. Reading four stops in a
    // loop takes four releases there.
    HostErr (*getItem)(ATE::_TabStops* ref, int32_t index, ATE::_TabStop** tabStop);
    // Removing one stop changes the indexes of those behind it. To remove several, start at the
    // highest index and go down: with stops 1 and 3 to drop, removing 1 first would make the old 3
    // the new 2.
    HostErr (*removeAt)(ATE::_TabStops* ref, int32_t index);
    // Empties the collection but does not release it, so the caller's reference to the collection
    // still has to be given back.
    HostErr (*removeAll)(ATE::_TabStops* ref);
};
HOST_SUITE_ENTRY(HostATETabStopsSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETabStopsSuite, release, 1);
HOST_SUITE_ENTRY(HostATETabStopsSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETabStopsSuite, create, 3);
HOST_SUITE_ENTRY(HostATETabStopsSuite, getSize, 4);
HOST_SUITE_ENTRY(HostATETabStopsSuite, replaceOrAdd, 7);
HOST_SUITE_ENTRY(HostATETabStopsSuite, getItem, 8);
HOST_SUITE_ENTRY(HostATETabStopsSuite, removeAt, 9);
HOST_SUITE_ENTRY(HostATETabStopsSuite, removeAll, 10);

// "ATE TabStopsIterator Suite" 1
struct HostATETabStopsIteratorSuite {
    void (*addRef)(ATE::_TabStopsIterator* ref);
    void (*release)(ATE::_TabStopsIterator* ref);
    HostBool (*isNull)(ATE::_TabStopsIterator* ref);
    // Takes the collection, not a single stop, and writes an iterator with its own reference,
    // released through this suite.
    HostErr (*create)(ATE::_TabStops* tabStops, int32_t direction, ATE::_TabStopsIterator** iterator);
};
HOST_SUITE_ENTRY(HostATETabStopsIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETabStopsIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATETabStopsIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETabStopsIteratorSuite, create, 3);

// "ATE TextRange Suite" 1
struct HostATETextRangeSuite {
    // A range is a counted object with two ends that can be changed. Copying the pointer gives a
    // second name for the same range, so a change through one shows through the other; clone is
    // the way to a separate one.
    void (*addRef)(ATE::_TextRange* ref);
    void (*release)(ATE::_TextRange* ref);
    HostBool (*isNull)(ATE::_TextRange* ref);
    // Start and end count UTF-16 units, so a character outside the basic plane takes two
    // positions. A letter followed by U+1F600 has size 3, and a start of 2 would lie in the middle
    // of the second character.
    HostErr (*getStart)(ATE::_TextRange* ref, int32_t* start);
    HostErr (*setStart)(ATE::_TextRange* ref, int32_t start);
    HostErr (*getEnd)(ATE::_TextRange* ref, int32_t* end);
    HostErr (*setEnd)(ATE::_TextRange* ref, int32_t end);
    // The size in units is also what getContents needs as room for the whole text. Ask for it
    // first, make the buffer that large, then read.
    HostErr (*getSize)(ATE::_TextRange* ref, int32_t* size);
    // Writes a counted story, to be released through HostATEStorySuite even when it was fetched
    // just to compare or to ask one question.
    HostErr (*getStory)(ATE::_TextRange* ref, ATE::_Story** story);
    // The selection comes as a set of ranges and not as one range, because what is selected need
    // not be a single stretch.
    HostErr (*getTextSelection)(ATE::_TextRange* ref, ATE::_TextRanges** ranges);
    HostErr (*getTextFramesIterator)(ATE::_TextRange* ref, ATE::_TextFramesIterator** frames);
    HostErr (*getParagraphsIterator)(ATE::_TextRange* ref, ATE::_ParagraphsIterator** paragraphs);
    HostErr (*getWordsIterator)(ATE::_TextRange* ref, ATE::_WordsIterator** words);
    HostErr (*getTextRunsIterator)(ATE::_TextRange* ref, ATE::_TextRunsIterator** runs);
    // Each inspector getter on a range writes a new reference: the inspector is released through
    // its own suite, and so are the arrays that are then read from it.
    HostErr (*getCharInspector)(ATE::_TextRange* ref, ATE::_CharInspector** inspector);
    HostErr (*getParaInspector)(ATE::_TextRange* ref, ATE::_ParaInspector** inspector);
    HostErr (*getNamedCharStyles)(ATE::_TextRange* ref, ATE::_CharStyles** styles);
    HostErr (*getNamedParaStyles)(ATE::_TextRange* ref, ATE::_ParaStyles** styles);
    // Zero-terminated name.
    HostErr (*setNamedCharStyle)(ATE::_TextRange* ref, const char16_t* name, HostBool* found);
    // Zero-terminated name.
    HostErr (*setNamedParaStyle)(ATE::_TextRange* ref, const char16_t* name, HostBool* found);
    // Takes the named style away, which is a different thing from clearLocalCharFeatures in slot
    // 30: one concerns the style applied by name, the other the attributes set on the text itself.
    HostErr (*clearNamedCharStyle)(ATE::_TextRange* ref);
    HostErr (*clearNamedParaStyle)(ATE::_TextRange* ref);
    // Gives features, so the result is read with the assigned flags. Of the two similar getters
    // this one is in slot 22, and getUniqueLocalCharFeatures, limited to local attributes, is in
    // 26.
    HostErr (*getUniqueCharFeatures)(ATE::_TextRange* ref, ATE::_CharFeatures** features);
    HostErr (*getUniqueParaFeatures)(ATE::_TextRange* ref, ATE::_ParaFeatures** features);
    // Answers through an output while the return value is the error code. Testing the return value
    // as if it were the answer would confuse an error with a yes.
    HostErr (*hasLocalCharFeatures)(ATE::_TextRange* ref, HostBool* has);
    HostErr (*hasLocalParaFeatures)(ATE::_TextRange* ref, HostBool* has);
    HostErr (*getUniqueLocalCharFeatures)(ATE::_TextRange* ref, ATE::_CharFeatures** features);
    HostErr (*getUniqueLocalParaFeatures)(ATE::_TextRange* ref, ATE::_ParaFeatures** features);
    // This entry and the next take the same arguments, so the compiler cannot tell whether setting
    // or replacing and adding was meant. They are separate functions of the host, on slots 28 and
    // 29.
    HostErr (*setLocalCharFeatures)(ATE::_TextRange* ref, ATE::_CharFeatures* features);
    HostErr (*replaceOrAddLocalCharFeatures)(ATE::_TextRange* ref, ATE::_CharFeatures* features);
    HostErr (*clearLocalCharFeatures)(ATE::_TextRange* ref);
    HostErr (*setLocalParaFeatures)(ATE::_TextRange* ref, ATE::_ParaFeatures* features);
    HostErr (*replaceOrAddLocalParaFeatures)(ATE::_TextRange* ref, ATE::_ParaFeatures* features);
    HostErr (*clearLocalParaFeatures)(ATE::_TextRange* ref);
    HostErr (*setStory)(ATE::_TextRange* ref, ATE::_Story* story);
    // An error when start > end or either lies outside the text.
    HostErr (*setRange)(ATE::_TextRange* ref, int32_t start, int32_t end);
    // Works on the range itself and has no output for a new one. Clone the range first when its
    // two ends are needed again later.
    HostErr (*collapse)(ATE::_TextRange* ref, int32_t direction);
    // The count asked for and the number moved are separate, so a caller that steps through text
    // should go by the output and not assume that the full count was reached.
    HostErr (*move)(ATE::_TextRange* ref, int32_t count, int32_t* moved);
    // The copy has a reference of its own. It can be moved, collapsed or set to other ends while
    // the first range keeps its place.
    HostErr (*clone)(ATE::_TextRange* ref, ATE::_TextRange** range);
    // A length of -1 reads up to the terminator.
    HostErr (*insertBefore)(ATE::_TextRange* ref, const char16_t* text, int32_t length);
    HostErr (*insertAfter)(ATE::_TextRange* ref, const char16_t* text, int32_t length);
    // These two entries take another range where the two before them take characters and a length,
    // so existing text can be inserted without reading it into a buffer first.
    HostErr (*insertBeforeRange)(ATE::_TextRange* ref, ATE::_TextRange* range);
    HostErr (*insertAfterRange)(ATE::_TextRange* ref, ATE::_TextRange* range);
    // Up to `room` units of the range's text; *written says how many.
    HostErr (*getContents)(ATE::_TextRange* ref, char16_t* buffer, int32_t room, int32_t* written);
    // Holds slots 44 and 45, which puts select on 46.
    HOST_UNUSED_ENTRIES(unused44, 2);
    // The flag is an int32_t and not the one-byte HostBool used for switches elsewhere in this
    // table.
    HostErr (*select)(ATE::_TextRange* ref, int32_t addToSelection);
    // Holds slot 47 alone, between select and changeCase.
    HOST_UNUSED_ENTRIES(unused47, 1);
    HostErr (*changeCase)(ATE::_TextRange* ref, int32_t caseCode);
    HostErr (*fitHeadlines)(ATE::_TextRange* ref);
    HostErr (*remove)(ATE::_TextRange* ref);
};
HOST_SUITE_ENTRY(HostATETextRangeSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextRangeSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextRangeSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getStart, 3);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setStart, 4);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getEnd, 5);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setEnd, 6);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getSize, 7);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getStory, 8);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getTextSelection, 9);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getTextFramesIterator, 10);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getParagraphsIterator, 11);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getWordsIterator, 12);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getTextRunsIterator, 13);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getCharInspector, 14);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getParaInspector, 15);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getNamedCharStyles, 16);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getNamedParaStyles, 17);
// Two results come back: the error code, and found for the name. Success by itself does not mean
// that the style was applied, so check found as well.
HOST_SUITE_ENTRY(HostATETextRangeSuite, setNamedCharStyle, 18);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setNamedParaStyle, 19);
HOST_SUITE_ENTRY(HostATETextRangeSuite, clearNamedCharStyle, 20);
HOST_SUITE_ENTRY(HostATETextRangeSuite, clearNamedParaStyle, 21);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getUniqueCharFeatures, 22);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getUniqueParaFeatures, 23);
HOST_SUITE_ENTRY(HostATETextRangeSuite, hasLocalCharFeatures, 24);
HOST_SUITE_ENTRY(HostATETextRangeSuite, hasLocalParaFeatures, 25);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getUniqueLocalCharFeatures, 26);
HOST_SUITE_ENTRY(HostATETextRangeSuite, getUniqueLocalParaFeatures, 27);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setLocalCharFeatures, 28);
HOST_SUITE_ENTRY(HostATETextRangeSuite, replaceOrAddLocalCharFeatures, 29);
HOST_SUITE_ENTRY(HostATETextRangeSuite, clearLocalCharFeatures, 30);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setLocalParaFeatures, 31);
HOST_SUITE_ENTRY(HostATETextRangeSuite, replaceOrAddLocalParaFeatures, 32);
HOST_SUITE_ENTRY(HostATETextRangeSuite, clearLocalParaFeatures, 33);
HOST_SUITE_ENTRY(HostATETextRangeSuite, setStory, 34);
// Sets both ends in one call, so no state with one new and one old end arises on the way, as it
// does with setStart and setEnd in turn. Moving the range 2 to 5 to 8 to 10 by its start first
// would pass through 8 to 5.
HOST_SUITE_ENTRY(HostATETextRangeSuite, setRange, 35);
HOST_SUITE_ENTRY(HostATETextRangeSuite, collapse, 36);
HOST_SUITE_ENTRY(HostATETextRangeSuite, move, 37);
HOST_SUITE_ENTRY(HostATETextRangeSuite, clone, 38);
// With a length of 0 or more the text needs no terminator, so part of a longer string can be
// inserted. Pass -1 for a zero-terminated text alone, or the reading runs on past its end.
HOST_SUITE_ENTRY(HostATETextRangeSuite, insertBefore, 39);
HOST_SUITE_ENTRY(HostATETextRangeSuite, insertAfter, 40);
HOST_SUITE_ENTRY(HostATETextRangeSuite, insertBeforeRange, 41);
HOST_SUITE_ENTRY(HostATETextRangeSuite, insertAfterRange, 42);
// The number written says where the text ends, so the caller uses that and does not look for a
// terminator. With a range of 5 units and room for 3, at most 3 units arrive.
HOST_SUITE_ENTRY(HostATETextRangeSuite, getContents, 43);
HOST_SUITE_ENTRY(HostATETextRangeSuite, select, 46);
HOST_SUITE_ENTRY(HostATETextRangeSuite, changeCase, 48);
HOST_SUITE_ENTRY(HostATETextRangeSuite, fitHeadlines, 49);
HOST_SUITE_ENTRY(HostATETextRangeSuite, remove, 50);

// "ATE TextRanges Suite" 1
struct HostATETextRangesSuite {
    void (*addRef)(ATE::_TextRanges* ref);
    void (*release)(ATE::_TextRanges* ref);
    HostBool (*isNull)(ATE::_TextRanges* ref);
    // Makes an empty set, to which ranges are added with add. The sets from the selection getters
    // are released through this same table.
    HostErr (*create)(ATE::_TextRanges** ranges);
    HostErr (*getSize)(ATE::_TextRanges* ref, int32_t* size);
    // Holds slots 5 and 6. The set has no start, end or story entries, so its numbers differ from
    // those of a single range although many names are the same: getCharInspector is 11 here and 14
    // there.
    HOST_UNUSED_ENTRIES(unused5, 2);
    // Takes a set and writes a set. The output is a new reference, so the set passed in still has
    // to be released as well.
    HostErr (*getTextSelection)(ATE::_TextRanges* ref, ATE::_TextRanges** ranges);
    HostErr (*getParagraphsIterator)(ATE::_TextRanges* ref, ATE::_ParagraphsIterator** paragraphs);
    HostErr (*getWordsIterator)(ATE::_TextRanges* ref, ATE::_WordsIterator** words);
    HostErr (*getTextRunsIterator)(ATE::_TextRanges* ref, ATE::_TextRunsIterator** runs);
    // One inspector stands for the ranges of the set, so its arrays cover them together and there
    // is no need to ask range by range.
    HostErr (*getCharInspector)(ATE::_TextRanges* ref, ATE::_CharInspector** inspector);
    HostErr (*getParaInspector)(ATE::_TextRanges* ref, ATE::_ParaInspector** inspector);
    HostErr (*clearNamedCharStyle)(ATE::_TextRanges* ref);
    HostErr (*clearNamedParaStyle)(ATE::_TextRanges* ref);
    HostErr (*getUniqueCharFeatures)(ATE::_TextRanges* ref, ATE::_CharFeatures** features);
    HostErr (*getUniqueParaFeatures)(ATE::_TextRanges* ref, ATE::_ParaFeatures** features);
    HostErr (*hasLocalCharFeatures)(ATE::_TextRanges* ref, HostBool* has);
    HostErr (*hasLocalParaFeatures)(ATE::_TextRanges* ref, HostBool* has);
    HostErr (*getUniqueLocalCharFeatures)(ATE::_TextRanges* ref, ATE::_CharFeatures** features);
    HostErr (*getUniqueLocalParaFeatures)(ATE::_TextRanges* ref, ATE::_ParaFeatures** features);
    // Applies the same features to the ranges of the set with one call. As in the single range the
    // next entry has an equal signature, so take care over which of the two is meant.
    HostErr (*setLocalCharFeatures)(ATE::_TextRanges* ref, ATE::_CharFeatures* features);
    HostErr (*replaceOrAddLocalCharFeatures)(ATE::_TextRanges* ref, ATE::_CharFeatures* features);
    HostErr (*clearLocalCharFeatures)(ATE::_TextRanges* ref);
    HostErr (*setLocalParaFeatures)(ATE::_TextRanges* ref, ATE::_ParaFeatures* features);
    HostErr (*replaceOrAddLocalParaFeatures)(ATE::_TextRanges* ref, ATE::_ParaFeatures* features);
    HostErr (*clearLocalParaFeatures)(ATE::_TextRanges* ref);
    // Selecting has a counterpart here, deselect in the next slot, which the table of a single
    // range does not name.
    HostErr (*select)(ATE::_TextRanges* ref, int32_t addToSelection);
    HostErr (*deselect)(ATE::_TextRanges* ref);
    // One buffer serves the whole set. getSize of this suite is no help for its length, since for
    // a collection it is the number of items and not of text units.
    HostErr (*getContents)(ATE::_TextRanges* ref, char16_t* buffer, int32_t room, int32_t* written);
    // Holds slot 30, which brings changeCase to 31.
    HOST_UNUSED_ENTRIES(unused30, 1);
    HostErr (*changeCase)(ATE::_TextRanges* ref, int32_t caseCode);
    HostErr (*add)(ATE::_TextRanges* ref, ATE::_TextRange* range);
    // Writes a counted range to be released through HostATETextRangeSuite. The set itself stays in
    // the hands of the caller.
    HostErr (*getItem)(ATE::_TextRanges* ref, int32_t index, ATE::_TextRange** range);
    HostErr (*removeAll)(ATE::_TextRanges* ref);
    // The ranges behind the removed one get new indexes, so a loop that removes by index should
    // run from the end to the beginning.
    HostErr (*removeAt)(ATE::_TextRanges* ref, int32_t index);
};
HOST_SUITE_ENTRY(HostATETextRangesSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextRangesSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextRangesSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETextRangesSuite, create, 3);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getSize, 4);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getTextSelection, 7);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getParagraphsIterator, 8);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getWordsIterator, 9);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getTextRunsIterator, 10);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getCharInspector, 11);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getParaInspector, 12);
HOST_SUITE_ENTRY(HostATETextRangesSuite, clearNamedCharStyle, 13);
HOST_SUITE_ENTRY(HostATETextRangesSuite, clearNamedParaStyle, 14);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getUniqueCharFeatures, 15);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getUniqueParaFeatures, 16);
HOST_SUITE_ENTRY(HostATETextRangesSuite, hasLocalCharFeatures, 17);
HOST_SUITE_ENTRY(HostATETextRangesSuite, hasLocalParaFeatures, 18);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getUniqueLocalCharFeatures, 19);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getUniqueLocalParaFeatures, 20);
HOST_SUITE_ENTRY(HostATETextRangesSuite, setLocalCharFeatures, 21);
HOST_SUITE_ENTRY(HostATETextRangesSuite, replaceOrAddLocalCharFeatures, 22);
HOST_SUITE_ENTRY(HostATETextRangesSuite, clearLocalCharFeatures, 23);
HOST_SUITE_ENTRY(HostATETextRangesSuite, setLocalParaFeatures, 24);
HOST_SUITE_ENTRY(HostATETextRangesSuite, replaceOrAddLocalParaFeatures, 25);
HOST_SUITE_ENTRY(HostATETextRangesSuite, clearLocalParaFeatures, 26);
HOST_SUITE_ENTRY(HostATETextRangesSuite, select, 27);
HOST_SUITE_ENTRY(HostATETextRangesSuite, deselect, 28);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getContents, 29);
HOST_SUITE_ENTRY(HostATETextRangesSuite, changeCase, 31);
HOST_SUITE_ENTRY(HostATETextRangesSuite, add, 32);
HOST_SUITE_ENTRY(HostATETextRangesSuite, getItem, 33);
HOST_SUITE_ENTRY(HostATETextRangesSuite, removeAll, 34);
HOST_SUITE_ENTRY(HostATETextRangesSuite, removeAt, 35);

// "ATE Story Suite" 1
struct HostATEStorySuite {
    void (*addRef)(ATE::_Story* ref);
    void (*release)(ATE::_Story* ref);
    HostBool (*isNull)(ATE::_Story* ref);
    // Slot 3 is the story's index and slot 4 its size. Both write an int32_t, so a swap would
    // compile and give a wrong but believable number.
    HostErr (*getIndex)(ATE::_Story* ref, int32_t* index);
    HostErr (*getSize)(ATE::_Story* ref, int32_t* size);
    // Leads from one story to the collection it belongs to, where the focus is kept. The
    // collection is counted and released through HostATEStoriesSuite.
    HostErr (*getStories)(ATE::_Story* ref, ATE::_Stories** stories);
    // Gives the story's text as a range, the usual way from a story to the entries that read or
    // change text. For a part of the text use getTextRangeOf.
    HostErr (*getTextRange)(ATE::_Story* ref, ATE::_TextRange** range);
    HostErr (*getTextSelection)(ATE::_Story* ref, ATE::_TextRanges** ranges);
    HostErr (*getParagraphsIterator)(ATE::_Story* ref, ATE::_ParagraphsIterator** paragraphs);
    HostErr (*getWordsIterator)(ATE::_Story* ref, ATE::_WordsIterator** words);
    HostErr (*getTextRunsIterator)(ATE::_Story* ref, ATE::_TextRunsIterator** runs);
    HostErr (*getTextFramesIterator)(ATE::_Story* ref, ATE::_TextFramesIterator** frames);
    // Takes an index and writes one counted frame, released through HostATETextFrameSuite;
    // getTextFramesIterator in the slot before gives the frames one after another instead.
    HostErr (*getFrame)(ATE::_Story* ref, int32_t index, ATE::_TextFrame** frame);
    // The automatic kerning kind over the range.
    HostErr (*setKernForRange)(ATE::_Story* ref, ATE::_TextRange* range, int32_t kind);
    // A manual kern.
    HostErr (*setKernAtChar)(ATE::_Story* ref, int32_t index, int32_t value);
    // The outputs are the kind and then the value. getKernAtChar, the next entry, writes them the
    // other way round, and since both are int32_t pointers the compiler does not notice when the
    // order of one is used for the other.
    HostErr (*getKernForRange)(ATE::_Story* ref, ATE::_TextRange* range, int32_t* kind, int32_t* value);
    // Here the value comes first and the kind second, the reverse of getKernForRange. The position
    // is given as an index in the story and not as a range.
    HostErr (*getKernAtChar)(ATE::_Story* ref, int32_t index, int32_t* value, int32_t* kind);
    // Start and end count UTF-16 units, so the size of the result is end minus start: from 4 to 10
    // it is 6 units.
    HostErr (*getTextRangeOf)(ATE::_Story* ref, int32_t start, int32_t end, ATE::_TextRange** range);
    // Holds slot 18, between the range getter and duplicate.
    HOST_UNUSED_ENTRIES(unused18, 1);
    // A copy without frames.
    HostErr (*duplicate)(ATE::_Story* ref, ATE::_Story** story);
    // Suspending and resuming are two separate calls without a token that ties them together. The
    // caller has to reach resumeReflow on its error paths too, or the story is left suspended.
    HostErr (*suspendReflow)(ATE::_Story* ref);
    HostErr (*resumeReflow)(ATE::_Story* ref);
};
HOST_SUITE_ENTRY(HostATEStorySuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEStorySuite, release, 1);
HOST_SUITE_ENTRY(HostATEStorySuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEStorySuite, getIndex, 3);
HOST_SUITE_ENTRY(HostATEStorySuite, getSize, 4);
HOST_SUITE_ENTRY(HostATEStorySuite, getStories, 5);
HOST_SUITE_ENTRY(HostATEStorySuite, getTextRange, 6);
HOST_SUITE_ENTRY(HostATEStorySuite, getTextSelection, 7);
HOST_SUITE_ENTRY(HostATEStorySuite, getParagraphsIterator, 8);
HOST_SUITE_ENTRY(HostATEStorySuite, getWordsIterator, 9);
HOST_SUITE_ENTRY(HostATEStorySuite, getTextRunsIterator, 10);
HOST_SUITE_ENTRY(HostATEStorySuite, getTextFramesIterator, 11);
HOST_SUITE_ENTRY(HostATEStorySuite, getFrame, 12);
// The last number is a kind here, while the last number of setKernAtChar in slot 14 is the amount
// of a manual kern. Both are int32_t, so check which of the two a value is before passing it.
HOST_SUITE_ENTRY(HostATEStorySuite, setKernForRange, 13);
HOST_SUITE_ENTRY(HostATEStorySuite, setKernAtChar, 14);
HOST_SUITE_ENTRY(HostATEStorySuite, getKernForRange, 15);
HOST_SUITE_ENTRY(HostATEStorySuite, getKernAtChar, 16);
HOST_SUITE_ENTRY(HostATEStorySuite, getTextRangeOf, 17);
HOST_SUITE_ENTRY(HostATEStorySuite, duplicate, 19);
HOST_SUITE_ENTRY(HostATEStorySuite, suspendReflow, 20);
HOST_SUITE_ENTRY(HostATEStorySuite, resumeReflow, 21);

// "ATE Stories Suite" 1
struct HostATEStoriesSuite {
    void (*addRef)(ATE::_Stories* ref);
    void (*release)(ATE::_Stories* ref);
    HostBool (*isNull)(ATE::_Stories* ref);
    // The number of stories, in slot 3. In the table of a single story that slot is getIndex and
    // the size is in 4, and there the size is that of the text.
    HostErr (*getSize)(ATE::_Stories* ref, int32_t* size);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // Answers yes or no without writing a story, so there is nothing to release. For the story
    // itself use getFocus.
    HostErr (*hasFocus)(ATE::_Stories* ref, HostBool* has);
    // Null and success when no story has the focus.
    HostErr (*getFocus)(ATE::_Stories* ref, ATE::_Story** story);
    // Takes a story and gives it the focus; loseFocus in the next slot needs no story, as it is a
    // matter of the collection.
    HostErr (*setFocus)(ATE::_Stories* ref, ATE::_Story* story);
    HostErr (*loseFocus)(ATE::_Stories* ref);
    // Two entries write the same type: this one the ranges of the stories, the next the selected
    // ranges. They differ in slot and meaning alone, so a swap compiles.
    HostErr (*getTextRanges)(ATE::_Stories* ref, ATE::_TextRanges** ranges);
    HostErr (*getTextSelection)(ATE::_Stories* ref, ATE::_TextRanges** ranges);
    HostErr (*getParagraphsIterator)(ATE::_Stories* ref, ATE::_ParagraphsIterator** paragraphs);
    HostErr (*getWordsIterator)(ATE::_Stories* ref, ATE::_WordsIterator** words);
    HostErr (*getTextRunsIterator)(ATE::_Stories* ref, ATE::_TextRunsIterator** runs);
    // Holds slot 15, which puts getItem on 16, far from the slot 6 that the arrays use for it.
    HOST_UNUSED_ENTRIES(unused15, 1);
    HostErr (*getItem)(ATE::_Stories* ref, int32_t index, ATE::_Story** story);
    // Applies to the collection, while the entry of the same name in HostATEStorySuite applies to
    // one story. Resume with the same suite that was used to suspend.
    HostErr (*suspendReflow)(ATE::_Stories* ref);
    HostErr (*resumeReflow)(ATE::_Stories* ref);
};
HOST_SUITE_ENTRY(HostATEStoriesSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEStoriesSuite, release, 1);
HOST_SUITE_ENTRY(HostATEStoriesSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getSize, 3);
HOST_SUITE_ENTRY(HostATEStoriesSuite, hasFocus, 6);
// A success code is no proof of a story here. Test the output with isNull of HostATEStorySuite
// before using it; releasing the null afterwards does nothing, so the clean-up needs no special
// case.
HOST_SUITE_ENTRY(HostATEStoriesSuite, getFocus, 7);
HOST_SUITE_ENTRY(HostATEStoriesSuite, setFocus, 8);
HOST_SUITE_ENTRY(HostATEStoriesSuite, loseFocus, 9);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getTextRanges, 10);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getTextSelection, 11);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getParagraphsIterator, 12);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getWordsIterator, 13);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getTextRunsIterator, 14);
HOST_SUITE_ENTRY(HostATEStoriesSuite, getItem, 16);
HOST_SUITE_ENTRY(HostATEStoriesSuite, suspendReflow, 17);
HOST_SUITE_ENTRY(HostATEStoriesSuite, resumeReflow, 18);

// "ATE Paragraph Suite" 1
struct HostATEParagraphSuite {
    void (*addRef)(ATE::_Paragraph* ref);
    void (*release)(ATE::_Paragraph* ref);
    HostBool (*isNull)(ATE::_Paragraph* ref);
    // Its CR included.
    HostErr (*getLength)(ATE::_Paragraph* ref, int32_t* length);
    // Writes a counted story, released through HostATEStorySuite and not through this table.
    HostErr (*getStory)(ATE::_Paragraph* ref, ATE::_Story** story);
    HostErr (*getTextRange)(ATE::_Paragraph* ref, ATE::_TextRange** range);
    // Gives a set of ranges where the entry before gives a single range, so the result is released
    // through a different suite.
    HostErr (*getTextRanges)(ATE::_Paragraph* ref, ATE::_TextRanges** ranges);
    HostErr (*getTextSelection)(ATE::_Paragraph* ref, ATE::_TextRanges** ranges);
    HostErr (*getWordsIterator)(ATE::_Paragraph* ref, ATE::_WordsIterator** words);
    // Holds slots 9 and 10, so getContents is on 11.
    HOST_UNUSED_ENTRIES(unused9, 2);
    // Room and result count UTF-16 units, and the range entry's rule for the buffer applies in the
    // same form: the output says how much of it was filled.
    HostErr (*getContents)(ATE::_Paragraph* ref, char16_t* buffer, int32_t room, int32_t* written);
};
HOST_SUITE_ENTRY(HostATEParagraphSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParagraphSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParagraphSuite, isNull, 2);
// Since the CR counts, a paragraph with the text abc has length 4 and an empty one that ends in a
// CR has length 1. Subtract the CR when just the visible text is wanted.
HOST_SUITE_ENTRY(HostATEParagraphSuite, getLength, 3);
HOST_SUITE_ENTRY(HostATEParagraphSuite, getStory, 4);
HOST_SUITE_ENTRY(HostATEParagraphSuite, getTextRange, 5);
HOST_SUITE_ENTRY(HostATEParagraphSuite, getTextRanges, 6);
HOST_SUITE_ENTRY(HostATEParagraphSuite, getTextSelection, 7);
HOST_SUITE_ENTRY(HostATEParagraphSuite, getWordsIterator, 8);
HOST_SUITE_ENTRY(HostATEParagraphSuite, getContents, 11);

// "ATE TextFrame Suite" 101
struct HostATETextFrameSuite {
    void (*addRef)(ATE::_TextFrame* ref);
    void (*release)(ATE::_TextFrame* ref);
    HostBool (*isNull)(ATE::_TextFrame* ref);
    // Holds slot 3, so getTextRange is on 4. This table is fetched with version 101, like the
    // features and the inspectors, while the other ATE suites here are fetched with version 1.
    HOST_UNUSED_ENTRIES(unused3, 1);
    // The range of the frame's lines.
    HostErr (*getTextRange)(ATE::_TextFrame* ref, int32_t flag, ATE::_TextRange** range);
};
HOST_SUITE_ENTRY(HostATETextFrameSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextFrameSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextFrameSuite, isNull, 2);
// The range getter is in slot 4 for a frame, 5 for a paragraph and 6 for a story, and the frame's
// has a flag in addition. Code for one kind cannot reuse the table type of another.
HOST_SUITE_ENTRY(HostATETextFrameSuite, getTextRange, 4);

// "ATE ParagraphsIterator Suite" 1
struct HostATEParagraphsIteratorSuite {
    void (*addRef)(ATE::_ParagraphsIterator* ref);
    void (*release)(ATE::_ParagraphsIterator* ref);
    HostBool (*isNull)(ATE::_ParagraphsIterator* ref);
    // Holds slots 3 and 4. This iterator has hasMore on 5, while the iterators over frames, runs
    // and words have it on 4.
    HOST_UNUSED_ENTRIES(unused3, 2);
    HostErr (*hasMore)(ATE::_ParagraphsIterator* ref, HostBool* more);
    HOST_UNUSED_ENTRIES(unused6, 3);
    // Moves on but writes no item; the paragraph is read by getItem. A loop therefore needs
    // hasMore, getItem and next, and without next it would stay on one paragraph.
    HostErr (*next)(ATE::_ParagraphsIterator* ref);
    // Writes a counted paragraph. Release it in each round of the loop, since the next call
    // overwrites the pointer and the earlier reference would be lost.
    HostErr (*getItem)(ATE::_ParagraphsIterator* ref, ATE::_Paragraph** item);
};
HOST_SUITE_ENTRY(HostATEParagraphsIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEParagraphsIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATEParagraphsIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEParagraphsIteratorSuite, hasMore, 5);
HOST_SUITE_ENTRY(HostATEParagraphsIteratorSuite, next, 9);
HOST_SUITE_ENTRY(HostATEParagraphsIteratorSuite, getItem, 10);

// "ATE TextFramesIterator Suite" 1
struct HostATETextFramesIteratorSuite {
    void (*addRef)(ATE::_TextFramesIterator* ref);
    void (*release)(ATE::_TextFramesIterator* ref);
    HostBool (*isNull)(ATE::_TextFramesIterator* ref);
    // Holds slot 3. Frame iterators are had from getTextFramesIterator of a range or a story.
    HOST_UNUSED_ENTRIES(unused3, 1);
    HostErr (*hasMore)(ATE::_TextFramesIterator* ref, HostBool* more);
    HOST_UNUSED_ENTRIES(unused5, 2);
    // Sits on slot 7 here and on 9 in the other three iterators with named steps, which is why the
    // iterators do not share one table type.
    HostErr (*next)(ATE::_TextFramesIterator* ref);
    // Holds slot 8, so getItem is on 9, one slot earlier than in the iterators over paragraphs,
    // runs and words.
    HOST_UNUSED_ENTRIES(unused8, 1);
    HostErr (*getItem)(ATE::_TextFramesIterator* ref, ATE::_TextFrame** item);
};
HOST_SUITE_ENTRY(HostATETextFramesIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextFramesIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextFramesIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETextFramesIteratorSuite, hasMore, 4);
HOST_SUITE_ENTRY(HostATETextFramesIteratorSuite, next, 7);
HOST_SUITE_ENTRY(HostATETextFramesIteratorSuite, getItem, 9);

// "ATE TextRunsIterator Suite" 1
struct HostATETextRunsIteratorSuite {
    void (*addRef)(ATE::_TextRunsIterator* ref);
    void (*release)(ATE::_TextRunsIterator* ref);
    HostBool (*isNull)(ATE::_TextRunsIterator* ref);
    // Holds slot 3. An iterator over runs comes from a range, a set of ranges, a story or the
    // stories.
    HOST_UNUSED_ENTRIES(unused3, 1);
    HostErr (*hasMore)(ATE::_TextRunsIterator* ref, HostBool* more);
    HOST_UNUSED_ENTRIES(unused5, 4);
    HostErr (*next)(ATE::_TextRunsIterator* ref);
    // A run is given as a text range, so the item is read, changed and released through
    // HostATETextRangeSuite.
    HostErr (*getItem)(ATE::_TextRunsIterator* ref, ATE::_TextRange** item);
};
HOST_SUITE_ENTRY(HostATETextRunsIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATETextRunsIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATETextRunsIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATETextRunsIteratorSuite, hasMore, 4);
HOST_SUITE_ENTRY(HostATETextRunsIteratorSuite, next, 9);
HOST_SUITE_ENTRY(HostATETextRunsIteratorSuite, getItem, 10);

// "ATE WordsIterator Suite" 1
struct HostATEWordsIteratorSuite {
    void (*addRef)(ATE::_WordsIterator* ref);
    void (*release)(ATE::_WordsIterator* ref);
    HostBool (*isNull)(ATE::_WordsIterator* ref);
    // Takes a set of ranges and not a single one. To go over the words of one range, use
    // getWordsIterator of that range, or add the range to a new set first.
    HostErr (*create)(ATE::_TextRanges* ranges, int32_t direction, ATE::_WordsIterator** iterator);
    HostErr (*hasMore)(ATE::_WordsIterator* ref, HostBool* more);
    // Holds slots 5 to 8. With hasMore on 4, next on 9 and getItem on 10 the numbers equal those
    // of the iterator over runs.
    HOST_UNUSED_ENTRIES(unused5, 4);
    HostErr (*next)(ATE::_WordsIterator* ref);
    // A word has no type of its own: the item is a text range with a reference to release through
    // HostATETextRangeSuite.
    HostErr (*getItem)(ATE::_WordsIterator* ref, ATE::_TextRange** item);
};
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, addRef, 0);
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, release, 1);
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, isNull, 2);
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, create, 3);
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, hasMore, 4);
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, next, 9);
HOST_SUITE_ENTRY(HostATEWordsIteratorSuite, getItem, 10);

// "AIATE Paint Suite" 2: between the engine's paints and dash arrays and the host's colour records.
struct HostAIATEPaintSuite {
    // Fails for a paint that has no host colour.
    HostErr (*getAIColor)(ATE::_ApplicationPaint* paint, HostColor* color);
    // Holds slots 1 to 3. This table starts with a working entry and has no addRef, release or
    // isNull, so generic code that counts references through slots 0 and 1 must not be used with
    // it.
    HOST_UNUSED_ENTRIES(unused1, 3);
    // Writes a counted paint, to be released through HostATEApplicationPaintSuite. The colour is
    // passed as a pointer to const, so the call reads the record and the caller keeps it.
    HostErr (*getApplicationPaint)(const HostColor* color, ATE::_ApplicationPaint** paint);
    // Holds slots 5 and 6, in front of the conversion of dash patterns on 7.
    HOST_UNUSED_ENTRIES(unused5, 2);
    // Fails for a count outside 0..6.
    HostErr (*getArrayRealFromDash)(const HostATEDashRecord* dash, ATE::_ArrayReal** array);
};
// The colour is written into a record that the caller provides, so there is no reference to
// release for it. As nothing is written on failure, give the record a default colour first or use
// it just after a success.
HOST_SUITE_ENTRY(HostAIATEPaintSuite, getAIColor, 0);
HOST_SUITE_ENTRY(HostAIATEPaintSuite, getApplicationPaint, 4);
// The array has a reference for the caller, released through HostATEArrayRealSuite once it has
// been passed to setLineDashArray. A count of 0 is within the accepted range, so a record without
// dashes is converted and not refused.
HOST_SUITE_ENTRY(HostAIATEPaintSuite, getArrayRealFromDash, 7);
}
