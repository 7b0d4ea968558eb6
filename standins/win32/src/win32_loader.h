// What the dynamic loader has done so far, for the answers about modules that are kept instead of asked again.
#pragma once

#include <utility>

namespace win32impl {

// The loader's counts of objects mapped and unmapped so far. What was found about an address stays true while
// neither changes; after any change the module at an address may be another one, or none.
std::pair<unsigned long long, unsigned long long> loaderChanges();

} // namespace win32impl
