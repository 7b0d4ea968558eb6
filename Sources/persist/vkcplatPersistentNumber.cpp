/*
 * Keeps a number in a JSON node as an integer or a double, with doubles made finite before they
 * are stored.
 */
#include "vkcplatPersistentNumber.h"

#include "vkcmath.h"

#include <cfloat>

namespace vkc::plat {

PersistentNumber::PersistentNumber(json::Node* node) : PersistentData(node, NumberType) {}

PersistentNumber::PersistentNumber(double value, const std::string& key)
    : PersistentData(json::newNode(json::NumberType, key), NumberType) {
    // Goes through the setter so that a starting NaN or infinity is replaced too.
    setFloatValue(value);
}

PersistentNumber::PersistentNumber(int64_t value, const std::string& key)
    : PersistentData(json::newIntegerNode(key, value), NumberType) {}

int64_t PersistentNumber::intValue() const {
    return __nodePtr() ? __nodePtr()->integerValue() : 0;
}

bool PersistentNumber::setIntValue(int64_t value) {
    return __nodePtr() && __nodePtr()->setInteger(value);
}

double PersistentNumber::floatValue() const {
    return __nodePtr() ? __nodePtr()->doubleValue() : 0.0;
}

bool PersistentNumber::setFloatValue(double value) {
    // NaN is replaced first, since comparisons could not bring it into range; then minus infinity,
    // for example, becomes -DBL_MAX.
    double v = vkc::math::limitInfinity(vkc::math::replaceNaN(value, 0.0), DBL_MAX);
    return __nodePtr() && __nodePtr()->setDouble(vkc::math::clamp(v, -DBL_MAX, DBL_MAX));
}

} // namespace vkc::plat
