/*
 * Asks the host to open an address; with no host, or when it refuses, an alert shows the address
 * and the caller gets false.
 */
#include "qzBrowser.h"

#include "qzMaker.h"
#include "vkccoreAlert.h"
#include "vkccoreIllustrator.h"

namespace qz {

bool openInBrowser(const std::string& address) {
    vkc::core::Illustrator* host = vkc::core::Illustrator::instance();
    if (host && host->openURL(address))
        return true;
    vkc::core::alert(std::string(kProductName) + " could not open " + address +
                     " in your browser: the host did not open it. Please open it yourself.");
    return false;
}

} // namespace qz
