// Orthix's resource list: the property list the host finds the plug-in by, read through the plug-in object.
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"

#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" const HostResourceTable* VkcResourceTable();

namespace {

// The property list as the host reads it: little-endian words, codes stored reversed, texts zero-padded to four.
std::vector<uint8_t> expectedPropertyList() {
    std::vector<uint8_t> out = {0x01, 0x00};
    auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto code = [&](const char* c) { word(hostFourCC(*reinterpret_cast<const char(*)[5]>(c))); };
    auto property = [&](const char* key, const std::vector<uint8_t>& data) {
        code("ADBE");
        code(key);
        word(0);
        word(uint32_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    };
    auto text = [](const std::string& s) {
        std::vector<uint8_t> t(s.begin(), s.end());
        t.push_back(0);
        while (t.size() % 4)
            t.push_back(0);
        return t;
    };
    word(0); // version
    word(4); // properties
    property("kind", {'A', 'E', 'P', 'S'});
    property("ivrs", {2, 0, 0, 0});
    property("wx86", text("PluginMain"));
    property("pinm", text("Orthix"));
    return out;
}

class OrthixResources : public vkctest::PluginFixture {
protected:
    OrthixResources() { resources = VkcResourceTable(); }
};

TEST_F(OrthixResources, ThePropertyListNamesTheEntryPointAndThePlugin) {
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(plugin->loadResourceData(0x5049504C, 16000, "", buffer, size));
    std::unique_ptr<uint8_t[]> owned(buffer);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    EXPECT_EQ(size, 102u);
    EXPECT_EQ(bytes, expectedPropertyList());

    hostsim::PluginProperties properties;
    std::string error;
    ASSERT_TRUE(hostsim::parsePropertyList(buffer, size, &properties, &error)) << error;
    EXPECT_EQ(properties.entryPoint, "PluginMain");
    EXPECT_EQ(properties.name, "Orthix");
    EXPECT_EQ(properties.interfaceVersion, 2);
}

// Every dialog window is made from template 20 (RT_DIALOG); its fields are checked where the template is parsed.
TEST_F(OrthixResources, TheDialogTemplateIsListedUnderItsNumericType) {
    const HostResourceEntry* e = hostFindResource(resources, 5, 20);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->size, 52u);
    EXPECT_EQ(e->language, kHostLanguageEnglishUS);
}

// The pictures the About box and the panel's tab show: each must be a PNG that decodes, at the size its place
// assumes; the 200 % icons are the same drawing, not a copy of the 100 % file.
TEST_F(OrthixResources, TheTitleImageAndPanelIconsArePngsOfTheirSizes) {
    struct Case {
        int32_t id;
        int width, height;
    };
    const Case cases[] = {
        {16500, 300, 104}, // the About box's title band
        {16700, 20, 20},   // panel icon, light
        {16701, 40, 40},   // light, 200 %
        {16704, 20, 20},   // dark
        {16705, 40, 40},   // dark, 200 %
    };
    constexpr uint32_t kPng = 0x504E4749; // "PNGI"
    std::vector<std::vector<uint8_t>> bytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HostResourceEntry* e = hostFindResource(resources, kPng, c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->language, kHostLanguageEnglishUS);
        ASSERT_GT(e->size, 8u);
        ASSERT_EQ(std::memcmp(e->data, "\x89PNG\r\n\x1a\n", 8), 0);

        struct Reader {
            const uint8_t* at;
            const uint8_t* end;
        } reader{e->data, e->data + e->size};
        auto read = [](void* closure, unsigned char* out, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (length > size_t(r->end - r->at))
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        };
        cairo_surface_t* image = cairo_image_surface_create_from_png_stream(read, &reader);
        EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(image), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(image), c.height);
        cairo_surface_destroy(image);
        bytes.emplace_back(e->data, e->data + e->size);
    }
    // Light and dark are drawn in their own colours.
    EXPECT_NE(bytes[1], bytes[3]);
    EXPECT_NE(bytes[2], bytes[4]);
}

} // namespace
