// The public list of text frames: turns companions over enumerated frames into public text-frame records.
#pragma once

#include "vkcutilsVector.h"

#include <vector>

namespace vkc::aip {
class TextArt;
}

namespace vkc::core {

class TextArt;

// One new owning record per frame whose art the host names, in order; frames it cannot map are skipped. Deletes
// every companion of the list (with the art each owns) and the list itself. Null gives an empty list.
std::vector<TextArt*> newTextFrameList(utils::Vector<vkc::aip::TextArt*>* frames);

} // namespace vkc::core
