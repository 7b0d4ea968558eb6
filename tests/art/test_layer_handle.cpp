// Layers of the simulated host's documents through the host-side layer object and the public layer handle: the
// current layer, validity, the walk over siblings, and handles of one host layer sharing one record.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "PluginFixture.h"
#include "vkcaipArt.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipLayer.h"
#include "vkccoreArt.h"
#include "vkccoreCurrentDocument.h"
#include "vkccoreLayer.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using hostsim::HostArg;
using hostsim::HostCall;

constexpr HostErr kRefused = hostErrCode("NOPE");

// Top-level L0, L1 (current), L2; L1 holds S1 (holding S1a) and S2.
class LayerTest : public vkctest::PluginFixture {
protected:
    LayerTest() { withFacade = true; }
    void SetUp() override {
        PluginFixture::SetUp();
        document = host.openDocument();
        ASSERT_NE(document, nullptr);
        l0 = hostsim::layers(host, document).front();
        l1 = hostsim::addLayer(host, document);
        l2 = hostsim::addLayer(host, document);
        s1 = hostsim::addSublayer(host, l1);
        s1a = hostsim::addSublayer(host, s1);
        s2 = hostsim::addSublayer(host, l1);
        ASSERT_TRUE(hostsim::setCurrentLayer(host, document, l1));
    }
    void TearDown() override {
        EXPECT_TRUE(coreGlobals()->layerRegistry.isEmpty()) << "layer records left registered";
        EXPECT_TRUE(coreGlobals()->artRegistry.isEmpty()) << "art records left registered";
        for (const HostCall& call : host.deadHandleCalls())
            ADD_FAILURE() << "given a dead handle: " << hostsim::describe(call);
        PluginFixture::TearDown();
    }
    vkc::aip::CurrentDocument* record() { return vkc::aip::Illustrator::instance()->currentDocument(); }

    HostDocumentRef document = nullptr;
    HostLayerHandle l0 = nullptr, l1 = nullptr, l2 = nullptr, s1 = nullptr, s1a = nullptr, s2 = nullptr;
};

TEST_F(LayerTest, TheCurrentLayerKnowsItIsCurrentWithoutReplacingTheDocumentsCache) {
    vkc::aip::Layer* current = record()->currentLayer();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isCurrent());
    EXPECT_EQ(current->handle(), l1) << "the cached layer is still the one asked";

    vkc::aip::Layer first(l0);
    EXPECT_FALSE(first.isCurrent());

    ASSERT_TRUE(hostsim::setCurrentLayer(host, document, l0));
    EXPECT_TRUE(first.isCurrent());
    host.closeDocument(document);
    EXPECT_FALSE(first.isCurrent()) << "no document, no current layer";
}

TEST_F(LayerTest, ALayerWhoseGroupArtWentIsInvalidForGood) {
    vkc::aip::Layer layer(l2);
    EXPECT_TRUE(layer.isValid());
    ASSERT_TRUE(host.closeDocument(document));
    EXPECT_FALSE(layer.isValid());
    document = host.openDocument();
    EXPECT_FALSE(layer.isValid());
    EXPECT_EQ(layer.groupArt(), nullptr);
}

TEST_F(LayerTest, HandlesOfOneHostLayerShareOneRecord) {
    vkc::core::CurrentDocument facade;
    std::unique_ptr<vkc::core::Layer> a = facade.layerAt(1), b = facade.layerAt(1);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(*a == *b);
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 1u);

    const HostArtHandle inS1a = hostsim::addPathData(host, hostsim::layerGroupArt(host, s1a), "M0 0 L1 0 L1 1 Z");
    std::unique_ptr<vkc::core::Art> art = vkc::core::wrapArt(new vkc::aip::Art(inS1a));
    std::unique_ptr<vkc::core::Layer> ofArt = art->layer();
    std::unique_ptr<vkc::core::Layer> sub = vkc::core::wrapLayer(new vkc::aip::Layer(s1a));
    ASSERT_TRUE(ofArt && sub);
    EXPECT_TRUE(*ofArt == *sub);
    EXPECT_FALSE(*ofArt == *a);
    EXPECT_TRUE(*ofArt != *a);
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 2u);
}

TEST_F(LayerTest, ALayerWhoseGroupArtCannotBeFoundGivesAnEmptyHandle) {
    host.failEntry("AI Art Suite", 16, 4, kRefused);
    std::unique_ptr<vkc::core::Layer> layer = vkc::core::wrapLayer(new vkc::aip::Layer(l0));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isEmpty());
    EXPECT_EQ(layer->handle(), nullptr);
    EXPECT_EQ(layer->groupArt(), nullptr);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(coreGlobals()->layerRegistry.size(), 0u);
}

TEST_F(LayerTest, AnEmptyHandleAnswersNeutrally) {
    std::unique_ptr<vkc::core::Layer> layer = vkc::core::wrapLayer(nullptr);
    EXPECT_EQ(layer, nullptr);
    detachCoreGlobals();
    auto* impl = new vkc::aip::Layer(l0);
    vkc::aip::Layer* given = impl;
    auto handle = std::make_unique<vkc::core::Layer>(&given);
    EXPECT_EQ(given, impl) << "left with the caller without a registry";
    EXPECT_TRUE(handle->isEmpty());
    EXPECT_EQ(handle->title(), "");
    EXPECT_FALSE(handle->isCurrent());
    EXPECT_FALSE(handle->changeToGroup());
    EXPECT_EQ(handle->color().red, 0.0);
    delete impl;
    // A release without a registry keeps the record; with one back, the last handle frees it.
    reattachCoreGlobals();
    handle.reset();
}


} // namespace
