// Process token, security identifiers and security descriptors. The user's identifier is "S-1-22-1-" followed by
// the effective uid; a descriptor stands for the Unix mode its access-control list grants.
#pragma once

#include "win32_types.h"

#include <string>

using PHANDLE = HANDLE*;
using PDWORD = DWORD*;
using PULONG = ULONG*;
using PSID = void*;
using PSECURITY_DESCRIPTOR = void*;

#define TOKEN_QUERY 0x0008u
#define SDDL_REVISION_1 1u
#define LMEM_FIXED 0x0000u
#define LMEM_ZEROINIT 0x0040u
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

enum TOKEN_INFORMATION_CLASS { TokenUser = 1 };

struct SID_AND_ATTRIBUTES {
    PSID Sid;
    DWORD Attributes;
};

struct TOKEN_USER {
    SID_AND_ATTRIBUTES User;
};

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

extern "C" {
// A pseudo handle meaning "this process"; closing it does nothing.
HANDLE GetCurrentProcess();
// Only TOKEN_QUERY on this process; the token is closed with CloseHandle.
BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token);
// TokenUser only. Asked with a short buffer it fails with ERROR_INSUFFICIENT_BUFFER and gives the size it needs.
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD length,
                         PDWORD returnLength);
// The text is allocated with LocalAlloc; free it with LocalFree.
BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text);
// Accepts "D:" followed by entries "(A;OICI;R;;;T)" or "(D;OICI;GA;;;T)" only, where R is GA or one or more of GR,
// GW, GX in that order and T the user's identifier, "BA" or "SY". The owner's entry gives the owner bits, "BA" the
// group bits; "SY" and deny entries give none, so other users get nothing. Free the result with LocalFree.
BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, PULONG size);
HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// NULL on success, the memory back on failure.
HLOCAL LocalFree(HLOCAL memory);
}

namespace win32sim {
// Makes OpenProcessToken fail (ERROR_ACCESS_DENIED) while set.
void setOpenProcessTokenFails(bool fail);
// The text last given to ConvertStringSecurityDescriptorToSecurityDescriptorW, accepted or not.
std::wstring lastSecurityDescriptorText();
// The mode a descriptor stands for, or -1 for anything that is not one.
int securityDescriptorMode(PSECURITY_DESCRIPTOR descriptor);
} // namespace win32sim
