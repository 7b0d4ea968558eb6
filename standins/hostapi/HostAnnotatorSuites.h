// "AI Annotator Suite" 5 and "AI Annotator Drawer Suite" 4: transient marks a plug-in draws over the document views.
// The host sends an annotator's owner "AI Annotation" messages (HostAnnotatorMessage); the drawer handle of an
// "AI Draw" message is valid only during that message.
#pragma once

#include "HostFontSuite.h"
#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

typedef struct HostAnnotatorOpaque* HostAnnotatorHandle;
typedef struct HostDocumentViewOpaque* HostDocumentViewHandle;
typedef struct HostAnnotatorDrawerOpaque* HostAnnotatorDrawerHandle;

// A colour at 16 bits per channel.
struct HostRGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

struct HostAIAnnotatorSuite {
    // A new annotator, active, owned by the plug-in. Annotators are never removed.
    HostErr (*addAnnotator)(HostPluginRef plugin, const char* name, HostAnnotatorHandle* annotator);
    HostErr (*getAnnotatorName)(HostAnnotatorHandle annotator, const char** name);
    HostErr (*isAnnotatorActive)(HostAnnotatorHandle annotator, HostBool* active);
    HostErr (*setAnnotatorActive)(HostAnnotatorHandle annotator, HostBool active);
    HostErr (*getAnnotatorOptions)(HostAnnotatorHandle annotator, int32_t* options);
    HostErr (*setAnnotatorOptions)(HostAnnotatorHandle annotator, int32_t options);
    HOST_UNUSED_ENTRIES(unused6, 1);
    // Marks the rectangle (view pixels) of the view for redrawing.
    HostErr (*invalAnnotationRect)(HostDocumentViewHandle view, const HostIntRect* rect);
};
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, addAnnotator, 0);
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, getAnnotatorName, 1);
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, isAnnotatorActive, 2);
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, setAnnotatorActive, 3);
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, getAnnotatorOptions, 4);
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, setAnnotatorOptions, 5);
HOST_SUITE_ENTRY(HostAIAnnotatorSuite, invalAnnotationRect, 7);

// Every entry answers kHostDeadHandleErr for a drawer outside its draw. Shapes are in view pixels (y down), drawn
// with the drawer's colour, opacity and line width as they stand; text with its font and size too.
struct HostAIAnnotatorDrawerSuite {
    HostErr (*setColor)(HostAnnotatorDrawerHandle drawer, const HostRGBColor* color);
    HOST_UNUSED_ENTRIES(unused1, 1);
    HostErr (*setLineWidth)(HostAnnotatorDrawerHandle drawer, float width);
    HostErr (*drawLine)(HostAnnotatorDrawerHandle drawer, const HostIntPoint* start, const HostIntPoint* end);
    // The outline, or the whole area when `fill` is set.
    HostErr (*drawRect)(HostAnnotatorDrawerHandle drawer, const HostIntRect* rect, HostBool fill);
    // The ellipse inscribed in the rectangle.
    HostErr (*drawEllipse)(HostAnnotatorDrawerHandle drawer, const HostIntRect* rect, HostBool fill);
    // A closed polygon of at least three corners.
    HostErr (*drawPolygon)(HostAnnotatorDrawerHandle drawer, const HostIntPoint* points, int32_t count, HostBool fill);
    // Text in the platform encoding, its baseline starting at `at`.
    HostErr (*drawText)(HostAnnotatorDrawerHandle drawer, const char* text, const HostIntPoint* at);
    HOST_UNUSED_ENTRIES(unused8, 8);
    HostErr (*setFontSize)(HostAnnotatorDrawerHandle drawer, float size);
    HOST_UNUSED_ENTRIES(unused17, 2);
    HostErr (*setFont)(HostAnnotatorDrawerHandle drawer, HostFontKey font);
    HOST_UNUSED_ENTRIES(unused20, 14);
    // 0 transparent to 1 opaque.
    HostErr (*setOpacity)(HostAnnotatorDrawerHandle drawer, float opacity);
};
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, setColor, 0);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, setLineWidth, 2);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, drawLine, 3);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, drawRect, 4);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, drawEllipse, 5);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, drawPolygon, 6);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, drawText, 7);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, setFontSize, 16);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, setFont, 19);
HOST_SUITE_ENTRY(HostAIAnnotatorDrawerSuite, setOpacity, 34);
}

static_assert(sizeof(HostRGBColor) == 6);
