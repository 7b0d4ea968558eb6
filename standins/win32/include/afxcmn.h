// The MFC wrappers of the common controls: slider, list and header, tree. Each lives in a topic header of its own;
// this header gathers those present.
#pragma once

#include "afxwin.h"
#include "commctrl.h"

#if __has_include("afxcmn_slider.h")
#include "afxcmn_slider.h"
#endif
#if __has_include("afxcmn_list.h")
#include "afxcmn_list.h"
#endif
#if __has_include("afxcmn_tree.h")
#include "afxcmn_tree.h"
#endif
