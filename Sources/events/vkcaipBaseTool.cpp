/*
 * Adds a tool to the host's toolbox and mirrors its title, tip and icons there. Each setter stores
 * its value first and then forwards it if the suite, its function and the host handle exist, so
 * the getters answer from the members without asking the host. showAtHost sends the whole stored
 * state in one go. Destruction releases what the tool owns and withdraws it from the plug-in's own
 * records, but makes no call to the tool suite.
 */
#include "vkcaipBaseTool.h"

#include "vkcaipSuites.h"
#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreCallback.h"
#include "vkccore__DialogSlots.h"

namespace vkc::aip {

const HostAIToolSuite* sAITool = nullptr;

BaseTool::BaseTool(const std::string& name, int32_t options) {
    acquireSuite(suiteSlot(sAITool), kHostToolSuiteName, kHostToolSuiteVersion);
    __PluginAccess* plugin = __PluginAccess::instance();
    HostToolHandle handle = nullptr;
    if (sAITool && plugin && sAITool->addTool(plugin->pluginRef(), name.c_str(), options, &handle) == kHostNoErr)
        hostTool = handle;
}

BaseTool::~BaseTool() {
    // Taken by reference so that the array slot itself becomes null after the delete, not a local
    // copy of the pointer.
    for (core::Callback*& callback : callbacks) {
        delete callback;
        callback = nullptr;
    }
    core::__deleteDialogCopy(dialog1);
    core::__deleteDialogCopy(dialog2);
    __PluginAccess* plugin = __PluginAccess::instance();
    if (!plugin)
        return;
    if (__PluginGlobals* globals = plugin->hostGlobals()) {
        BaseTool* listed = nullptr;
        // The entry goes only if it still names this object; another tool listed under the same
        // handle keeps its place.
        if (hostTool && globals->toolTable.get(hostTool, listed) && listed == this)
            globals->toolTable.remove(hostTool);
    }
    // Otherwise the plug-in would keep a pointer to a destroyed tool.
    if (plugin->currentTool() == this)
        plugin->setCurrentTool(nullptr);
}

HostToolHandle BaseTool::hostHandle() const {
    return hostTool;
}

void BaseTool::showAtHost() const {
    if (!sAITool || !hostTool)
        return;
    // Each suite function is tested separately, so one that is absent skips its own value and the
    // others are still sent.
    if (sAITool->setToolKind)
        sAITool->setToolKind(hostTool, kind);
    if (sAITool->setToolTitle)
        sAITool->setToolTitle(hostTool, text1_.c_str());
    if (sAITool->setToolTip)
        sAITool->setToolTip(hostTool, text2_.c_str());
    // Kind 20 picks the SVG pair; a kind of 0, the default, picks the ordinary one.
    const ToolIconIDs& shown = kind == kSVGIconKind ? svgIcons_ : icons_;
    if (sAITool->setToolIcons)
        sAITool->setToolIcons(hostTool, shown.first, shown.second);
}

std::string BaseTool::textValue1() const {
    return text1_;
}

void BaseTool::setTextValue1(const std::string& text) {
    text1_ = text;
    if (sAITool && sAITool->setToolTitle && hostTool)
        sAITool->setToolTitle(hostTool, text1_.c_str());
}

std::string BaseTool::textValue2() const {
    return text2_;
}

void BaseTool::setTextValue2(const std::string& text) {
    text2_ = text;
    if (sAITool && sAITool->setToolTip && hostTool)
        sAITool->setToolTip(hostTool, text2_.c_str());
}

void BaseTool::iconIDs(ToolIconIDs& out) const {
    out = icons_;
}

void BaseTool::setIconIDs(const ToolIconIDs& ids) {
    icons_ = ids;
    // For a tool of kind 20 the pair is only stored, since sending it would replace the SVG icons
    // on show. Assigning `kind` sends nothing by itself; showAtHost brings the host in line.
    if (kind != kSVGIconKind && sAITool && sAITool->setToolIcons && hostTool)
        sAITool->setToolIcons(hostTool, ids.first, ids.second);
}

void BaseTool::svgIconIDs(ToolIconIDs& out) const {
    out = svgIcons_;
}

void BaseTool::setSVGIconIDs(const ToolIconIDs& ids) {
    svgIcons_ = ids;
    if (kind == kSVGIconKind && sAITool && sAITool->setToolIcons && hostTool)
        sAITool->setToolIcons(hostTool, ids.first, ids.second);
}

// Points at a member, so it is never null here, must not be deleted by the caller and is valid
// only while the tool lives.
utils::Vector<ArtboardPoint>* BaseTool::points1() {
    return &points1_;
}

utils::Vector<ArtboardPoint>* BaseTool::points2() {
    return &points2_;
}

ArtboardPoint BaseTool::point() const {
    return point_;
}

void BaseTool::setPoint(const ArtboardPoint& point) {
    point_ = point;
}

} // namespace vkc::aip
