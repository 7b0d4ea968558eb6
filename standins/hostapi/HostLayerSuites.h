// "AI Layer Suite" 12 and "AI Art Suite" 16: the current document's layers and the art trees they hold.
//
// Art is a tree per layer: a layer's group art holds its contents, the first child frontmost; a sublayer's group art
// is a child of its parent's. Outs are written on success only. Handles the host does not know, has disposed, or
// that are of another kind (a layer given as art) answer kHostDeadHandleErr.
#pragma once

#include "HostAnnotatorSuites.h"
#include "HostContainerTypes.h"
#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostLayerOpaque* HostLayerHandle;
typedef struct HostArtOpaque* HostArtHandle;

// Host art types.
enum : int16_t {
    kHostGroupArt = 1,
    kHostPathArt = 2,
    kHostCompoundPathArt = 3,
    kHostPlacedArt = 7,
    kHostRasterArt = 9,
    kHostPluginGroupArt = 10,
    kHostMeshArt = 11,
    kHostTextFrameArt = 12,
    kHostSymbolInstanceArt = 13,
    kHostForeignArt = 14,
};

// Bits of an art's attribute word; the host keeps every other bit as it was set.
enum : int32_t {
    kHostArtSelected = 0x1,
    kHostArtLocked = 0x2,
    kHostArtHidden = 0x4,
    kHostArtFullySelected = 0x8,
    kHostArtIsClipMask = 0x1000,
};

// Paint orders of reorder, duplicate and new layers.
enum : int16_t {
    kHostPlaceAbove = 1,          // in front of the relative
    kHostPlaceBelow = 2,          // behind the relative
    kHostPlaceInsideOnTop = 3,    // the relative's first child (a new layer: its first sublayer)
    kHostPlaceInsideOnBottom = 4, // the relative's last child (a new layer: its last sublayer)
    kHostPlaceAboveAll = 5,       // the front of the layer (a new layer: index 0)
    kHostPlaceBelowAll = 6,       // the back of the layer (a new layer: the last index)
};

// Words of the bounds entry: only this bit is read. It asks for what is seen: hidden art left out, strokes in.
enum : int32_t {
    kHostBoundsOmitHidden = 0x2,
};

