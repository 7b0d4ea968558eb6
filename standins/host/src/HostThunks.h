// How many unwritten-slot thunks HostThunks.S provides; shared by the assembler source and the host.
#pragma once

#define HOST_THUNK_COUNT 49152
#define HOST_THUNK_STRIDE 16
