// Named styles and style lists of the host's text engine as tests reach them (the engine's suites hand out lists of
// styles but never a style itself). Free functions over a Host, like HostText.h.
#pragma once

#include <string>
#include <vector>

#include "Host.h"
#include "HostTextRefs.h"

namespace hostsim {

// A document's named style of that name, uncounted (named styles belong to their document); null for none.
ATE::_CharStyle* namedCharStyle(const Host& host, HostDocumentRef document, const std::u16string& name);
ATE::_ParaStyle* namedParaStyle(const Host& host, HostDocumentRef document, const std::u16string& name);
// The names of the styles a live style list ("ATE CharStyles Suite" or "ATE ParaStyles Suite") holds, in order;
// empty for anything else.
std::vector<std::u16string> styleListNames(const Host& host, const void* list);

} // namespace hostsim
