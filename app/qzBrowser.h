// Addresses opened in the user's browser through the host, for the About box's links and the update's download.
#pragma once

#include <string>

namespace qz {

// Opens `address` through the host. When the host cannot, the user is told so, with the address to open by hand;
// false then.
bool openInBrowser(const std::string& address);

} // namespace qz
