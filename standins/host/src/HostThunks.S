// The slots of suite tables nobody has written: thunk number N passes N as its only argument to
// hostsimUnimplementedEntry and leaves the caller's stack as it found it, whatever the caller meant to pass.
// Thunks are HOST_THUNK_STRIDE bytes apart, so thunk N is at hostsimUnimplementedThunks + HOST_THUNK_STRIDE * N.

#include "HostThunks.h"

    .text
    .globl hostsimUnimplementedThunks
    .type hostsimUnimplementedThunks, %function
    .p2align 4
hostsimUnimplementedThunks:
    .set slot, 0
    .rept HOST_THUNK_COUNT
    .balign HOST_THUNK_STRIDE
#if defined(__x86_64__)
    movl $slot, %edi
    jmp hostsimUnimplementedEntry@PLT
#elif defined(__aarch64__)
    mov w0, #slot
    b hostsimUnimplementedEntry
#else
#error "unwritten suite slots need a thunk for this architecture"
#endif
    .set slot, slot + 1
    .endr
    .size hostsimUnimplementedThunks, . - hostsimUnimplementedThunks

    .section .note.GNU-stack, "", %progbits
