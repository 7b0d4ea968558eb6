// The records of a closed document's objects: once the host has closed the document, a new object the host gives a
// dead object's handle value gets a record of its own, whether or not a kept handle of the dead one was asked since.
#include "LifecycleSupport.h"

#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostPatterns.h"
#include "vkcaipArt.h"
#include "vkcaipGradient.h"
#include "vkcaipPattern.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreGradient.h"
#include "vkccorePattern.h"
#include "vkccoreSymbol.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using lifecycletest::Lifecycle;

class ClosedDocumentRecords : public Lifecycle {
protected:
    void SetUp() override {
        Lifecycle::SetUp();
        stayingOpen = host.openDocument();
        ASSERT_NE(stayingOpen, nullptr);
        host.send(plugin, "SP Interface", "Startup");
        ASSERT_NE(vkc::core::Plugin::instance(), nullptr);
    }
    HostDocumentRef stayingOpen = nullptr;
};

HostArtHandle firstLayerArtOf(hostsim::Host& host, HostDocumentRef document) {
    return hostsim::layerGroupArt(host, hostsim::layers(host, document).front());
}

TEST_F(ClosedDocumentRecords, ANewObjectAtADeadObjectsValueIsNotTheDeadOne) {
    using vkc::core::wrapArt;
    using vkc::core::wrapGradient;
    using vkc::core::wrapPattern;
    using vkc::core::wrapSymbol;
    auto pattern = [](hostsim::Host& h, HostDocumentRef d) -> const void* {
        return hostsim::addPattern(h, d, hostsim::PatternKind::fill, u"Dots", {0, 10, 10, 0});
    };
    auto symbol = [](hostsim::Host& h, HostDocumentRef d) -> const void* { return hostsim::addSymbol(h, d); };
    auto gradient = [](hostsim::Host& h, HostDocumentRef d) -> const void* {
        return hostsim::addGradient(h, d, u"Dawn", kHostRadialGradient, {});
    };
    auto path = [](hostsim::Host& h, HostDocumentRef d) -> const void* {
        return hostsim::addPathData(h, firstLayerArtOf(h, d), "M0 0 L20 0 L20 20 Z");
    };
    auto asPattern = [](const void* v) { return wrapPattern(new vkc::aip::Pattern(HostPatternHandle(v))); };
    auto asSymbol = [](const void* v) { return wrapSymbol(new vkc::aip::Symbol(HostPatternHandle(v))); };
    auto asGradient = [](const void* v) {
        const auto gradient = HostGradientHandle(v);
        return wrapGradient(new vkc::aip::Gradient(&gradient));
    };
    auto asArt = [](const void* v) { return wrapArt(new vkc::aip::Art(HostArtHandle(v))); };
    // A handle kept across the close, as a plug-in keeps one; the function asks it whether it is valid.
    using Kept = std::function<bool()>;
    auto keep = [](auto handle) -> Kept {
        return [shared = std::shared_ptr(std::move(handle))] { return shared->isValid(); };
    };
    using Make = std::function<const void*(hostsim::Host&, HostDocumentRef)>;
    struct Case {
        const char* name;
        Make makeDead;
        std::function<Kept(const void*)> keepDead;
        Make makeNew;
        std::function<bool(const void*)> newHandleAnswers;
    } const cases[] = {
        {"pattern", pattern, [&](const void* v) { return keep(asPattern(v)); }, pattern,
         [&](const void* v) { return asPattern(v)->isValid() && asPattern(v)->name() == "Dots"; }},
        {"symbol at a pattern's value", pattern, [&](const void* v) { return keep(asPattern(v)); }, symbol,
         [&](const void* v) { return asSymbol(v)->isValid() && asSymbol(v)->art() != nullptr; }},
        {"gradient", gradient, [&](const void* v) { return keep(asGradient(v)); }, gradient,
         [&](const void* v) { return asGradient(v)->isValid() && asGradient(v)->name() == "Dawn"; }},
        {"path art", path, [&](const void* v) { return keep(asArt(v)); }, path,
         [&](const void* v) { return asArt(v)->isValid() && asArt(v)->artType() == vkc::core::kArtTypePath; }},
    };
    for (const Case& c : cases) {
        for (const bool asked : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asked ? ", kept handle asked after the close" : ", never asked"));
            const HostDocumentRef closing = hostsim::openDocumentNotified(host);
            ASSERT_NE(closing, nullptr);
            const void* dead = c.makeDead(host, closing);
            ASSERT_NE(dead, nullptr);
            const Kept kept = c.keepDead(dead);
            ASSERT_TRUE(kept()) << "alive before the close";
            ASSERT_TRUE(hostsim::closeDocumentNotified(host, closing));
            if (asked) {
                EXPECT_FALSE(kept());
            }
            host.reuseHandleValue(dead);
            const void* reused = c.makeNew(host, stayingOpen);
            ASSERT_EQ(reused, dead);
            EXPECT_TRUE(c.newHandleAnswers(reused)) << "the new object's handle found the dead object's record";
            EXPECT_FALSE(kept()) << "the kept handle stands for the dead object, not the new one";
        }
    }
}

} // namespace
