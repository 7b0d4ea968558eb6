// The records of a closed document's objects, of every kind that has a registry: once the host has closed the
// document, a new object the host gives a dead object's handle value (or an artboard its index) gets a record of its
// own, whether or not a kept handle of the dead one was asked since; the kept handle answers as dead and equals no
// handle of the new object, either way round.
#include "LifecycleSupport.h"

#include "HostArtModel.h"
#include "HostArtStyles.h"
#include "HostDocumentModel.h"
#include "HostEvents.h"
#include "HostPatterns.h"
#include "vkcaipArt.h"
#include "vkcaipArtStyle.h"
#include "vkcaipArtboard.h"
#include "vkcaipGradient.h"
#include "vkcaipLayer.h"
#include "vkcaipPattern.h"
#include "vkccoreArt.h"
#include "vkccoreArtCodes.h"
#include "vkccoreArtStyle.h"
#include "vkccoreArtboard.h"
#include "vkccoreGradient.h"
#include "vkccoreLayer.h"
#include "vkccorePattern.h"
#include "vkccoreSymbol.h"
#include "vkccore__PluginGlobals.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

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

// A handle kept across the close, as a plug-in keeps one, seen through what every kind offers.
struct Kept {
    std::function<bool()> isValid;
    // Whether it equals a new handle for the value, either way round.
    std::function<bool(const void*)> equalsNew;
    // Disposes the object through the handle; empty for a kind that cannot, or whose index passes on.
    std::function<bool()> dispose;
    // Reads and writes what the kind offers, which a dead handle answers without the host.
    std::function<void()> use;
};

// Kind: how a value becomes a new public handle.
template <class Wrap> Kept keep(Wrap wrap, const void* value, bool disposable = true) {
    auto shared = std::shared_ptr(wrap(value));
    Kept kept{[shared] { return shared->isValid(); },
              [shared, wrap](const void* other) {
                  const auto fresh = wrap(other);
                  return *shared == *fresh || *fresh == *shared;
              },
              {},
              [shared] {
                  if constexpr (requires { shared->name(); }) {
                      const std::string name = shared->name();
                      shared->setName(name + "!");
                  } else if constexpr (requires { shared->title(); }) {
                      shared->setTitle(shared->title() + "!");
                  } else {
                      shared->artType();
                  }
                  if constexpr (requires { shared->styleFlags(); }) {
                      EXPECT_EQ(shared->styleFlags(), 0);
                      EXPECT_EQ(shared->styleKind(), 0);
                      EXPECT_EQ(shared->paintFieldCount(), -1) << "counted through the dead style's parser";
                  }
              }};
    if constexpr (requires { shared->dispose(); })
        if (disposable)
            kept.dispose = [shared] { return shared->dispose(); };
    return kept;
}

using Globals = vkc::core::__PluginGlobals;

// Whether a registry of the running life holds a record under the value (an artboard's: its index).
template <auto member> bool inRegistry(const void* value) {
    const auto* registry = vkc::core::__globalsRegistry<member>();
    if (!registry)
        return false;
    using Key = typename std::remove_cvref_t<decltype(*registry)>::value_type::first_type;
    using K = std::remove_const_t<Key>;
    if constexpr (std::is_pointer_v<K>)
        return registry->contains(K(value));
    else
        return registry->contains(K(reinterpret_cast<intptr_t>(value)));
}

// Artboards travel as their index.
const void* asValue(int32_t index) {
    return reinterpret_cast<const void*>(intptr_t(index));
}

