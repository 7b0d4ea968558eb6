// Global memory blocks: fixed ones are their own memory, moveable ones a handle with a lock count. Streams over a
// block read and write its bytes in place and grow it when it is not locked.
#include "win32_global.h"
#include "win32_error.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

// A moveable block of zero bytes has no data at all, and GlobalLock turns that into an error. The
// size is the one asked for, which for an empty fixed block is less than what is allocated. The
// lock count rises only for moveable blocks.
struct Block {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    size_t locks = 0;
    bool moveable = false;
};

struct GlobalState {
    std::mutex lock;
    // Moves on by 8 for each moveable block and is never set back, so a freed moveable handle does
    // not come to name a later moveable block.
    uintptr_t nextHandle = 0x7B0008;
    std::map<uintptr_t, Block> blocks; // by handle; a fixed block's handle is its memory
};

GlobalState& globals() {
    static GlobalState* s = new GlobalState; // never destroyed: blocks may be freed by modules unloaded at exit
    return *s;
}

// The caller must hold the state's lock and drop the pointer before releasing it, because
// GlobalFree on another thread may erase the entry.
Block* find(GlobalState& s, HGLOBAL h) {
    auto it = s.blocks.find(reinterpret_cast<uintptr_t>(h));
    return it == s.blocks.end() ? nullptr : &it->second;
}

// Keeps the handle, not a pointer, and looks the block up in each operation on its bytes, since
// the memory may be replaced by a resize or freed between calls. A block that is gone gives
// E_FAIL. The position belongs to the stream, so two streams over one block move independently
// while sharing its bytes.
class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL block, bool deleteOnRelease) : block_(block), deleteOnRelease_(deleteOnRelease) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
            *object = static_cast<IStream*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG AddRef() override { return ++references_; }

    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            // GlobalFree takes the state's lock, which is not recursive, so this must run without
            // holding it.
            if (deleteOnRelease_)
                GlobalFree(block_);
            delete this;
        }
        return left;
    }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
        if (read != nullptr)
            *read = 0;
        if (buffer == nullptr && size > 0)
            return STG_E_INVALIDFUNCTION;
        GlobalState& s = globals();
        std::lock_guard<std::mutex> guard(s.lock);
        Block* b = find(s, block_);
        if (b == nullptr)
            return E_FAIL;
        // With 10 bytes, position 8 and a request for 5, n is 2 and the result is S_FALSE. A
        // position at or past the end gives 0; without that test the unsigned subtraction would
        // wrap.
        const size_t n = position_ >= b->size ? 0 : std::min<size_t>(size, b->size - position_);
        if (n > 0)
            std::memcpy(buffer, b->data.get() + position_, n);
        position_ += n;
        if (read != nullptr)
            *read = static_cast<ULONG>(n);
        return n < size ? S_FALSE : S_OK;
    }

    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override {
        if (written != nullptr)
            *written = 0;
        if (buffer == nullptr && size > 0)
            return STG_E_INVALIDFUNCTION;
        GlobalState& s = globals();
        std::lock_guard<std::mutex> guard(s.lock);
        Block* b = find(s, block_);
        if (b == nullptr)
            return E_FAIL;
        // Growth comes before the copy, so a write is stored whole or not at all. Writing 5 bytes
        // at position 8 of a 10-byte block makes it 13 bytes long; after a seek past the end, the
        // gap reads as zeros.
        if (position_ + size > b->size && !resize(*b, position_ + size))
            return STG_E_MEDIUMFULL;
        if (size > 0)
            std::memcpy(b->data.get() + position_, buffer, size);
        position_ += size;
        if (written != nullptr)
            *written = size;
        return S_OK;
    }

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
        GlobalState& s = globals();
        std::lock_guard<std::mutex> guard(s.lock);
        Block* b = find(s, block_);
        if (b == nullptr)
            return E_FAIL;
        long long base = 0;
        switch (origin) {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<long long>(position_);
            break;
        case STREAM_SEEK_END:
            base = static_cast<long long>(b->size);
            break;
        default:
            return STG_E_INVALIDFUNCTION;
        }
        const long long target = base + move.QuadPart;
        if (target < 0)
            return STG_E_INVALIDFUNCTION;
        // A position past the end is accepted and leaves the block's size alone; a target before
        // the start is refused above with the position unchanged.
        position_ = static_cast<size_t>(target);
        if (position != nullptr)
            position->QuadPart = position_;
        return S_OK;
    }

    HRESULT SetSize(ULARGE_INTEGER size) override {
        GlobalState& s = globals();
        std::lock_guard<std::mutex> guard(s.lock);
        Block* b = find(s, block_);
        if (b == nullptr)
            return E_FAIL;
        // The position stays where it is, even when shrinking leaves it past the end.
        return resize(*b, static_cast<size_t>(size.QuadPart)) ? S_OK : STG_E_MEDIUMFULL;
    }

