// BSTR strings and variants.
#include "win32_com.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// Goes up in allocate and down in SysFreeString, and liveBstrs reports it; atomic because threads
// may allocate and free at the same time.
std::atomic<size_t> liveStrings{0};

// The byte count sits in the four bytes before the text, as callers of SysStringByteLen expect.
BSTR allocate(UINT length) {
    // The length is widened before the 1 for the terminator is added, so the sum cannot wrap at 32
    // bits. With a two-byte OLECHAR, length 3 takes 4 + 4 * 2 = 12 bytes.
    const size_t bytes = sizeof(uint32_t) + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR);
    auto* block = static_cast<uint8_t*>(std::malloc(bytes));
    if (block == nullptr)
        return nullptr;
    const uint32_t byteLength = length * static_cast<uint32_t>(sizeof(OLECHAR));
    std::memcpy(block, &byteLength, sizeof byteLength);
    // Callers hold a pointer past the count, not the start of the block, so plain free must not be
    // used on it.
    BSTR text = reinterpret_cast<BSTR>(block + sizeof(uint32_t));
    text[length] = 0;
    ++liveStrings;
    return text;
}

} // namespace

extern "C" BSTR SysAllocString(const OLECHAR* text) {
    if (text == nullptr)
        return nullptr;
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

// Copies exactly `length` units, embedded zeros included; a null `text` gives a zero-filled string
// of that length for the caller to fill.
extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    BSTR out = allocate(length);
    if (out == nullptr)
        return nullptr;
    if (text != nullptr)
        std::memcpy(out, text, length * sizeof(OLECHAR));
    else
        std::memset(out, 0, length * sizeof(OLECHAR));
    return out;
}

extern "C" void SysFreeString(BSTR text) {
    if (text == nullptr)
        return;
    std::free(reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t));
    --liveStrings;
}

// Reads the stored count instead of scanning for a zero, so embedded zeros are counted and the
// terminator is not.
extern "C" UINT SysStringLen(BSTR text) {
    if (text == nullptr)
        return 0;
    uint32_t byteLength = 0;
    std::memcpy(&byteLength, reinterpret_cast<uint8_t*>(text) - sizeof(uint32_t), sizeof byteLength);
    return byteLength / sizeof(OLECHAR);
}

extern "C" void VariantInit(VARIANTARG* variant) {
    if (variant == nullptr)
        return;
    std::memset(variant, 0, sizeof *variant);
    variant->vt = VT_EMPTY;
}

extern "C" HRESULT VariantClear(VARIANTARG* variant) {
    if (variant == nullptr)
        return E_INVALIDARG;
    if (variant->vt == VT_BSTR)
        SysFreeString(variant->bstrVal);
    else if (variant->vt == VT_DISPATCH && variant->pdispVal != nullptr)
        variant->pdispVal->Release();
    else if (variant->vt == VT_UNKNOWN && variant->punkVal != nullptr)
        variant->punkVal->Release();
    // Back to VT_EMPTY, so clearing the same variant twice does not free or release its value
    // twice.
    VariantInit(variant);
    return S_OK;
}

namespace win32sim {

size_t liveBstrs() {
    return liveStrings.load();
}

} // namespace win32sim