TEST_F(ClosedDocumentRecords, ANewObjectAtADeadObjectsValueIsNotTheDeadOne) {
    using Make = std::function<const void*(hostsim::Host&, HostDocumentRef)>;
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
    auto layer = [](hostsim::Host& h, HostDocumentRef d) -> const void* { return hostsim::addLayer(h, d); };
    // The dead style has three paint fields, the new one a single fill: a shared record would count three.
    auto styleOf = [](std::vector<bool> fields) {
        return [fields](hostsim::Host& h, HostDocumentRef d) -> const void* {
            const HostArtStyleHandle style = hostsim::addArtStyle(h, d);
            hostsim::ArtStyleLook look;
            look.name = u"Kept";
            look.defaultName = false;
            look.paintFields = fields;
            return hostsim::setArtStyleLook(h, style, look) ? style : nullptr;
        };
    };
    // Artboards are made in the current document, which the closing one is while it is open.
    auto artboardNamed = [](std::u16string name) {
        return [name](hostsim::Host& h, HostDocumentRef) -> const void* {
            return asValue(hostsim::addArtboard(h, {0, 100, 100, 0}, name));
        };
    };
    auto asPattern = [](const void* v) { return vkc::core::wrapPattern(new vkc::aip::Pattern(HostPatternHandle(v))); };
    auto asSymbol = [](const void* v) { return vkc::core::wrapSymbol(new vkc::aip::Symbol(HostPatternHandle(v))); };
    auto asGradient = [](const void* v) {
        const auto gradient = HostGradientHandle(v);
        return vkc::core::wrapGradient(new vkc::aip::Gradient(&gradient));
    };
    auto asArt = [](const void* v) { return vkc::core::wrapArt(new vkc::aip::Art(HostArtHandle(v))); };
    auto asLayer = [](const void* v) { return vkc::core::wrapLayer(new vkc::aip::Layer(HostLayerHandle(v))); };
    auto asStyle = [](const void* v) { return vkc::core::wrapArtStyle(new vkc::aip::ArtStyle(HostArtStyleHandle(v))); };
    auto asArtboard = [](const void* v) {
        return vkc::core::wrapArtboard(new vkc::aip::Artboard(int32_t(reinterpret_cast<intptr_t>(v))));
    };
    struct Case {
        const char* name;
        Make makeDead;
        std::function<Kept(const void*)> keepDead;
        Make makeNew;
        std::function<bool(const void*)> newHandleAnswers;
        // Whether the registry of the kind holds a record under the value.
        std::function<bool(const void*)> registered;
        bool byIndex = false; // the new object takes the dead one's index, not its handle value
    } const cases[] = {
        {"pattern", pattern, [&](const void* v) { return keep(asPattern, v); }, pattern,
         [&](const void* v) { return asPattern(v)->isValid() && asPattern(v)->name() == "Dots"; },
         inRegistry<&Globals::patternRegistry>},
        {"symbol at a pattern's value", pattern, [&](const void* v) { return keep(asPattern, v); }, symbol,
         [&](const void* v) { return asSymbol(v)->isValid() && asSymbol(v)->art() != nullptr; },
         inRegistry<&Globals::patternRegistry>},
        {"gradient", gradient, [&](const void* v) { return keep(asGradient, v); }, gradient,
         [&](const void* v) { return asGradient(v)->isValid() && asGradient(v)->name() == "Dawn"; },
         inRegistry<&Globals::gradientRegistry>},
        {"path art", path, [&](const void* v) { return keep(asArt, v); }, path,
         [&](const void* v) { return asArt(v)->isValid() && asArt(v)->artType() == vkc::core::kArtTypePath; },
         inRegistry<&Globals::artRegistry>},
        {"layer", layer, [&](const void* v) { return keep(asLayer, v); }, layer,
         [&](const void* v) { return asLayer(v)->isValid() && asLayer(v)->groupArt() != nullptr; },
         inRegistry<&Globals::layerRegistry>},
        {"art style", styleOf({true, true, false}), [&](const void* v) { return keep(asStyle, v); }, styleOf({true}),
         [&](const void* v) { return asStyle(v)->isValid() && asStyle(v)->paintFieldCount() == 1; },
         inRegistry<&Globals::artStyleRegistry>},
        {"artboard", artboardNamed(u"Old"), [&](const void* v) { return keep(asArtboard, v, false); },
         artboardNamed(u"Board"),
         [&](const void* v) { return asArtboard(v)->isValid() && asArtboard(v)->name() == "Board"; },
         inRegistry<&Globals::artboardRegistry>, true},
    };
    // How the object dies: with its closed document, its kept handle asked after the close or not, or disposed
    // through the kept handle in the document that stays open.
    enum class Death { closedNeverAsked, closedAsked, disposed };
    const std::pair<Death, const char*> deaths[] = {{Death::closedNeverAsked, ", closed, never asked"},
                                                    {Death::closedAsked, ", closed, kept handle asked after"},
                                                    {Death::disposed, ", disposed"}};
    for (const Case& c : cases) {
        for (const auto& [death, how] : deaths) {
            SCOPED_TRACE(std::string(c.name) + how);
            const bool closing = death != Death::disposed;
            const HostDocumentRef home = closing ? hostsim::openDocumentNotified(host) : stayingOpen;
            ASSERT_NE(home, nullptr);
            const void* dead = c.makeDead(host, home);
            ASSERT_TRUE(dead || c.byIndex);
            const Kept kept = c.keepDead(dead);
            if (!closing && !kept.dispose)
                continue; // a kind the framework cannot dispose; an artboard's index passes to the next one
            ASSERT_TRUE(kept.isValid()) << "alive before it dies";
            ASSERT_TRUE(c.registered(dead));
            if (closing)
                ASSERT_TRUE(hostsim::closeDocumentNotified(host, home));
            else
                ASSERT_TRUE(kept.dispose());
            EXPECT_FALSE(c.registered(dead)) << "the dead object's record stayed in its registry";
            if (death == Death::closedAsked) {
                EXPECT_FALSE(kept.isValid());
            }
            host.clearDeadHandleCalls();
            kept.use();
            for (const hostsim::HostCall& call : host.deadHandleCalls())
                ADD_FAILURE() << "a dead handle asked the host: " << hostsim::describe(call);
            if (!c.byIndex)
                host.reuseHandleValue(dead);
            ASSERT_TRUE(host.setCurrentDocument(stayingOpen));
            const void* reused = c.makeNew(host, stayingOpen);
            ASSERT_EQ(reused, dead);
            EXPECT_TRUE(c.newHandleAnswers(reused)) << "the new object's handle found the dead object's record";
            EXPECT_FALSE(kept.isValid()) << "the kept handle stands for the dead object, not the new one";
            EXPECT_FALSE(kept.equalsNew(reused)) << "a dead handle equals a live object of another record";
            if (c.byIndex) {
                ASSERT_TRUE(hostsim::deleteArtboard(host, int32_t(reinterpret_cast<intptr_t>(reused))));
            }
        }
    }
}

} // namespace
