// What the art model forgets when a document has closed.
#pragma once

namespace vkc::core {

// Art, layer, art style, artboard, pattern, symbol and gradient records whose host objects went with a closed
// document leave their registries; their handles answer as after a dispose. Called once the host has closed the
// document, before it can give the dead objects' values to new ones.
void __forgetObjectsOfClosedDocuments();

} // namespace vkc::core
