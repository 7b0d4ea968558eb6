/*
 * Runs OLE drag and drop inside one process, over a shared table of windows and their drop
 * targets. DoDragDrop reads the thread's messages in a modal loop, asks the source whether to go
 * on, and lets DragTracker turn pointer moves into enter, over, leave and drop calls; the finished
 * drag is then stored as a record. dragInto makes the same target calls directly, with a made-up
 * data object and no loop. A window must be registered before either path can find it, and
 * registration is checked again between calls because a target may revoke itself.
 */
#include "win32_ole.h"
#include "ole2.h"
#include "win32_modal.h"
#include "win32sim_ole.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The table holds one reference on target, taken by RegisterDragDrop and given back by
// RevokeDragDrop. A window has at most one entry.
struct Registration {
    HWND hwnd;
    IDropTarget* target;
};

// The lock guards both lists and is not recursive, so target methods are called with it free: a
// target may register or revoke from inside a callback.
struct OleState {
    std::mutex lock;
    std::vector<Registration> targets;
    std::vector<win32sim::DragRecord> drags;
};

OleState& ole() {
    static OleState* s = new OleState; // never destroyed: targets may be revoked during exit
    return *s;
}

std::atomic<size_t> liveObjects{0};
// Counted per thread, as OLE is initialised per thread, so it needs no lock.
thread_local int oleInitCount = 0;

// Returns the pointer without adding a reference, so it is good only while the registration
// stands.
IDropTarget* registeredTarget(HWND hwnd) {
    OleState& s = ole();
    std::lock_guard<std::mutex> guard(s.lock);
    for (const Registration& r : s.targets)
        if (r.hwnd == hwnd)
            return r.target;
    return nullptr;
}

// Compares the target as well as the window, so a window registered again with another target
// counts as changed.
bool stillRegistered(HWND hwnd, IDropTarget* target) {
    return target != nullptr && registeredTarget(hwnd) == target;
}

// The window itself or its nearest ancestor (through parents of child windows) that has a target.
HWND targetWindowFrom(HWND hwnd) {
    while (hwnd != nullptr && IsWindow(hwnd)) {
        if (registeredTarget(hwnd) != nullptr)
            return hwnd;
        // The climb ends at a window without WS_CHILD, because GetParent would give a popup's
        // owner, which is not around it on screen.
        if ((static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & WS_CHILD) == 0)
            return nullptr;
        hwnd = GetParent(hwnd);
    }
    return nullptr;
}

