/*
 * Exercises global memory blocks and the streams laid over them: lock counts, dead handles, growth
 * and ownership. A block is allocated, locked to reach its bytes and unlocked again, and a stream
 * can grow it just while no lock is held. Checks on leaks compare win32sim::liveGlobalBlocks()
 * with a count taken at the start of the test, so blocks alive beforehand do not matter.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(GlobalMemory, MoveableBlocksLockAndCount) {
    const size_t before = win32sim::liveGlobalBlocks();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(win32sim::liveGlobalBlocks(), before + 1);
    EXPECT_EQ(GlobalSize(block), 10u);
    auto* first = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(static_cast<void*>(first), block); // a handle, not the memory
    EXPECT_EQ(first[9], 0);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_TRUE(GlobalUnlock(block)); // one lock left
    // The last unlock answers FALSE just as a failed one does. Only the last error tells them
    // apart: success when the count reached zero, ERROR_NOT_LOCKED when there was nothing to
    // unlock.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(win32sim::liveGlobalBlocks(), before);

    // A freed handle is dead everywhere.
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    // GlobalFree answers null on success and hands the handle back on failure.
    EXPECT_EQ(GlobalFree(block), block);
    // Starts as a non-null value, so the check below proves that the failing call cleared it.
    IStream* stream = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), E_INVALIDARG);
    EXPECT_EQ(stream, nullptr);
}

TEST(GlobalMemory, FixedBlocksAreTheirMemory) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), block);
    EXPECT_EQ(GlobalFree(block), nullptr);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    // A moveable block of zero bytes has a valid handle but no memory to lock.
    EXPECT_EQ(GlobalLock(empty), nullptr);
    GlobalFree(empty);
}

// The stream reads the block's bytes in place, moves, and grows an unlocked block as it writes past the end.
TEST(GlobalMemory, StreamOverABlock) {
    const std::string text = "orthix stream";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    // The count must be back at zero before the stream writes past the end.
    GlobalUnlock(block);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    ASSERT_NE(stream, nullptr);

    char buffer[32] = {};
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, 6, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "orthix");
    // Six of the 13 bytes are gone, so seven arrive, and S_FALSE reports fewer than asked for.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_FALSE); // short read at the end
    EXPECT_EQ(std::string(buffer, read), " stream");

    LARGE_INTEGER back{};
    // Six back from the end of 13 bytes is position 7, where "stream" begins. Writing eight bytes
    // there ends at 15, two past the old size.
    back.QuadPart = -6;
    ULARGE_INTEGER at{};
    ASSERT_EQ(stream->Seek(back, STREAM_SEEK_END, &at), S_OK);
    EXPECT_EQ(at.QuadPart, text.size() - 6);
    ASSERT_EQ(stream->Write("STREAM!!", 8, nullptr), S_OK);
    EXPECT_EQ(GlobalSize(block), text.size() + 2);
    // This lock is held on purpose until after the refused write below.
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), GlobalSize(block)), "orthix STREAM!!");

    // A locked block cannot move, so it cannot grow.
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_MEDIUMFULL);
    GlobalUnlock(block);

    IUnknown* unknown = nullptr;
    ASSERT_EQ(stream->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // Release answers the references left: one for stream here, then zero.
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(GlobalSize(block), text.size() + 2); // kept: not deleted on release
    GlobalFree(block);
}

TEST(GlobalMemory, StreamsMayOwnTheirBlock) {
    const size_t before = win32sim::liveGlobalBlocks();
    IStream* owned = nullptr;
    // A null handle makes the stream allocate its own block, and TRUE makes the last Release free
    // it.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &owned), S_OK);
    ASSERT_EQ(owned->Write("abc", 3, nullptr), S_OK);
    EXPECT_EQ(win32sim::liveGlobalBlocks(), before + 1);
    owned->Release();
    EXPECT_EQ(win32sim::liveGlobalBlocks(), before);
}

} // namespace
