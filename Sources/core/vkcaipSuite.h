// One host suite held through a process-wide suite variable. Holders are counted per (name, version) in the
// host-layer globals record; the first holder asks the host, the last one gives the suite back.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::aip {

class Suite {
public:
    // variable: the suite variable the host fills with the suite's table.
    Suite(const std::string& name, int32_t version, const void** variable);
    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;
    virtual ~Suite();

    virtual std::string name() const;
    virtual int32_t version() const;
    virtual bool isEqual(const Suite* other) const;
    virtual int32_t refCount() const;
    virtual bool acquire();
    virtual bool release();
    virtual const void* get() const;

private:
    bool isBasicSuiteRecord() const;

    std::string name_;
    int32_t version_;
    const void** variable_;
};

// The shutdown sweep: releases and deletes every held suite, first acquired first.
void releaseAllSuites();
// After the shutdown's sweep no suite is acquired, so destructors running later hold nothing the host would keep
// counting; a new plug-in object reopens them.
void closeSuites();
void reopenSuites();
// Deletes the suite objects still held without asking the host anything, and empties their variables.
void abandonAllSuites();

} // namespace vkc::aip
