// Fixtures of the facade tests: the in-process plug-in with the host-application facade, and helpers over the
// host-layer globals record.
#pragma once

#include "PluginFixture.h"
#include "vkcaipSuite.h"
#include "vkcaip__PluginGlobals.h"

#include <string>
#include <utility>
#include <vector>

namespace facadetest {

using SuiteId = std::pair<std::string, int32_t>;

class FacadeFixture : public vkctest::PluginFixture {
protected:
    FacadeFixture() { withFacade = true; }

    // The suites the plug-in holds, in the order first acquired.
    std::vector<SuiteId> heldSuites() const {
        std::vector<SuiteId> out;
        for (vkc::aip::Suite* suite : hostGlobals()->suiteList)
            out.emplace_back(suite->name(), suite->version());
        return out;
    }

    // The calls of one suite in the call log, as entry numbers.
    std::vector<int32_t> entriesCalled(const std::string& suite) const {
        std::vector<int32_t> out;
        for (const hostsim::HostCall& call : host.callLog())
            if (call.suite == suite)
                out.push_back(call.entry);
        return out;
    }
};

// The same plug-in without the facade: nothing is held when a test begins.
class BareFixture : public FacadeFixture {
protected:
    BareFixture() { withFacade = false; }
};

} // namespace facadetest
