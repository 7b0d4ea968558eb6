// Holders of the artboard suite's two host objects, each releasing its reference on every path out of a query.
#pragma once

#include "HostArtboardSuites.h"

namespace ai {

// The current document's artboard list, asked for at construction; null when the host has none to give.
class ArtboardList {
public:
    ArtboardList();
    ArtboardList(const ArtboardList&) = delete;
    ArtboardList& operator=(const ArtboardList&) = delete;
    ~ArtboardList();

    HostArtboardListRef ref() const { return ref_; }

private:
    HostArtboardListRef ref_ = nullptr;
};

// One properties object: empty at construction, a host-side clone of another on copy, disposed at the end.
class ArtboardProperties {
public:
    ArtboardProperties();
    ArtboardProperties(const ArtboardProperties& other);
    ArtboardProperties& operator=(const ArtboardProperties&) = delete;
    ~ArtboardProperties();

    HostArtboardPropertiesRef ref() const { return ref_; }

private:
    HostArtboardPropertiesRef ref_ = nullptr;
};

} // namespace ai
