// Value objects over the text engine's frames and ranges: each holds one counted host reference (none when null)
// and turns each method into one suite call, a non-zero answer into ATE::Exception.
#pragma once

#include "vkcATETextFrame.h"
#include "vkcATETextRange.h"
