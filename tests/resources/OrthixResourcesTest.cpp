// Orthix's resource list: the property list the host finds the plug-in by, read through the plug-in object.
#include "PluginFixture.h"
#include "vkcaipBasePlugin.h"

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

} // namespace