private:
    ~HGlobalStream() = default;

    // Only an unlocked moveable block may move; new bytes are zero.
    static bool resize(Block& b, size_t size) {
        // Tested first, so asking for the present size succeeds even on a fixed or locked block.
        if (size == b.size)
            return true;
        if (!b.moveable || b.locks > 0)
            return false;
        auto data = std::make_unique<uint8_t[]>(size);
        std::memset(data.get(), 0, size);
        // An empty moveable block has no old bytes to copy. When shrinking, the smaller size
        // limits the copy to what fits.
        if (b.data)
            std::memcpy(data.get(), b.data.get(), std::min(size, b.size));
        b.data = std::move(data);
        b.size = size;
        return true;
    }

    HGLOBAL block_;
    bool deleteOnRelease_;
    // The first reference is the one CreateStreamOnHGlobal hands to its caller.
    std::atomic<ULONG> references_{1};
    size_t position_ = 0;
};

} // namespace

extern "C" HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    if (flags & ~static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Block b;
    b.moveable = (flags & GMEM_MOVEABLE) != 0;
    b.size = bytes;
    if (bytes > 0 || !b.moveable) {
        // At least one byte is allocated, so that an empty fixed block still has an address of its
        // own to serve as its handle.
        b.data.reset(new (std::nothrow) uint8_t[std::max<size_t>(bytes, 1)]);
        if (!b.data) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (flags & GMEM_ZEROINIT)
            std::memset(b.data.get(), 0, bytes);
    }
    GlobalState& s = globals();
    std::lock_guard<std::mutex> guard(s.lock);
    uintptr_t handle = 0;
    if (b.moveable) {
        handle = s.nextHandle;
        s.nextHandle += 8;
    } else {
        // Read before the block is moved into the map; the move passes on ownership of the memory
        // without changing its address.
        handle = reinterpret_cast<uintptr_t>(b.data.get());
    }
    s.blocks.emplace(handle, std::move(b));
    return reinterpret_cast<HGLOBAL>(handle);
}

extern "C" LPVOID GlobalLock(HGLOBAL block) {
    GlobalState& s = globals();
    std::lock_guard<std::mutex> guard(s.lock);
    Block* b = find(s, block);
    if (b == nullptr || !b->data) {
        SetLastError(b == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Fixed blocks are not counted because their memory cannot move. For moveable ones, a count
    // above zero makes resize refuse, which keeps the returned pointer valid for as long as the
    // block exists.
    if (b->moveable)
        ++b->locks;
    return b->data.get();
}

extern "C" BOOL GlobalUnlock(HGLOBAL block) {
    GlobalState& s = globals();
    std::lock_guard<std::mutex> guard(s.lock);
    Block* b = find(s, block);
    if (b == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A fixed block ends here too, as its count stays 0.
    if (b->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    --b->locks;
    // FALSE also means that the last lock has gone, so the cleared error is what tells that case
    // from a failure. After two locks, the first unlock returns TRUE and the second FALSE with
    // ERROR_SUCCESS.
    SetLastError(ERROR_SUCCESS);
    return b->locks > 0 ? TRUE : FALSE;
}

extern "C" HGLOBAL GlobalFree(HGLOBAL block) {
    GlobalState& s = globals();
    std::lock_guard<std::mutex> guard(s.lock);
    // Erasing the entry also frees the memory, which the map's Block owns. On failure the caller
    // gets its handle back; null means success.
    if (s.blocks.erase(reinterpret_cast<uintptr_t>(block)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return block;
    }
    return nullptr;
}

extern "C" SIZE_T GlobalSize(HGLOBAL block) {
    GlobalState& s = globals();
    std::lock_guard<std::mutex> guard(s.lock);
    Block* b = find(s, block);
    return b == nullptr ? 0 : b->size;
}

extern "C" HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, LPSTREAM* stream) {
    if (stream == nullptr)
        return E_INVALIDARG;
    *stream = nullptr;
    if (block == nullptr) {
        // Moveable, so that writes can grow it from zero bytes. GlobalAlloc takes the lock itself,
        // which is why this branch does not hold it.
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (block == nullptr)
            return E_OUTOFMEMORY;
    } else {
        GlobalState& s = globals();
        std::lock_guard<std::mutex> guard(s.lock);
        if (find(s, block) == nullptr)
            return E_INVALIDARG;
    }
    *stream = new HGlobalStream(block, deleteOnRelease != FALSE);
    return S_OK;
}

namespace win32sim {

size_t liveGlobalBlocks() {
    GlobalState& s = globals();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.blocks.size();
}

} // namespace win32sim
