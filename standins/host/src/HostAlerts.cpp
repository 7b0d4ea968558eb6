// The host's view of the alerts plug-ins show: the Windows stand-in's responder, which both share.
#include "Host.h"
#include "win32sim.h"

namespace hostsim {

void Host::scriptAlertAnswers(const std::vector<std::string>& labels) {
    win32sim::scriptAlertAnswers(labels);
}

std::vector<HostAlert> Host::alerts() const {
    std::vector<HostAlert> out;
    for (win32sim::AlertRecord& r : win32sim::alerts())
        out.push_back(HostAlert{std::move(r.title), std::move(r.message), std::move(r.labels), std::move(r.answer)});
    return out;
}

void Host::clearAlerts() {
    win32sim::clearAlerts();
}

} // namespace hostsim
