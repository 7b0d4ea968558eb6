// The maker's shared globals record and this plug-in's record over it. The one record, gGlobals, lives from the
// plug-in file's loading to its unloading and is re-initialised by the application object at every start.
#pragma once

#include "vkccoreAngle.h"
#include "vkccoreArtboardPoint.h"
#include "vkccoreColor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class qzBaseGlobals {
public:
    qzBaseGlobals();
    qzBaseGlobals(const qzBaseGlobals& other) = default;
    qzBaseGlobals& operator=(const qzBaseGlobals& other) = default;
    virtual ~qzBaseGlobals();

    // The host-version warning and the enabled flag; the help colour when enabled.
    void init(const std::string& productName);
    // The help colour from the host's preferences under "Qz"; a missing channel keeps the default.
    void readHelpColor();

    bool enabled = false;
    vkc::core::Color helpColor;

    // Working values of the maker's other plug-ins, kept for their sake.
    std::array<vkc::core::ArtboardPoint, 5> points;
    std::array<vkc::core::Angle, 9> angles;
    void* handles[2] = {nullptr, nullptr};
    bool flags[4] = {false, false, false, false};
    int32_t numbers[4] = {0, 0, 0, 0};
};

class qzGlobals : public qzBaseGlobals {
public:
    // An owned object of the third list; shared so that copies of the record never delete one twice.
    struct Owned {
        virtual ~Owned() = default;
    };

    qzGlobals();
    qzGlobals(const qzGlobals& other) = default;
    qzGlobals& operator=(const qzGlobals& other);
    ~qzGlobals() override;

    // The three lists emptied (the owned objects let go) and the three flags cleared.
    void clearLists();
    // The five points back at (0, 0).
    void clearPoints();

    std::vector<vkc::core::ArtboardPoint> firstPoints;
    std::vector<vkc::core::ArtboardPoint> secondPoints;
    std::vector<std::shared_ptr<Owned>> owned;
    std::array<vkc::core::ArtboardPoint, 5> morePoints;
    void* handle = nullptr;
    bool listFlags[3] = {false, false, false};
};

extern qzGlobals gGlobals;
