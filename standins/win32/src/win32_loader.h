// What the dynamic loader has done so far, for the answers about modules that are kept instead of asked again.
#pragma once

#include <utility>

namespace win32impl {

// The loader's counts of objects mapped and unmapped so far. What was found about an address stays true while
// neither changes; after any change the module at an address may be another one, or none.
std::pair<unsigned long long, unsigned long long> loaderChanges();

// The load address of the module holding `address` (what the loader's dladdr calls the object's base), or null when
// no loaded module holds it. The modules' segments are read once after each change of the loader, and each module's
// base is asked of the loader once: a look-up is a search in a sorted table.
void* moduleBaseOf(const void* address);

} // namespace win32impl
