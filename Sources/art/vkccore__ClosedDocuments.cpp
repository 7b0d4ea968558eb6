#include "vkccore__ClosedDocuments.h"

#include "vkcaipArt.h"
#include "vkcaipArtStyle.h"
#include "vkcaipArtboard.h"
#include "vkcaipGradient.h"
#include "vkcaipLayer.h"
#include "vkcaipPattern.h"
#include "vkccore__IntArtData.h"
#include "vkccore__IntArtStyleData.h"
#include "vkccore__IntArtboardData.h"
#include "vkccore__IntGradientData.h"
#include "vkccore__IntLayerData.h"
#include "vkccore__IntPatternData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

// Asking the host latches a dead object's implementation invalid, so its handles answer neutrally from now on.
constexpr auto askedDead = [](auto& impl) { return !impl.isValid(); };

template <class K, class R, class Gone = decltype(askedDead)>
void forgetGone(utils::Map<K, R*>* registry, Gone gone = askedDead) {
    __Registry<K, R>::unregisterGone(registry, gone);
}

} // namespace

void __forgetObjectsOfClosedDocuments() {
    forgetGone(__globalsRegistry<&__PluginGlobals::artRegistry>());
    forgetGone(__globalsRegistry<&__PluginGlobals::layerRegistry>());
    forgetGone(__globalsRegistry<&__PluginGlobals::artStyleRegistry>());
    forgetGone(__globalsRegistry<&__PluginGlobals::patternRegistry>());
    forgetGone(__globalsRegistry<&__PluginGlobals::gradientRegistry>());
    // An artboard is an index into one document's list, and the host cannot say whether a document that is not the
    // current one is still open: such records leave the map (their handles still answer once their document is
    // current again), so a later handle for the same index gets a record of the current document.
    forgetGone(__globalsRegistry<&__PluginGlobals::artboardRegistry>(),
               [](const aip::Artboard& impl) { return !impl.isLive(); });
}

} // namespace vkc::core