// Every entry works on the current document; without one, counts are 0 and lookups fail. The navigation entries
// answer success with null when there is no such layer.
struct HostAILayerSuite {
    // Top-level layers only.
    HostErr (*countLayers)(int32_t* count);
    HostErr (*getNthLayer)(int32_t index, HostLayerHandle* layer);
    // An error when the current document has no current layer.
    HostErr (*getCurrentLayer)(HostLayerHandle* layer);
    HOST_UNUSED_ENTRIES(unused3, 2);
    // The next layer at the same level (behind this one).
    HostErr (*getNextLayer)(HostLayerHandle layer, HostLayerHandle* next);
    // A new visible, editable layer titled "Layer n", n being the document's layer count with it. Orders 1 and 2
    // place it beside `relative`, 3 and 4 make it the relative's first or last sublayer, 5 and 6 the first or last
    // top-level layer. The current layer stays.
    HostErr (*insertLayer)(HostLayerHandle relative, int16_t order, HostLayerHandle* layer);
    // The layer dies with its sublayers and all their art; the last top-level layer cannot be deleted.
    HostErr (*deleteLayer)(HostLayerHandle layer);
    // The title into *title: a new host string when *title is null, the given string changed in place otherwise.
    HostErr (*getLayerTitle)(HostLayerHandle layer, HostUnicodeStringRef* title);
    HostErr (*setLayerTitle)(HostLayerHandle layer, HostUnicodeStringRef title);
    // The colour the layer's selections are drawn in.
    HostErr (*getLayerColor)(HostLayerHandle layer, HostRGBColor* color);
    HostErr (*setLayerColor)(HostLayerHandle layer, HostRGBColor color);
    HostErr (*getLayerVisible)(HostLayerHandle layer, HostBool* visible);
    HostErr (*setLayerVisible)(HostLayerHandle layer, HostBool visible);
    HostErr (*getLayerPreview)(HostLayerHandle layer, HostBool* preview);
    HostErr (*setLayerPreview)(HostLayerHandle layer, HostBool preview);
    // The layer's own flag: the lock bit of its group art is kept apart.
    HostErr (*getLayerEditable)(HostLayerHandle layer, HostBool* editable);
    HostErr (*setLayerEditable)(HostLayerHandle layer, HostBool editable);
    HostErr (*getLayerPrinted)(HostLayerHandle layer, HostBool* printed);
    HostErr (*setLayerPrinted)(HostLayerHandle layer, HostBool printed);
    HostErr (*getLayerDimPlacedImages)(HostLayerHandle layer, HostBool* dimmed);
    HostErr (*setLayerDimPlacedImages)(HostLayerHandle layer, HostBool dimmed);
    HOST_UNUSED_ENTRIES(unused22, 3);
    // Whether the layer, its sublayers included, holds any art (layer groups are not art of their own).
    HostErr (*layerHasArt)(HostLayerHandle layer, HostBool* hasArt);
    // Whether any art of the layer or its sublayers is selected.
    HostErr (*layerHasSelectedArt)(HostLayerHandle layer, HostBool* hasSelected);
    // Clears the selected and fully-selected bits of the layer's own art; its sublayers' art keeps them.
    HostErr (*deselectArtOnLayer)(HostLayerHandle layer);
    HOST_UNUSED_ENTRIES(unused28, 3);
    // The previous layer at the same level (in front of this one).
    HostErr (*getPrevLayer)(HostLayerHandle layer, HostLayerHandle* previous);
    HOST_UNUSED_ENTRIES(unused32, 2);
    // The first (frontmost) sublayer.
    HostErr (*getLayerFirstChild)(HostLayerHandle layer, HostLayerHandle* child);
    // The layer holding this sublayer; null for a top-level layer.
    HostErr (*getLayerParent)(HostLayerHandle layer, HostLayerHandle* parent);
    HOST_UNUSED_ENTRIES(unused36, 1);
    // A sublayer without sublayers becomes an ordinary group in place: its group art stays, the layer dies. *group
    // (when given) receives that group. A top-level layer is refused.
    HostErr (*changeLayerToGroup)(HostLayerHandle layer, HostArtHandle* group);
    // The next layer in preorder: the first sublayer, else the next layer at the same level, else that of the
    // nearest parent that has one.
    HostErr (*getNextPreorderLayer)(HostLayerHandle layer, HostLayerHandle* next);
};
HOST_SUITE_ENTRY(HostAILayerSuite, countLayers, 0);
HOST_SUITE_ENTRY(HostAILayerSuite, getNthLayer, 1);
HOST_SUITE_ENTRY(HostAILayerSuite, getCurrentLayer, 2);
HOST_SUITE_ENTRY(HostAILayerSuite, getNextLayer, 5);
HOST_SUITE_ENTRY(HostAILayerSuite, insertLayer, 6);
HOST_SUITE_ENTRY(HostAILayerSuite, deleteLayer, 7);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerTitle, 8);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerTitle, 9);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerColor, 10);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerColor, 11);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerVisible, 12);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerVisible, 13);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerPreview, 14);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerPreview, 15);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerEditable, 16);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerEditable, 17);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerPrinted, 18);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerPrinted, 19);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerDimPlacedImages, 20);
HOST_SUITE_ENTRY(HostAILayerSuite, setLayerDimPlacedImages, 21);
HOST_SUITE_ENTRY(HostAILayerSuite, layerHasArt, 25);
HOST_SUITE_ENTRY(HostAILayerSuite, layerHasSelectedArt, 26);
HOST_SUITE_ENTRY(HostAILayerSuite, deselectArtOnLayer, 27);
HOST_SUITE_ENTRY(HostAILayerSuite, getPrevLayer, 31);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerFirstChild, 34);
HOST_SUITE_ENTRY(HostAILayerSuite, getLayerParent, 35);
HOST_SUITE_ENTRY(HostAILayerSuite, changeLayerToGroup, 37);
HOST_SUITE_ENTRY(HostAILayerSuite, getNextPreorderLayer, 38);

