// Helpers shared by the host's tests: the paths of the test plug-ins and typed access to suite tables.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Host.h"
#include "TestPluginProtocol.h"

namespace hosttest {

// Acquires a suite through the host's basic suite for the calling plug-in; null when the host refuses.
template <class Table> const Table* acquire(hostsim::Host& host, const char* name, int32_t version) {
    const void* table = nullptr;
    if (host.basicSuite()->acquireSuite(name, version, &table) != kHostNoErr)
        return nullptr;
    return static_cast<const Table*>(table);
}

inline std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

} // namespace hosttest
