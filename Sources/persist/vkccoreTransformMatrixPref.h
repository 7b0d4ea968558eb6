// A transformation matrix preference.
#pragma once

#include "vkccorePrefData.h"
#include "vkccoreTransformMatrix.h"

namespace vkc::core {

class TransformMatrixPref : public PrefData {
public:
    TransformMatrixPref();
    TransformMatrixPref(const TransformMatrixPref& other);
    using PrefData::operator=;
    PrefData* clone() const override;
    virtual TransformMatrixPref& operator=(const TransformMatrixPref& other);

    // The identity when the handle holds no matrix.
    virtual TransformMatrix value() const;
    virtual bool setValue(const TransformMatrix& value);
};

} // namespace vkc::core