struct HostAIArtSuite {
    HOST_UNUSED_ENTRIES(unused0, 1);
    // The art and everything inside it die. A layer's group art cannot be disposed.
    HostErr (*disposeArt)(HostArtHandle art);
    // Moves the art to `order` relative to `relative` (null for orders 5 and 6: the current layer, else layer 0).
    HostErr (*reorderArt)(HostArtHandle art, int16_t order, HostArtHandle relative);
    // A deep copy with new handles, placed as reorderArt places.
    HostErr (*duplicateArt)(HostArtHandle art, int16_t order, HostArtHandle relative, HostArtHandle* copy);
    // The group art that holds the layer's contents.
    HostErr (*getLayerGroupArt)(HostLayerHandle layer, HostArtHandle* art);
    // The innermost layer the art lies in.
    HostErr (*getLayerOfArt)(HostArtHandle art, HostLayerHandle* layer);
    HostErr (*getArtType)(HostArtHandle art, int16_t* type);
    // *word receives the attribute word masked by `mask`.
    HostErr (*getArtUserAttr)(HostArtHandle art, int32_t mask, int32_t* word);
    // This art's word becomes (word & ~mask) | (value & mask); children keep theirs.
    HostErr (*setArtUserAttr)(HostArtHandle art, int32_t mask, int32_t value);
    // The four below and getArtLastChild answer success with null when there is no such art.
    HostErr (*getArtParent)(HostArtHandle art, HostArtHandle* parent);
    HostErr (*getArtFirstChild)(HostArtHandle art, HostArtHandle* child);
    // The sibling behind.
    HostErr (*getArtSibling)(HostArtHandle art, HostArtHandle* sibling);
    // The sibling in front.
    HostErr (*getArtPriorSibling)(HostArtHandle art, HostArtHandle* sibling);
    HOST_UNUSED_ENTRIES(unused13, 1);
    HostErr (*updateArtBounds)(HostArtHandle art);
    HostErr (*getArtCenterPointVisible)(HostArtHandle art, HostBool* visible);
    HostErr (*setArtCenterPointVisible)(HostArtHandle art, HostBool visible);
    // Tight bounds of the art's geometry, under `matrix` when it is given. An error for art without geometry.
    // Under kHostBoundsOmitHidden a stroked path also grows by half its stroke width on every side.
    HostErr (*getArtTransformBounds)(HostArtHandle art, const HostRealMatrix* matrix, int32_t flags,
                                     HostRealRect* bounds);
    // *changed receives whether the art's link changed since it was last asked, and the flag is cleared.
    HostErr (*updateArtLink)(HostArtHandle art, HostBool force, HostBool* changed);
    // Whether the art lives in an open document.
    HostBool (*validArt)(HostArtHandle art, int32_t searchAllLayerLists);
    HOST_UNUSED_ENTRIES(unused20, 3);
    // Paths and compound paths whose effective fill (or stroke) is not "none"; false for other art.
    HostBool (*artHasFill)(HostArtHandle art);
    HostBool (*artHasStroke)(HostArtHandle art);
    HOST_UNUSED_ENTRIES(unused25, 4);
    // What this entry does for the art is the host's own affair; it accepts any live art.
    HostErr (*artEntry29)(HostArtHandle art);
    HOST_UNUSED_ENTRIES(unused30, 2);
    // The art's dictionary, made empty on the first request: the same dictionary every time, with one more
    // reference for the caller. It lives with the art and after it while references remain.
    HostErr (*getDictionary)(HostArtHandle art, HostDictionaryRef* dictionary);
    HOST_UNUSED_ENTRIES(unused33, 2);
    HostErr (*isArtLayerGroup)(HostArtHandle art, HostBool* layerGroup);
    HOST_UNUSED_ENTRIES(unused36, 2);
    HostBool (*isArtStyledArt)(HostArtHandle art);
    HOST_UNUSED_ENTRIES(unused39, 2);
    HostErr (*getArtLastChild)(HostArtHandle art, HostArtHandle* child);
};
HOST_SUITE_ENTRY(HostAIArtSuite, disposeArt, 1);
HOST_SUITE_ENTRY(HostAIArtSuite, reorderArt, 2);
HOST_SUITE_ENTRY(HostAIArtSuite, duplicateArt, 3);
HOST_SUITE_ENTRY(HostAIArtSuite, getLayerGroupArt, 4);
HOST_SUITE_ENTRY(HostAIArtSuite, getLayerOfArt, 5);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtType, 6);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtUserAttr, 7);
HOST_SUITE_ENTRY(HostAIArtSuite, setArtUserAttr, 8);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtParent, 9);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtFirstChild, 10);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtSibling, 11);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtPriorSibling, 12);
HOST_SUITE_ENTRY(HostAIArtSuite, updateArtBounds, 14);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtCenterPointVisible, 15);
HOST_SUITE_ENTRY(HostAIArtSuite, setArtCenterPointVisible, 16);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtTransformBounds, 17);
HOST_SUITE_ENTRY(HostAIArtSuite, updateArtLink, 18);
HOST_SUITE_ENTRY(HostAIArtSuite, validArt, 19);
HOST_SUITE_ENTRY(HostAIArtSuite, artHasFill, 23);
HOST_SUITE_ENTRY(HostAIArtSuite, artHasStroke, 24);
HOST_SUITE_ENTRY(HostAIArtSuite, artEntry29, 29);
HOST_SUITE_ENTRY(HostAIArtSuite, getDictionary, 32);
HOST_SUITE_ENTRY(HostAIArtSuite, isArtLayerGroup, 35);
HOST_SUITE_ENTRY(HostAIArtSuite, isArtStyledArt, 38);
HOST_SUITE_ENTRY(HostAIArtSuite, getArtLastChild, 41);
}

// The current document has no current layer.
constexpr HostErr kHostNoCurrentLayerErr = hostErrCode("LAY?");
// An art of a type the entry does not take (a path given to a group's entry).
constexpr HostErr kHostWrongArtTypeErr = hostErrCode("ATYP");
// Bounds of art that has no geometry: an empty group, foreign art, or art hidden from the bounds asked for.
constexpr HostErr kHostNoGeometryErr = hostErrCode("GEOM");
