#include "vkccore__ClosedDocuments.h"

#include "vkcaipArt.h"
#include "vkcaipGradient.h"
#include "vkcaipPattern.h"
#include "vkccore__IntArtData.h"
#include "vkccore__IntGradientData.h"
#include "vkccore__IntPatternData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

template <class K, class R>
void forgetGone(utils::Map<K, R*>* registry) {
    // Asking the host latches a dead object's implementation invalid, so its handles answer neutrally from now on.
    __Registry<K, R>::unregisterGone(registry, [](auto& impl) { return !impl.isValid(); });
}

} // namespace

void __forgetObjectsOfClosedDocuments() {
    forgetGone(__globalsRegistry<&__PluginGlobals::artRegistry>());
    forgetGone(__globalsRegistry<&__PluginGlobals::patternRegistry>());
    forgetGone(__globalsRegistry<&__PluginGlobals::gradientRegistry>());
}

} // namespace vkc::core
