// Inside the stand-in: the count of live data objects, shared by the MFC data source and the foreign objects.
#pragma once

namespace win32impl {
void dataObjectMade();
void dataObjectGone();
} // namespace win32impl
