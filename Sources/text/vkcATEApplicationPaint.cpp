/*
 * Binds the text paint kind to the host suite behind it.
 */
#include "vkcATEApplicationPaint.h"

#include "vkcATE__Calls.h"

VKC_ATE_DEFINE_KIND(ApplicationPaint, sATEApplicationPaint)
