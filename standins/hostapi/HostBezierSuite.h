// "AI Real Bezier Suite" 3: one cubic curve in document coordinates (y up), given as its four control points in
// single precision. The host computes in double from the record and answers in float.
#pragma once

#include "HostGeometry.h"
#include "HostTypes.h"

extern "C" {

// The first anchor, its outgoing handle, the second anchor's incoming handle, the second anchor.
typedef struct HostRealBezier {
    HostRealPoint p0;
    HostRealPoint p1;
    HostRealPoint p2;
    HostRealPoint p3;
} HostRealBezier;

struct HostAIRealBezierSuite {
    HOST_UNUSED_ENTRIES(unused0, 3);
    // The point at t in Bernstein form.
    HostErr (*evaluate)(const HostRealBezier* bezier, float t, HostRealPoint* point);
    HOST_UNUSED_ENTRIES(unused4, 2);
    // Divides at t (de Casteljau): first runs from 0 to t, second from t to 1; both hold the same division point.
    HostErr (*divide)(const HostRealBezier* bezier, float t, HostRealBezier* first, HostRealBezier* second);
    HOST_UNUSED_ENTRIES(unused7, 1);
    // The arc length, measured at least as finely as the flatness asks.
    float (*length)(const HostRealBezier* bezier, float flatness);
    HOST_UNUSED_ENTRIES(unused9, 1);
    // Moves the two inner control points so the curve passes through the point at t; flag 1 when the start
    // control point moved, 2 when the end one did. Nothing changes for t outside (0, 1).
    int16_t (*adjustThroughPoint)(HostRealBezier* bezier, const HostRealPoint* point, float t);
    // The parameter at which the arc length from the start reaches `length` of a curve `total` long.
    HostErr (*tAtLength)(const HostRealBezier* bezier, float length, float total, float flatness, float* t);
};
HOST_SUITE_ENTRY(HostAIRealBezierSuite, evaluate, 3);
HOST_SUITE_ENTRY(HostAIRealBezierSuite, divide, 6);
HOST_SUITE_ENTRY(HostAIRealBezierSuite, length, 8);
HOST_SUITE_ENTRY(HostAIRealBezierSuite, adjustThroughPoint, 10);
HOST_SUITE_ENTRY(HostAIRealBezierSuite, tAtLength, 11);
}

static_assert(sizeof(HostRealBezier) == 32);
static_assert(offsetof(HostRealBezier, p0) == 0 && offsetof(HostRealBezier, p1) == 8 &&
              offsetof(HostRealBezier, p2) == 16 && offsetof(HostRealBezier, p3) == 24);
