// The bodies of the feature sets' getters, setters and clearers, by value kind. `Suite` is the set's suite, and
// each expands inside a member of the set's class.
#pragma once

#include "vkcATE__Calls.h"

// Getters fill a flag byte and the value.
#define VKC_ATE_FEATURE_GET_Real(Name)                                                                                 \
    return detail::flaggedResult<float>(                                                                               \
        assigned, [&](HostBool* flag, float* value) { return suite().get##Name(ref_, flag, value); });
#define VKC_ATE_FEATURE_GET_Int(Name)                                                                                  \
    return detail::flaggedResult<int32_t>(                                                                             \
        assigned, [&](HostBool* flag, int32_t* value) { return suite().get##Name(ref_, flag, value); });
#define VKC_ATE_FEATURE_GET_Bool(Name)                                                                                 \
    return detail::flaggedResult<HostBool>(                                                                            \
               assigned, [&](HostBool* flag, HostBool* value) { return suite().get##Name(ref_, flag, value); }) != 0;
#define VKC_ATE_FEATURE_GET_OBJECT(Name, Class)                                                                        \
    return detail::flaggedObjectResult<Class>(                                                                         \
        assigned, [&](HostBool* flag, Class::Ref** value) { return suite().get##Name(ref_, flag, value); });
#define VKC_ATE_FEATURE_GET_Font(Name) VKC_ATE_FEATURE_GET_OBJECT(Name, IFont)
#define VKC_ATE_FEATURE_GET_Paint(Name) VKC_ATE_FEATURE_GET_OBJECT(Name, IApplicationPaint)
#define VKC_ATE_FEATURE_GET_RealArray(Name) VKC_ATE_FEATURE_GET_OBJECT(Name, IArrayReal)
#define VKC_ATE_FEATURE_GET_TabStops(Name) VKC_ATE_FEATURE_GET_OBJECT(Name, ITabStops)
#define VKC_ATE_FEATURE_GET_CharFeatures(Name) VKC_ATE_FEATURE_GET_OBJECT(Name, ICharFeatures)

// Setters take plain values as they are, booleans as one byte, objects by the reference of the argument's copy.
#define VKC_ATE_FEATURE_SET_Real(Name) detail::check(suite().set##Name(ref_, value));
#define VKC_ATE_FEATURE_SET_Int(Name) detail::check(suite().set##Name(ref_, value));
#define VKC_ATE_FEATURE_SET_Bool(Name) detail::check(suite().set##Name(ref_, HostBool(value ? 1 : 0)));
#define VKC_ATE_FEATURE_SET_OBJECT(Name) detail::check(suite().set##Name(ref_, value.ref()));
#define VKC_ATE_FEATURE_SET_Font(Name) VKC_ATE_FEATURE_SET_OBJECT(Name)
#define VKC_ATE_FEATURE_SET_Paint(Name) VKC_ATE_FEATURE_SET_OBJECT(Name)
#define VKC_ATE_FEATURE_SET_RealArray(Name) VKC_ATE_FEATURE_SET_OBJECT(Name)
#define VKC_ATE_FEATURE_SET_TabStops(Name) VKC_ATE_FEATURE_SET_OBJECT(Name)
#define VKC_ATE_FEATURE_SET_CharFeatures(Name) VKC_ATE_FEATURE_SET_OBJECT(Name)
