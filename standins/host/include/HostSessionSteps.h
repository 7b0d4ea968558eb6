// The document steps of a hostsim session that read or change the current document without a plug-in: selecting
// art as a user does and listing what a plug-in recorded on each path. Free functions over a Host; they send nothing.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Host.h"

namespace hostsim {

// Clears the selection bits (selected, fully selected) on all art of the current document, then sets both on the art
// the selection names and everything inside it: "all" every layer's contents, "none" nothing, else ids separated by
// commas, each the art of any kind whose kept id it is. Locked or hidden art and the contents of locked or hidden
// layers stay unselected. Answers the number of paths selected, and in *elements (when given) how many elements of the
// file they came from (the paths of one compound path came from one); or -1 with *error (when given) set: no current
// document, an empty id, or an id no art has ("--select: no art with id \"ID\""); the selection is then left as it was.
// *others (when given) gets how many of the other art selected are text frames and kept elements (art the host keeps
// as it came).
struct SelectedOthers {
    int textFrames = 0;
    int kept = 0;
};
int selectArt(Host& host, const std::string& selection, std::string* error, int* elements = nullptr,
              SelectedOthers* others = nullptr);

// The selected art of the current document in file order; empty without one. Handles are never reused, so two of
// these differ exactly when the selection changed in between.
std::vector<HostArtHandle> selectedArt(const Host& host);

// The selected paths and text frames of the current document in file order, each by its name as artRecords gives it;
// empty without a current document.
std::vector<std::string> selectedArtNames(const Host& host);

// One line per path and text frame of the current document in file order: "ID: dictionary D, tag T", for a text frame
// "ID: text "TEXT", dictionary D, tag T" (TEXT the frame's story as UTF-8, a line end as \n, a CR as \r, a quote or
// backslash after a backslash). ID is the art's kept id; a path of a compound path is named by the compound path's id
// and its place in it, "ID subpath N" (N from 1); else "#k" (k counting the listed art from 1); D what its
// dictionary holds under `key` (a string quoted, "integer 3", "boolean true", "real 0.5", "a dictionary" ...), else
// none; T the type and quoted value of its tag named `key`, else none. A layer whose group art holds an entry or a tag
// under `key` (where a plug-in keeps document-wide data) has its line before its art: "layer "TITLE": dictionary D,
// tag T", TITLE its name quoted as a text's story. Empty without a current document.
std::vector<std::string> artRecords(Host& host, const std::string& key);

// The text engine's audit as a run ends: one line to `out` per outstanding reference ("hostsim: fault: text engine:
// 1 reference left on text range @0x..."), over-release and dead call. 1 when it wrote any, else 0.
int reportTextEngineAudit(const Host& host, std::FILE* out);
// The same lines without "hostsim: " before them.
std::vector<std::string> textEngineAuditLines(const Host& host);

// The host containers' ledger as a run ends: one line to `out` per dictionary, array, entry, iterator, UID or UID
// reference on which a reference is still held ("hostsim: fault: containers: 1 reference left on dictionary @0x..."),
// and per release that found none to take. 1 when it wrote any, else 0.
int reportContainerLedger(const Host& host, std::FILE* out);
// The same lines without "hostsim: " before them.
std::vector<std::string> containerLedgerLines(const Host& host);

} // namespace hostsim
