#include "vkccore__IntToolSubclass.h"

#include "vkccoreTool.h"

namespace vkc::core {

__IntToolSubclass::__IntToolSubclass(const std::string& name, const ToolSettings& settings)
    : BaseTool(name, settings.options) {
    kind = settings.kind;
    text1_ = settings.title;
    text2_ = settings.tip;
    // The kind decides which pair the identifiers are; the other pair stays empty.
    aip::ToolIconIDs& pair = kind == kSVGIconKind ? svgIcons_ : icons_;
    pair = aip::ToolIconIDs{settings.iconID1, settings.iconID2};
    showAtHost();
}

} // namespace vkc::core
