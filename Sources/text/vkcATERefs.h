// The host's opaque reference types of the text engine's objects, one per kind, in the engine's own names.
#pragma once

#include "HostTextSuites.h"
