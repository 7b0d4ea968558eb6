#include "vkccoreAnnotations.h"

#include "vkcaip__PluginAccess.h"
#include "vkcaipColor.h"
#include "vkcaipDocumentView.h"
#include "vkcaipFont.h"
#include "vkcaipIllustrator.h"
#include "vkcaipRect.h"
#include "vkcaipSuites.h"
#include "vkcaip__EventDispatcher.h"

namespace vkc::core {

namespace {

struct TextStyle {
    const char* font;
    float size;
};

TextStyle textStyle(int32_t style) {
    switch (style) {
    case 2:
        return {"Tahoma Bold", 12.0f};
    case 3:
        return {"Verdana Italic", 11.5f};
    case 4:
        return {"Verdana Bold Italic", 11.5f};
    case 5:
        return {"Tahoma", 10.5f};
    case 6:
        return {"Tahoma Bold", 10.5f};
    case 7:
        return {"Verdana Italic", 9.5f};
    case 8:
        return {"Verdana Bold Italic", 9.5f};
    default:
        return {"Tahoma", 12.0f};
    }
}

// The drawer of the "AI Draw" being handled; null outside one. The dispatcher has acquired the drawer suite then.
HostAnnotatorDrawerHandle currentDrawer() {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    aip::__EventDispatcher* events = plugin ? plugin->existingEventDispatcher() : nullptr;
    return events && aip::sAIAnnotatorDrawer ? events->currentDrawer() : nullptr;
}

} // namespace

void invalidateAnnotations() {
    aip::acquireSuite(aip::sAIDocumentView, "AI Document View Suite", 11);
    aip::acquireSuite(aip::sAIAnnotator, "AI Annotator Suite", 5);
    if (!aip::sAIDocumentView || !aip::sAIAnnotator)
        return;
    int32_t count = 0;
    if (aip::sAIDocumentView->countDocumentViews(&count) != kHostNoErr)
        return;
    for (int32_t index = 0; index < count; ++index) {
        HostDocumentViewHandle handle = nullptr;
        if (aip::sAIDocumentView->getNthDocumentView(index, &handle) != kHostNoErr)
            break;
        const aip::DocumentView view(handle);
        HostIntRect area{};
        view.artboardRectToViewRect(view.bounds()).toHostIntRect(area);
        aip::sAIAnnotator->invalAnnotationRect(handle, &area);
    }
}

void setAnnotationColor(const aip::Color& color) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return;
    const HostRGBColor rgb = color.toHostRGB(aip::Color::kDepth16);
    aip::sAIAnnotatorDrawer->setColor(drawer, &rgb);
    aip::sAIAnnotatorDrawer->setOpacity(drawer, float(color.a));
}

void setAnnotationFont(int32_t style) {
    HostAnnotatorDrawerHandle drawer = currentDrawer();
    if (!drawer)
        return;
    const TextStyle chosen = textStyle(style);
    aip::Illustrator* facade = aip::Illustrator::instance();
    aip::Font* font = facade ? facade->fontByName(chosen.font) : nullptr;
    if (!font && facade)
        font = facade->fontByName("Tahoma");
    if (font)
        aip::sAIAnnotatorDrawer->setFont(drawer, font->key());
    aip::sAIAnnotatorDrawer->setFontSize(drawer, chosen.size);
    // Only a font the lookup gave holds a reference of ours.
    if (font)
        font->release();
}

} // namespace vkc::core
