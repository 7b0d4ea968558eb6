// A point preference.
#pragma once

#include "vkccorePoint.h"
#include "vkccorePrefData.h"

namespace vkc::core {

class PointPref : public PrefData {
public:
    PointPref();
    PointPref(const PointPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual PointPref& operator=(const PointPref& other);

    // (0, 0) when the handle holds no point.
    virtual Point value() const;
    virtual bool setValue(const Point& value);
};

} // namespace vkc::core
