// Names and titles that hold a zero, through every kind of object that has one: what the host holds reads whole, and
// what the framework writes reaches the host whole, whichever suite carries it.
#include "Host.h"
#include "HostArtModel.h"
#include "HostArtStyles.h"
#include "HostDocumentModel.h"
#include "HostPatterns.h"
#include "PluginFixture.h"
#include "vkcaipArtStyle.h"
#include "vkcaipArtboard.h"
#include "vkcaipGradient.h"
#include "vkcaipLayer.h"
#include "vkcaipPattern.h"
#include "vkccoreArtStyle.h"
#include "vkccoreArtboard.h"
#include "vkccoreGradient.h"
#include "vkccoreLayer.h"
#include "vkccorePattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Opens one document on the simulated host before the test body runs. The base SetUp goes first
// because the document is opened on the host that the base fixture provides.
class HostNames : public vkctest::PluginFixture {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the flag
    // is already in place when the base SetUp runs.
    HostNames() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        // A fatal failure in SetUp makes gtest skip the test body, so the body can use the
        // document without checking it again.
        ASSERT_NE(document, nullptr);
    }
    HostDocumentRef document = nullptr;
};

// One kind's name: made at the host under a name, read and written through the framework, read back at the host.
struct Named {
    // The closures outlive the maker that builds them, so they hold what they need by value: read
    // and write share one framework handle, and atHost keeps the host's own handle or index.
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
    std::function<std::u16string()> atHost;
};

TEST_F(HostNames, ANameHoldingAZeroCrossesWholeBothWays) {
    // The explicit lengths matter: built from the bare pointer, the string would end at the zero
    // and hold only "x", and the test would prove nothing.
    const std::u16string hostName(u"x\0y", 3);
    const std::string utf8Name("x\0y", 3);
    // Four bytes here but three UTF-16 units below: the bytes C3 A9 are the single character
    // U+00E9. The counts therefore differ between the two forms of the same name.
    const std::string written("a\0\xC3\xA9", 4);
    const std::u16string writtenAtHost(u"a\0\u00E9", 3);
    using Make = std::function<Named(const std::u16string&)>;
    // A lambda cannot capture a class member by its own name, so the host gets a local reference
    // that the atHost closures can capture as &h.
    hostsim::Host& h = host;
    const HostDocumentRef d = document;
    struct Case {
        const char* kind;
        Make make;
    } const cases[] = {
        {"gradient",
         [&](const std::u16string& name) {
             const HostGradientHandle g = hostsim::addGradient(h, d, name, kHostLinearGradient, {});
             // Held in a shared_ptr because std::function needs copyable closures, which a
             // captured unique_ptr would rule out. The two closures together keep the handle
             // alive.
             auto handle = std::shared_ptr(vkc::core::wrapGradient(new vkc::aip::Gradient(&g)));
             return Named{[handle] { return handle->name(); }, [handle](const std::string& n) { handle->setName(n); },
                          [&h, g] { return hostsim::gradientInfo(h, g)->name; }};
         }},
        {"pattern",
         [&](const std::u16string& name) {
             const HostPatternHandle p = hostsim::addPattern(h, d, hostsim::PatternKind::fill, name, {0, 10, 10, 0});
             auto handle = std::shared_ptr(vkc::core::wrapPattern(new vkc::aip::Pattern(p)));
             return Named{[handle] { return handle->name(); }, [handle](const std::string& n) { handle->setName(n); },
                          [&h, p] { return hostsim::patternInfo(h, p)->name; }};
         }},
        {"art style",
         [&](const std::u16string& name) {
             // This kind is made without a name, so the name arrives in a second step, as part of
             // the look that is set on the new style.
             const HostArtStyleHandle s = hostsim::addArtStyle(h, d);
             hostsim::ArtStyleLook look;
             look.name = name;
             look.defaultName = false;
             hostsim::setArtStyleLook(h, s, look);
             auto handle = std::shared_ptr(vkc::core::wrapArtStyle(new vkc::aip::ArtStyle(s)));
             return Named{[handle] { return handle->name(); }, [handle](const std::string& n) { handle->setName(n); },
                          [&h, s] { return hostsim::artStyleLook(h, s)->name; }};
         }},
        {"layer",
         [&](const std::u16string& name) {
             const HostLayerHandle l = hostsim::addLayer(h, d);
             hostsim::setLayerTitle(h, l, name);
             auto handle = std::shared_ptr(vkc::core::wrapLayer(new vkc::aip::Layer(l)));
             return Named{[handle] { return handle->title(); }, [handle](const std::string& n) { handle->setTitle(n); },
                          [&h, l] { return hostsim::layerInfo(h, l).title; }};
         }},
        {"artboard",
         [&](const std::u16string& name) {
             // An artboard is known by its index and not by a handle. The atHost closure fetches
             // the list again at each call, so it sees the name as it is after the write.
             const int32_t index = hostsim::addArtboard(h, {0, 100, 100, 0}, name);
             auto handle = std::shared_ptr(vkc::core::wrapArtboard(new vkc::aip::Artboard(index)));
             return Named{[handle] { return handle->name(); }, [handle](const std::string& n) { handle->setName(n); },
                          [&h, index] { return hostsim::artboards(h).at(size_t(index)).name; }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Named named = c.make(hostName);
        // Checks the setup first: if the host did not hold the whole name, a short read below
        // would be blamed on the framework. Being fatal, it also ends the loop for the kinds that
        // follow.
        ASSERT_EQ(named.atHost(), hostName);
        EXPECT_EQ(named.read(), utf8Name) << "the host's name read up to its zero only";
        named.write(written);
        // Asked at the host before reading back through the handle, since a read through the
        // handle alone would not show what the host received.
        EXPECT_EQ(named.atHost(), writtenAtHost) << "the written name reached the host cut at its zero";
        EXPECT_EQ(named.read(), written);
    }
}

} // namespace
