// The host's and the window system's geometry records. Plain C layout: sizes, offsets and member types are pinned
// below, since both sides of the boundary read them as they lie in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

extern "C" {

// Window-system point and the host's document-view point share this layout.
typedef struct HostIntPoint {
    int32_t h;
    int32_t v;
} HostIntPoint;

// The window system's RECT layout.
typedef struct HostIntRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} HostIntRect;

// Document coordinates, y growing upward.
typedef struct HostRealPoint {
    float h;
    float v;
} HostRealPoint;

typedef struct HostRealSize {
    float width;
    float height;
} HostRealSize;

// Document coordinates, y growing upward: top > bottom for a positive height.
typedef struct HostRealRect {
    float left;
    float top;
    float right;
    float bottom;
} HostRealRect;

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
typedef struct HostRealMatrix {
    float a;
    float b;
    float c;
    float d;
    float tx;
    float ty;
} HostRealMatrix;

// The host's reference-point code of a rectangle: 1 top-left to 9 bottom-right, row by row.
typedef int32_t HostBoundsPoint;

// One anchor of a path, y up: the curve arrives through `in` and leaves through `out`; a handle lying on the anchor
// is retracted. corner is 0 for a smooth point (both handles extended and opposite), 1 otherwise.
typedef struct HostPathSegment {
    HostRealPoint p;
    HostRealPoint in;
    HostRealPoint out;
    int32_t corner;
} HostPathSegment;
}

#define HOST_GEOMETRY_MEMBER(Record, member, offset, Type)                                                             \
    static_assert(offsetof(Record, member) == (offset), #Record "::" #member " must lie at " #offset);                 \
    static_assert(std::is_same_v<decltype(Record::member), Type>, #Record "::" #member " must be " #Type)

static_assert(sizeof(HostIntPoint) == 8);
HOST_GEOMETRY_MEMBER(HostIntPoint, h, 0, int32_t);
HOST_GEOMETRY_MEMBER(HostIntPoint, v, 4, int32_t);

static_assert(sizeof(HostIntRect) == 16);
HOST_GEOMETRY_MEMBER(HostIntRect, left, 0, int32_t);
HOST_GEOMETRY_MEMBER(HostIntRect, top, 4, int32_t);
HOST_GEOMETRY_MEMBER(HostIntRect, right, 8, int32_t);
HOST_GEOMETRY_MEMBER(HostIntRect, bottom, 12, int32_t);

static_assert(sizeof(HostRealPoint) == 8);
HOST_GEOMETRY_MEMBER(HostRealPoint, h, 0, float);
HOST_GEOMETRY_MEMBER(HostRealPoint, v, 4, float);

static_assert(sizeof(HostRealSize) == 8);
HOST_GEOMETRY_MEMBER(HostRealSize, width, 0, float);
HOST_GEOMETRY_MEMBER(HostRealSize, height, 4, float);

static_assert(sizeof(HostRealRect) == 16);
HOST_GEOMETRY_MEMBER(HostRealRect, left, 0, float);
HOST_GEOMETRY_MEMBER(HostRealRect, top, 4, float);
HOST_GEOMETRY_MEMBER(HostRealRect, right, 8, float);
HOST_GEOMETRY_MEMBER(HostRealRect, bottom, 12, float);

static_assert(sizeof(HostRealMatrix) == 24);
HOST_GEOMETRY_MEMBER(HostRealMatrix, a, 0, float);
HOST_GEOMETRY_MEMBER(HostRealMatrix, b, 4, float);
HOST_GEOMETRY_MEMBER(HostRealMatrix, c, 8, float);
HOST_GEOMETRY_MEMBER(HostRealMatrix, d, 12, float);
HOST_GEOMETRY_MEMBER(HostRealMatrix, tx, 16, float);
HOST_GEOMETRY_MEMBER(HostRealMatrix, ty, 20, float);

static_assert(sizeof(HostPathSegment) == 28);
HOST_GEOMETRY_MEMBER(HostPathSegment, p, 0, HostRealPoint);
HOST_GEOMETRY_MEMBER(HostPathSegment, in, 8, HostRealPoint);
HOST_GEOMETRY_MEMBER(HostPathSegment, out, 16, HostRealPoint);
HOST_GEOMETRY_MEMBER(HostPathSegment, corner, 24, int32_t);

static_assert(sizeof(float) == 4 && std::is_trivially_copyable_v<HostRealRect>);

#undef HOST_GEOMETRY_MEMBER
