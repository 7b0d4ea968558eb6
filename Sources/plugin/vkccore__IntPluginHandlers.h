// The core layer's handlers of three host notifications: font list changed (rebuilds the platform font list),
// document opened (finds and records the new document's window) and document about to close (forgets it). The
// plug-in object's core layer runs them as the callbacks of its core notifiers and runs the font handler once at
// start-up. Each reports its progress, and every failure, only as lines on the "StartupLog" stream.
#pragma once

namespace vkc::aip {
class BasePlugin;
class Illustrator;
} // namespace vkc::aip

namespace vkc::core {

struct __PluginGlobals;

// `plugin` writes the log lines (none without it); `globals` is the core globals record, `facade` the host-layer
// facade that knows the current document. Any of them may be null; that is logged as the failure it is.
void __onFontListChanged(__PluginGlobals* globals, const aip::BasePlugin* plugin);
void __onDocumentOpened(__PluginGlobals* globals, const aip::BasePlugin* plugin, aip::Illustrator* facade);
void __onDocumentAboutToClose(__PluginGlobals* globals, const aip::BasePlugin* plugin, aip::Illustrator* facade);

} // namespace vkc::core