// The first conversion call measures and the second fills. The count is explicit, so no terminator
// is added, and a failed measurement gives an empty string.
std::string utf8Of(const WCHAR* units, size_t count) {
    if (count == 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(count), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring wideOf(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

FORMATETC formatOf(CLIPFORMAT format) {
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The text a data object offers, read no further than its block.
std::string offeredText(IDataObject* data) {
    FORMATETC f = formatOf(CF_UNICODETEXT);
    STGMEDIUM medium{};
    if (data->GetData(&f, &medium) != S_OK)
        return {};
    std::string text;
    // The block's size bounds the search, so text without a terminator is taken whole; leftover
    // bytes too few for a unit are dropped by the division.
    const size_t units = GlobalSize(medium.hGlobal) / sizeof(WCHAR);
    if (const auto* p = static_cast<const WCHAR*>(GlobalLock(medium.hGlobal))) {
        const size_t length = static_cast<size_t>(std::find(p, p + units, L'\0') - p);
        text = utf8Of(p, length);
        GlobalUnlock(medium.hGlobal);
    }
    // A successful GetData hands the medium to the caller, so it is released even when the lock
    // gave null.
    ReleaseStgMedium(&medium);
    return text;
}

// The key state of the input the thread took last.
DWORD keyStateNow() {
    DWORD state = 0;
    const std::pair<int, DWORD> keys[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON},
                                          {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL}, {VK_MENU, MK_ALT}};
    // GetKeyState is negative while a key is down. Left button and Ctrl held together give 0x1 |
    // 0x8 = 0x9.
    for (const auto& [vk, bit] : keys)
        if (GetKeyState(vk) < 0)
            state |= bit;
    return state;
}

// A data object another application made: fixed bytes per format.
class ForeignDataObject final : public IDataObject {
public:
    explicit ForeignDataObject(std::vector<win32sim::ClipData> formats) : formats_(std::move(formats)) {
        // Paired with the destructor, so liveDataObjects shows an object that somebody still
        // holds.
        win32impl::dataObjectMade();
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The count is copied first because refs_ no longer exists after the delete.
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (medium == nullptr)
            return E_POINTER;
        const HRESULT query = QueryGetData(format);
        if (query != S_OK)
            return query;
        // S_OK from QueryGetData means that format is not null and find has a match, so this
        // dereference has an object behind it.
        const win32sim::ClipData& d = *find(format->cfFormat);
        // Each call makes a new block. The null pUnkForRelease below leaves it to the receiver,
        // whose ReleaseStgMedium frees it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, d.bytes.size());
        if (block == nullptr)
            return E_OUTOFMEMORY;
        if (!d.bytes.empty()) {
            std::memcpy(GlobalLock(block), d.bytes.data(), d.bytes.size());
            GlobalUnlock(block);
        }
        *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
        return S_OK;
    }
    // Only the format number and the medium are compared; aspect and index are ignored. tymed is a
    // bit mask, so a request that lists several media passes if global memory is among them.
    HRESULT QueryGetData(FORMATETC* format) override {
        if (format == nullptr)
            return E_INVALIDARG;
        if (find(format->cfFormat) == nullptr)
            return DV_E_FORMATETC;
        return (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
    }

private:
    // Private, so that an object ends only through Release.
    ~ForeignDataObject() { win32impl::dataObjectGone(); }
    // With duplicate formats the first one wins.
    const win32sim::ClipData* find(CLIPFORMAT format) const {
        for (const auto& d : formats_)
            if (d.format == format)
                return &d;
        return nullptr;
    }

    std::vector<win32sim::ClipData> formats_;
    // Starts at one: the creator owns the first reference and must release it.
    std::atomic<ULONG> refs_{1};
};

// One drag in progress: the target under the pointer and its last answer.
class DragTracker {
public:
    DragTracker(IDataObject* data, DWORD allowed) : data_(data), allowed_(allowed) {}

    DROPEFFECT lastEffect() const { return lastEffect_; }
    HWND window() const { return window_; }

    // The same window with the same target gets DragOver; any change means DragLeave for the old
    // target, then DragEnter for the new one. Over bare ground both pointers end up null and the
    // effect stays none.
    void moveTo(POINT screen, DWORD keyState) {
        const HWND hit = targetWindowFrom(WindowFromPoint(screen));
        IDropTarget* target = hit != nullptr ? registeredTarget(hit) : nullptr;
        const POINTL p{screen.x, screen.y};
        if (live() && hit == window_ && target == target_) {
            DWORD effect = allowed_;
            if (target_->DragOver(keyState, p, &effect) != S_OK)
                effect = DROPEFFECT_NONE;
            // An answer outside the allowed effects counts as a refusal: with copy (1) allowed, a
            // reply of move (2) gives 2 & 1 = 0.
            lastEffect_ = effect & allowed_;
            return;
        }
        leave();
        window_ = hit;
        target_ = target;
        if (target_ == nullptr)
            return;
        DWORD effect = allowed_;
        if (target_->DragEnter(data_, keyState, p, &effect) != S_OK)
            effect = DROPEFFECT_NONE;
        lastEffect_ = effect & allowed_;
    }

    // May be called with no target, and a second call does not repeat DragLeave, since the first
    // clears target_.
    void leave() {
        if (live())
            target_->DragLeave();
        window_ = nullptr;
        target_ = nullptr;
        lastEffect_ = DROPEFFECT_NONE;
    }

    // Drops on the current target when it last accepted; else leaves it. Answers whether Drop ran.
    bool drop(POINT screen, DWORD keyState, DWORD& effect) {
        effect = DROPEFFECT_NONE;
        if (!live() || lastEffect_ == DROPEFFECT_NONE) {
            leave();
            return false;
        }
        // Drop starts from the effect the target last agreed to, not from the whole allowed mask.
        DWORD answer = lastEffect_;
        IDropTarget* target = target_;
        // Cleared before the call because Drop ends the target's drag: a later leave must not send
        // DragLeave as well.
        target_ = nullptr;
        lastEffect_ = DROPEFFECT_NONE;
        if (target->Drop(data_, keyState, POINTL{screen.x, screen.y}, &answer) == S_OK)
            effect = answer & allowed_;
        // True even if Drop failed; effect then stays none.
        return true;
    }

private:
    // A target revoked during the drag (its window destroyed by a callback) is called no more.
    bool live() const { return target_ != nullptr && stillRegistered(window_, target_); }

    // Borrowed: DoDragDrop holds the reference for the tracker's whole life.
    IDataObject* data_;
    DWORD allowed_;
    HWND window_ = nullptr;
    IDropTarget* target_ = nullptr;
    DROPEFFECT lastEffect_ = DROPEFFECT_NONE;
};

const wchar_t trackerClass[] = L"VkcOleDragTracker";

// A hidden window that holds the capture while the drag runs, so every mouse input reaches the drag's loop.
HWND makeTrackerWindow() {
    // The class is registered once per process, on first use; a failure is kept as atom 0 and each
    // later call returns null.
    static const ATOM atom = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = trackerClass;
        return RegisterClassExW(&cls);
    }();
    if (atom == 0)
        return nullptr;
    return CreateWindowExW(0, trackerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

bool isMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

bool isKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

} // namespace

namespace win32impl {

void dataObjectMade() {
    ++liveObjects;
}

void dataObjectGone() {
    --liveObjects;
}

} // namespace win32impl

extern "C" HRESULT OleInitialize(LPVOID) {
    // S_FALSE is a success too, so each call needs its own OleUninitialize.
    return oleInitCount++ == 0 ? S_OK : S_FALSE;
}

extern "C" void OleUninitialize() {
    if (oleInitCount > 0)
        --oleInitCount;
}

extern "C" HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
    if (target == nullptr)
        return E_INVALIDARG;
    if (hwnd == nullptr || !IsWindow(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    {
        OleState& s = ole();
        std::lock_guard<std::mutex> guard(s.lock);
        for (const Registration& r : s.targets)
            if (r.hwnd == hwnd)
                return DRAGDROP_E_ALREADYREGISTERED;
        s.targets.push_back(Registration{hwnd, target});
    }
    // AddRef runs the target's code, so it comes after the lock is released.
    target->AddRef();
    return S_OK;
}

extern "C" HRESULT RevokeDragDrop(HWND hwnd) {
    IDropTarget* target = nullptr;
    {
        OleState& s = ole();
        std::lock_guard<std::mutex> guard(s.lock);
        auto it =
            std::find_if(s.targets.begin(), s.targets.end(), [hwnd](const Registration& r) { return r.hwnd == hwnd; });
        if (it == s.targets.end())
            return DRAGDROP_E_NOTREGISTERED;
        target = it->target;
        s.targets.erase(it);
    }
    // The table's reference is dropped outside the lock, since this may destroy the target and run
    // its destructor.
    target->Release();
    return S_OK;
}

extern "C" HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
    if (data == nullptr || source == nullptr || effect == nullptr)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    data->AddRef();

    win32sim::DragRecord record;
    // Probes the standard formats, 1 to 17, so formats registered by name do not appear in the
    // record.
    for (CLIPFORMAT f = CF_TEXT; f <= CF_DIBV5; ++f) {
        FORMATETC query = formatOf(f);
        if (data->QueryGetData(&query) == S_OK)
            record.formats.push_back(f);
    }
    // Read before the loop, so a cancelled drag has its text in the record too.
    record.text = offeredText(data);
    record.allowedEffects = allowedEffects;

    const HWND tracker = makeTrackerWindow();
    if (tracker != nullptr)
        SetCapture(tracker);
    DragTracker drag(data, allowedEffects);
    POINT cursor{};
    GetCursorPos(&cursor);
    DWORD keys = keyStateNow();
    // The first move comes before any message, so a target already under the pointer is entered
    // even if the mouse stays still.
    drag.moveTo(cursor, keys);
    source->GiveFeedback(drag.lastEffect());

    // A source that answers anything but S_OK here skips the loop entirely.
    HRESULT outcome = source->QueryContinueDrag(FALSE, keys);
    {
        win32::Win32ModalLoop loop(tracker);
        MSG msg{};
        while (outcome == S_OK) {
            if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (!loop.idle())
                    outcome = DRAGDROP_S_CANCEL;
                continue;
            }
            if (msg.message == WM_QUIT) {
                // PM_REMOVE took the quit message off the queue; it is posted again so that the
                // outer message loop ends too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                outcome = DRAGDROP_S_CANCEL;
                break;
            }
            // Other messages are dispatched so that windows keep painting and timers run; mouse
            // and key input is kept from them and goes to the drag alone.
            if (!isMouseMessage(msg.message) && !isKeyMessage(msg.message)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                continue;
            }
            keys = keyStateNow();
            // With Alt held, Escape arrives as WM_SYSKEYDOWN.
            const bool escape = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
            // The key state already includes this message: after the left button's release
            // MK_LBUTTON is missing, from which a source can decide to drop.
            outcome = source->QueryContinueDrag(escape ? TRUE : FALSE, keys);
            if (outcome == S_OK && msg.message == WM_MOUSEMOVE) {
                GetCursorPos(&cursor);
                drag.moveTo(cursor, keys);
                source->GiveFeedback(drag.lastEffect());
            }
        }
    }

    // Also the result when the source returned an error code, since only DRAGDROP_S_DROP leads to
    // a drop.
    HRESULT result = DRAGDROP_S_CANCEL;
    if (outcome == DRAGDROP_S_DROP) {
        GetCursorPos(&cursor);
        // Read before drop, which clears the window when it has to leave the target.
        const HWND window = drag.window();
        DWORD dropped = DROPEFFECT_NONE;
        if (drag.drop(cursor, keys, dropped)) {
            result = DRAGDROP_S_DROP;
            *effect = dropped;
            record.end = win32sim::DragEnd::Dropped;
            record.dropWindow = window;
            record.effect = dropped;
        } else {
            // The source asked for a drop but no target accepted: the caller sees a cancel, while
            // the record tells the two apart.
            record.end = win32sim::DragEnd::Released;
        }
    } else {
        drag.leave();
        record.end = win32sim::DragEnd::Cancelled;
    }
    if (tracker != nullptr) {
        // A callback may have given the capture to another window, which must keep it.
        if (GetCapture() == tracker)
            ReleaseCapture();
        DestroyWindow(tracker);
    }
    {
        OleState& s = ole();
        std::lock_guard<std::mutex> guard(s.lock);
        // Stored after the drag's callbacks, so a drag started inside one of them is recorded
        // before this one.
        s.drags.push_back(std::move(record));
    }
    data->Release();
    return result;
}

extern "C" void ReleaseStgMedium(STGMEDIUM* medium) {
    if (medium == nullptr)
        return;
    // A medium with pUnkForRelease belongs to its provider, so the block is not freed here. The
    // reset below makes a second call harmless.
    if (medium->pUnkForRelease != nullptr)
        medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr)
        GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
}

namespace win32sim {

ClipData unicodeText(const std::string& utf8) {
    std::wstring wide = wideOf(utf8);
    wide.push_back(L'\0');
    ClipData d{CF_UNICODETEXT, std::vector<BYTE>(wide.size() * sizeof(WCHAR))};
    std::memcpy(d.bytes.data(), wide.data(), d.bytes.size());
    return d;
}

// Adds no terminator, so a caller can offer text that lacks one.
ClipData unicodeUnits(const std::u16string& units) {
    const std::wstring wide(units.begin(), units.end());
    ClipData d{CF_UNICODETEXT, std::vector<BYTE>(wide.size() * sizeof(WCHAR))};
    if (!wide.empty())
        std::memcpy(d.bytes.data(), wide.data(), d.bytes.size());
    return d;
}

ClipData fileList(const std::vector<std::string>& utf8Paths) {
    // DROPFILES: offset of the list, the drop point, whether it is in the non-client area, wide paths.
    const DWORD header[5] = {5 * sizeof(DWORD), 0, 0, 0, 1};
    // Each path ends with a null and one more closes the list: paths "a" and "b" take 2 + 2 + 1 =
    // 5 units after the 20-byte header.
    std::wstring list;
    for (const std::string& path : utf8Paths) {
        list += wideOf(path);
        list.push_back(L'\0');
    }
    list.push_back(L'\0');
    ClipData d{CF_HDROP, std::vector<BYTE>(sizeof header + list.size() * sizeof(WCHAR))};
    std::memcpy(d.bytes.data(), header, sizeof header);
    std::memcpy(d.bytes.data() + sizeof header, list.data(), list.size() * sizeof(WCHAR));
    return d;
}

// The caller owns the one reference and must release it.
IDataObject* foreignDataObject(const std::vector<ClipData>& formats) {
    return new ForeignDataObject(formats);
}

DragIntoResult dragInto(HWND hwnd, POINT clientPoint, const std::vector<ClipData>& formats, DWORD allowedEffects,
                        DWORD keyState) {
    DragIntoResult result;
    const HWND window = targetWindowFrom(hwnd);
    IDropTarget* target = window != nullptr ? registeredTarget(window) : nullptr;
    POINT screen = clientPoint;
    // The point is relative to hwnd, even when the target belongs to an ancestor.
    if (target == nullptr || !ClientToScreen(hwnd, &screen))
        return result;
    result.targetFound = true;
    IDataObject* data = foreignDataObject(formats);
    const POINTL p{screen.x, screen.y};
    DWORD effect = allowedEffects;
    if (target->DragEnter(data, keyState, p, &effect) != S_OK)
        effect = DROPEFFECT_NONE;
    result.enterEffect = effect & allowedEffects;
    if (stillRegistered(window, target)) {
        effect = allowedEffects;
        if (target->DragOver(keyState, p, &effect) != S_OK)
            effect = DROPEFFECT_NONE;
        result.overEffect = effect & allowedEffects;
    }
    if (stillRegistered(window, target)) {
        // The answer to DragOver decides, not the one to DragEnter. If the target was revoked on
        // the way, neither Drop nor DragLeave is called.
        if (result.overEffect != DROPEFFECT_NONE) {
            effect = result.overEffect;
            result.dropCalled = true;
            // A drop happens on release, so the button bits are removed while Shift and Ctrl stay:
            // 0x9 becomes 0x8.
            if (target->Drop(data, keyState & ~static_cast<DWORD>(MK_LBUTTON | MK_RBUTTON | MK_MBUTTON), p, &effect) ==
                S_OK)
                result.effect = effect & allowedEffects;
        } else {
            target->DragLeave();
        }
    }
    // Gives up only this function's reference; a target that kept its own keeps the object alive
    // and counted.
    data->Release();
    return result;
}

// Returns a copy made under the lock, so later drags do not change what the caller holds.
std::vector<DragRecord> drags() {
    OleState& s = ole();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.drags;
}

void clearDrags() {
    OleState& s = ole();
    std::lock_guard<std::mutex> guard(s.lock);
    s.drags.clear();
}

size_t liveDataObjects() {
    return liveObjects.load();
}

size_t registeredDropTargets() {
    OleState& s = ole();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.targets.size();
}

} // namespace win32sim
