// A simulated host in the test's process with no plug-in object: what code does before start-up and after
// shutdown, when no globals record or registry can be reached. The host must see no suite call from it.
#pragma once

#include "Host.h"
#include "vkcaipBasePlugin.h"

#include <gtest/gtest.h>

namespace vkctest {

class NoPluginFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
        host.setCallLogEnabled(true);
    }
    void TearDown() override {
        EXPECT_EQ(vkc::aip::BasePlugin::instance(), nullptr);
        EXPECT_TRUE(host.callLog().empty()) << "a suite was called without a plug-in object";
        for (const std::string& fault : host.faults())
            ADD_FAILURE() << "host fault: " << fault;
    }

    hostsim::Host host;
};

} // namespace vkctest
