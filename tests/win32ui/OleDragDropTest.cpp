/*
 * Drives OLE drags over a simulated desktop and checks the calls the drop targets get, the effect
 * that comes back and that no data object, registration or memory block is left behind. The
 * fixture lays out a host window with children, and its three recording targets write into one
 * shared call log. Input is scripted: the drag helper queues the steps for the modal loop first
 * and then enters DoDragDrop, which plays them. The helper clears the window message log but
 * neither the call log nor the drag records, so a test that drags repeatedly must clear those or
 * count on from them. The later tests work on registration, drags coming from outside, data
 * objects and data sources without that helper.
 */
#include "InputFixture.h"
#include "afxole.h"
#include "win32sim_ole.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string pointText(CPoint p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::wstring wide(const std::string& utf8) {
    // UTF-16 never needs more units than UTF-8 needs bytes, so the byte count is room enough:
    // "Grüße €" is 11 bytes and 7 units. The length passed in leaves out the terminator, so n
    // counts characters only. An empty or failing conversion gives n = 0 and an empty string.
    std::wstring out(utf8.size() + 1, L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), static_cast<int>(utf8.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

// The text of a block, read no further than the block.
std::wstring blockText(HGLOBAL block) {
    const size_t units = GlobalSize(block) / sizeof(WCHAR);
    const auto* p = static_cast<const WCHAR*>(GlobalLock(block));
    if (p == nullptr)
        return {};
    // Without a terminator the search stops at p + units, so a block of the four units "abcd"
    // yields all four. The string is copied out before the unlock, after which p must not be used.
    std::wstring text(p, static_cast<size_t>(std::find(p, p + units, L'\0') - p));
    GlobalUnlock(block);
    return text;
}

// A target that logs each call as "<name> <call> <client point>" and answers as configured.
class RecordingTarget : public COleDropTarget {
public:
    RecordingTarget(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

    // The tests compare these answers with the effects the source allows; the answer to the latest
    // enter or over decides whether the release becomes a drop or a leave.
    DROPEFFECT enterAnswer = DROPEFFECT_COPY;
    DROPEFFECT overAnswer = DROPEFFECT_COPY;
    BOOL dropAnswer = TRUE;
    std::wstring droppedText;
    bool destroyOnDrop = false; // destroys its window, and with it this target, from inside OnDrop
    // The unique_ptr that owns this target, needed only with destroyOnDrop; while it is null the
    // flag has no effect.
    std::unique_ptr<RecordingTarget>* self = nullptr;

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject*, DWORD, CPoint point) override {
        calls_.push_back(name_ + " enter " + pointText(point) + mismatch(wnd));
        return enterAnswer;
    }
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject*, DWORD, CPoint point) override {
        calls_.push_back(name_ + " over " + pointText(point) + mismatch(wnd));
        return overAnswer;
    }
    void OnDragLeave(CWnd* wnd) override { calls_.push_back(name_ + " leave" + mismatch(wnd)); }
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
        // The effect is logged as a number, so DROPEFFECT_COPY appears as "effect 1" in the
        // expected calls.
        calls_.push_back(name_ + " drop " + pointText(point) + " effect " + std::to_string(effect) + mismatch(wnd));
        if (HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT)) {
            droppedText = blockText(block);
            // GetGlobalData hands out a copy that belongs to the caller; without this the block
            // count in TearDown would not return to its start.
            GlobalFree(block);
        }
        // Logging and reading the data come first because reset() deletes this object. From then
        // on no member may be touched, which is why the branch returns a constant and not
        // dropAnswer.
        if (destroyOnDrop && self != nullptr) {
            DestroyWindow(m_hWnd);
            self->reset();
            return TRUE;
        }
        return dropAnswer;
    }

private:
    // Adds nothing when the call names the window the target is registered for. A wrong or null
    // window changes the logged line, so each comparison of the calls checks the window too.
    std::string mismatch(CWnd* wnd) const { return wnd != nullptr && wnd->m_hWnd == m_hWnd ? "" : " (wrong window)"; }

    // A reference, so that calls to different targets land in one list and their order, such as "A
    // leave" before "B enter", can be compared. The vector must outlive the target.
    std::vector<std::string>& calls_;
    std::string name_;
};

// One input of a scripted drag; a move names its window by letter (see OleDragDropTest::byName).
struct Step {
    enum Kind { Move, Release, Escape, Quit } kind;
    // Read for Move alone, as is the point below, which is in that window's client coordinates.
    // The other kinds leave both at their defaults.
    char window = 0;
    POINT client{};
};

// Sets up the windows, targets and drag script that the tests share. Windows a, b and p carry
// targets; c is a child of p without one, and s and the host have none, so a press on s starts a
// drag with no target under the pointer.
class OleDragDropTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // Taken before the test allocates anything, as the level TearDown expects to find again.
        blocksBefore = win32sim::liveGlobalBlocks();
        win32sim::clearDrags();
        host = window(nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, L"Host");
        a = window(host, WS_CHILD | WS_VISIBLE, {10, 10, 110, 60});
        b = window(host, WS_CHILD | WS_VISIBLE, {150, 10, 250, 60});
        p = window(host, WS_CHILD | WS_VISIBLE, {10, 100, 210, 200});
        // Placed at 10,10 inside p, so the point 5,6 of c is 15,16 of p; the expected calls to P
        // rely on this offset.
        c = window(p, WS_CHILD | WS_VISIBLE, {10, 10, 60, 40});
        s = window(host, WS_CHILD | WS_VISIBLE, {300, 200, 380, 260});
        win32sim::pumpMessages();
        targetA = std::make_unique<RecordingTarget>(calls, "A");
        targetB = std::make_unique<RecordingTarget>(calls, "B");
        targetP = std::make_unique<RecordingTarget>(calls, "P");
        // B refuses both on entering and on moving, whereas A and P accept a copy unless a test
        // changes them.
        targetB->enterAnswer = targetB->overAnswer = DROPEFFECT_NONE;
        ASSERT_TRUE(targetA->Register(CWnd::FromHandle(a)));
        ASSERT_TRUE(targetB->Register(CWnd::FromHandle(b)));
        ASSERT_TRUE(targetP->Register(CWnd::FromHandle(p)));
    }

    void TearDown() override {
        // Deleting a target revokes its registration, which the count of zero below depends on. A
        // target that already deleted itself during a drop has left a null pointer here, and
        // resetting that does nothing.
        targetA.reset();
        targetB.reset();
        targetP.reset();
        InputFixture::TearDown();
        // Nothing a drag made outlives it.
        EXPECT_EQ(win32sim::liveDataObjects(), 0u);
        EXPECT_EQ(win32sim::registeredDropTargets(), 0u);
        EXPECT_EQ(win32sim::liveGlobalBlocks(), blocksBefore);
        win32sim::clearDrags();
    }

    static POINT screen(HWND hwnd, POINT client) {
        // The point was passed by value, so the conversion changes only the local copy and the
        // caller's client point stays as it was.
        ClientToScreen(hwnd, &client);
        return client;
    }

    // Presses the left button at the client point of `pressOn`, then drags "Grüße €" from there through the steps.
    DROPEFFECT drag(HWND pressOn, POINT pressAt, const std::vector<Step>& steps, DWORD allowed = DROPEFFECT_COPY,
                    LPCRECT startRect = nullptr) {
        win32sim::mouseMove(screen(pressOn, pressAt));
        win32sim::mouseDown();
        // The press is delivered to its window and then wiped from the log, so that whatever input
        // the log holds after the drag must have leaked out of the drag loop.
        win32sim::pumpMessages();
        log.clear();
        // All steps are queued before DoDragDrop, since that call does not return until the drag
        // is over. The step is captured by value because it runs later, and its window and screen
        // position are worked out only then.
        for (const Step& step : steps)
            win32sim::onModal([this, step](HWND) {
                switch (step.kind) {
                case Step::Move:
                    win32sim::mouseMove(screen(byName(step.window), step.client));
                    break;
                case Step::Release:
                    win32sim::mouseUp();
                    break;
                case Step::Escape:
                    win32sim::pressKey(VK_ESCAPE);
                    break;
                case Step::Quit:
                    // The exit code 3 is an arbitrary mark by which the quit test recognises this
                    // message when it is posted again.
                    PostQuitMessage(3);
                    break;
                }
                return true;
            });
        auto* source = new COleDataSource;
        source->CacheGlobalData(CF_UNICODETEXT, textBlock("Grüße €"));
        const DROPEFFECT effect = source->DoDragDrop(allowed, startRect);
        // Gives up the reference that came with new. The source and the block cached in it live on
        // only if something else still holds a reference, so the pointer must not be used after
        // this.
        source->InternalRelease();
        return effect;
    }

    HWND byName(char name) const {
        switch (name) {
        case 'A':
            return a;
        case 'B':
            return b;
        case 'C':
            return c;
        case 'P':
            return p;
        case 'H':
            return host;
        default:
            // Every letter without a case of its own ends here, 'S' among them, so a mistyped
            // letter silently means the plain source window.
            return s;
        }
    }

    static HGLOBAL textBlock(const std::string& utf8) {
        const std::wstring text = wide(utf8);
        // One unit more than the text, for the terminator that c_str() supplies: the 7 units of
        // "Grüße €" make a block of 8. The caller owns the block until it hands it to a data
        // source.
        const SIZE_T bytes = (text.size() + 1) * sizeof(WCHAR);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        return block;
    }

    size_t blocksBefore = 0;
    HWND host = nullptr, a = nullptr, b = nullptr, p = nullptr, c = nullptr, s = nullptr;
    // Declared before the targets that refer to it, so it is destroyed after them.
    std::vector<std::string> calls;
    std::unique_ptr<RecordingTarget> targetA, targetB, targetP;
};

TEST_F(OleDragDropTest, TheDragLoopCallsTheTargetsUnderThePointerAndDropsOnTheLastThatAccepted) {
    struct Case {
        const char* name;
        // What A answers in this row; B keeps refusing and P keeps accepting throughout.
        DROPEFFECT aEnter, aOver;
        bool pressOnA; // else on the plain source window
        std::vector<Step> steps;
        std::vector<std::string> calls;
        DROPEFFECT effect;
        win32sim::DragEnd end;
        char dropWindow; // 'A', 'P' or 0
    };
    using S = Step;
    // A move causes either an enter or an over, never both, and a drop repeats the point of the
    // last move: moves to 5,6 and 7,8 give "enter 5,6", "over 7,8", "drop 7,8". A release over a
    // target whose last answer leaves no allowed effect gives a leave and ends as Released, while
    // Escape ends as Cancelled.
    const Case cases[] = {
        {"moves over one target, then the release",
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         false,
         {{S::Move, 'A', {5, 6}}, {S::Move, 'A', {7, 8}}, {S::Release}},
         {"A enter 5,6", "A over 7,8", "A drop 7,8 effect 1"},
         DROPEFFECT_COPY,
         win32sim::DragEnd::Dropped,
         'A'},
        {"released over a target that refuses",
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         false,
         {{S::Move, 'A', {5, 6}}, {S::Move, 'B', {5, 6}}, {S::Release}},
         {"A enter 5,6", "A leave", "B enter 5,6", "B leave"},
         DROPEFFECT_NONE,
         win32sim::DragEnd::Released,
         0},
        {"escape cancels",
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         false,
         {{S::Move, 'A', {5, 6}}, {S::Escape}},
         {"A enter 5,6", "A leave"},
         DROPEFFECT_NONE,
         win32sim::DragEnd::Cancelled,
         0},
        {"the last answer decides",
         DROPEFFECT_COPY,
         DROPEFFECT_NONE,
         false,
         {{S::Move, 'A', {5, 6}}, {S::Move, 'A', {6, 6}}, {S::Release}},
         {"A enter 5,6", "A over 6,6", "A leave"},
         DROPEFFECT_NONE,
         win32sim::DragEnd::Released,
         0},
        {"an effect the source does not allow is none",
         DROPEFFECT_MOVE,
         DROPEFFECT_MOVE,
         false,
         {{S::Move, 'A', {5, 6}}, {S::Release}},
         {"A enter 5,6", "A leave"},
         DROPEFFECT_NONE,
         win32sim::DragEnd::Released,
         0},
        {"a child without a target leads to its parent's, in the parent's coordinates",
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         false,
         {{S::Move, 'C', {5, 6}}, {S::Release}},
         {"P enter 15,16", "P drop 15,16 effect 1"},
         DROPEFFECT_COPY,
         win32sim::DragEnd::Dropped,
         'P'},
        {"leaving and coming back enters again",
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         false,
         {{S::Move, 'A', {5, 6}}, {S::Move, 'H', {300, 100}}, {S::Move, 'A', {9, 9}}, {S::Release}},
         {"A enter 5,6", "A leave", "A enter 9,9", "A drop 9,9 effect 1"},
         DROPEFFECT_COPY,
         win32sim::DragEnd::Dropped,
         'A'},
        {"the target under the pointer at the start is entered at once",
         DROPEFFECT_COPY,
         DROPEFFECT_COPY,
         true,
         {{S::Release}},
         {"A enter 5,6", "A drop 5,6 effect 1"},
         DROPEFFECT_COPY,
         win32sim::DragEnd::Dropped,
         'A'},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        calls.clear();
        win32sim::clearDrags();
        // The targets live through all rows, so the answers and the dropped text of the row before
        // have to be replaced.
        targetA->enterAnswer = k.aEnter;
        targetA->overAnswer = k.aOver;
        targetA->droppedText.clear();
        // Pressing on A at 5,6 puts the pointer over a target before any move, which is how that
        // row gets "A enter 5,6" from a script holding nothing but the release.
        const DROPEFFECT effect = k.pressOnA ? drag(a, {5, 6}, k.steps) : drag(s, {5, 5}, k.steps);
        EXPECT_EQ(calls, k.calls);
        EXPECT_EQ(effect, k.effect);
        const auto records = win32sim::drags();
        // One record per drag, and the records were cleared at the top of the row, so index 0 is
        // this row's drag.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].formats, (std::vector<CLIPFORMAT>{CF_UNICODETEXT}));
        EXPECT_EQ(records[0].text, "Grüße €");
        EXPECT_EQ(records[0].allowedEffects, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(records[0].end, k.end);
        EXPECT_EQ(records[0].effect, k.effect);
        const HWND expectedDrop = k.dropWindow == 'A' ? a : k.dropWindow == 'P' ? p : nullptr;
        EXPECT_EQ(records[0].dropWindow, expectedDrop);
        if (k.dropWindow == 'A') {
            EXPECT_EQ(targetA->droppedText, wide("Grüße €"));
        }
        // The drag's input is its own: no window saw it, and the capture is given back.
        EXPECT_TRUE(input().empty()) << input().size() << " input messages reached windows";
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(win32sim::modalDepth(), 0u);
        // Zero means the loop consumed the whole script; a drag that ended too early would leave
        // steps behind. They are cleared next so that a failing row cannot feed its rest to the
        // following one.
        EXPECT_EQ(win32sim::modalStepsLeft(), 0u);
        win32sim::clearModalSteps();
        // The Escape row ends with the button still down, and the next row has to begin with a
        // fresh press.
        win32sim::mouseUp();
        win32sim::pumpMessages();
    }
}

TEST_F(OleDragDropTest, AStartRectangleHoldsTheDragBackUntilThePointerLeavesIt) {
    const POINT start = screen(s, {5, 5});
    // In screen coordinates, with right and bottom exclusive: three pixels to each side of the
    // press, 7 by 7 in all. The move to 6,6 is one pixel away and stays inside.
    const RECT around{start.x - 3, start.y - 3, start.x + 4, start.y + 4};
    // Released inside: no drag at all.
    EXPECT_EQ(drag(s, {5, 5}, {{Step::Move, 'S', {6, 6}}, {Step::Release}}, DROPEFFECT_COPY, &around),
              static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_TRUE(win32sim::drags().empty());
    EXPECT_TRUE(calls.empty());
    win32sim::pumpMessages();
    // Out of it the drag runs, the pointer's position the first one it looks at.
    EXPECT_EQ(drag(s, {5, 5}, {{Step::Move, 'A', {5, 6}}, {Step::Release}}, DROPEFFECT_COPY, &around),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(calls, (std::vector<std::string>{"A enter 5,6", "A drop 5,6 effect 1"}));
    // Still one, because the attempt that never left the rectangle made no record.
    EXPECT_EQ(win32sim::drags().size(), 1u);
}

TEST_F(OleDragDropTest, AQuitMessageOrAResponderThatGivesUpCancelsTheDrag) {
    // WM_QUIT ends the drag and is posted again for the loop outside.
    EXPECT_EQ(drag(s, {5, 5}, {{Step::Move, 'A', {5, 6}}, {Step::Quit}}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(calls, (std::vector<std::string>{"A enter 5,6", "A leave"}));
    MSG msg{};
    // Taken out of the queue, so that the quit meant for an outer loop cannot end the second drag
    // below.
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    // Neither ending releases the button by itself, so it is let go here before the next press.
    win32sim::mouseUp();
    win32sim::pumpMessages();

    // Nothing scripted: the loop gives up with its fault and the drag is cancelled.
    calls.clear();
    // The script ends after the move with the button still held, leaving the loop with nothing
    // that could finish the drag.
    EXPECT_EQ(drag(s, {5, 5}, {{Step::Move, 'A', {5, 6}}}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(calls, (std::vector<std::string>{"A enter 5,6", "A leave"}));
    ASSERT_EQ(win32sim::modalFaults().size(), 1u);
    EXPECT_EQ(win32sim::modalFaults()[0].message, "modal loop never ended");
    win32sim::clearModalFaults();
    const auto records = win32sim::drags();
    // The records were not cleared in between: the first is the drag ended by the quit, the second
    // the one that was given up.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].end, win32sim::DragEnd::Cancelled);
    EXPECT_EQ(records[1].end, win32sim::DragEnd::Cancelled);
}

TEST_F(OleDragDropTest, ATargetMayDestroyItsWindowAndItselfWhileDropping) {
    targetA->destroyOnDrop = true;
    targetA->self = &targetA;
    // The TRUE returned from OnDrop still counts, so the copy is reported although the target is
    // gone by then, and no leave follows the drop.
    EXPECT_EQ(drag(s, {5, 5}, {{Step::Move, 'A', {5, 6}}, {Step::Release}}), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(calls, (std::vector<std::string>{"A enter 5,6", "A drop 5,6 effect 1"}));
    EXPECT_EQ(targetA, nullptr);
    EXPECT_FALSE(IsWindow(a));
    // B and P remain; A's registration went with its window and target.
    EXPECT_EQ(win32sim::registeredDropTargets(), 2u);
}

TEST_F(OleDragDropTest, OneTargetPerWindowAndOneWindowPerTarget) {
    std::vector<std::string> ignored;
    RecordingTarget second(ignored, "2");
    EXPECT_FALSE(second.Register(CWnd::FromHandle(a)));   // a has one
    EXPECT_FALSE(targetA->Register(CWnd::FromHandle(s))); // targetA serves a
    EXPECT_FALSE(second.Register(nullptr));
    HWND gone = window(host, WS_CHILD, {0, 0, 5, 5});
    CWnd* goneWnd = CWnd::FromHandle(gone);
    // The handle value is kept from before the destruction, so that the CWnd below can carry a
    // handle that no longer names a window.
    HWND goneHandle = goneWnd->m_hWnd;
    DestroyWindow(gone);
    CWnd dead;
    dead.m_hWnd = goneHandle;
    EXPECT_FALSE(second.Register(&dead));
    // Cleared so that the destructor of this CWnd finds no stale handle to act on.
    dead.m_hWnd = nullptr;
    // The refused attempts changed nothing: A, B and P are still the registered ones.
    EXPECT_EQ(win32sim::registeredDropTargets(), 3u);

    // Revoking frees the window for another target; deleting a target revokes it.
    targetA->Revoke();
    // Asking OLE directly shows that Revoke removed the registration itself and not just the
    // target's own note of it.
    EXPECT_EQ(RevokeDragDrop(a), DRAGDROP_E_NOTREGISTERED);
    EXPECT_TRUE(second.Register(CWnd::FromHandle(a)));
    targetB.reset();
    // P and the second target, which now serves a; revoking the latter leaves P alone.
    EXPECT_EQ(win32sim::registeredDropTargets(), 2u);
    second.Revoke();
    EXPECT_EQ(win32sim::registeredDropTargets(), 1u);
}

TEST_F(OleDragDropTest, ADragFromAnotherApplicationMakesTheSameTargetCalls) {
    struct Case {
        const char* name;
        char window; // 'A', 'B', 'C' (child of P) or 'S' (no target)
        win32sim::DragIntoResult expected;
        std::vector<std::string> calls;
    };
    // Unlike a drag of this process, dragInto follows the enter with an over at the same point
    // before it drops or leaves, so the rows with a target list three calls each.
    const Case cases[] = {
        {"accepted",
         'A',
         {true, DROPEFFECT_COPY, DROPEFFECT_COPY, true, DROPEFFECT_COPY},
         {"A enter 5,6", "A over 5,6", "A drop 5,6 effect 1"}},
        {"refused",
         'B',
         {true, DROPEFFECT_NONE, DROPEFFECT_NONE, false, DROPEFFECT_NONE},
         {"B enter 5,6", "B over 5,6", "B leave"}},
        {"through the parent",
         'C',
         {true, DROPEFFECT_COPY, DROPEFFECT_COPY, true, DROPEFFECT_COPY},
         {"P enter 15,16", "P over 15,16", "P drop 15,16 effect 1"}},
        {"no target", 'S', {false, DROPEFFECT_NONE, DROPEFFECT_NONE, false, DROPEFFECT_NONE}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        calls.clear();
        const HWND hwnd = k.window == 'A' ? a : k.window == 'B' ? b : k.window == 'C' ? c : s;
        const auto r = win32sim::dragInto(hwnd, {5, 6}, {win32sim::unicodeText("Grüße €")});
        EXPECT_EQ(r.targetFound, k.expected.targetFound);
        EXPECT_EQ(r.enterEffect, k.expected.enterEffect);
        EXPECT_EQ(r.overEffect, k.expected.overEffect);
        EXPECT_EQ(r.dropCalled, k.expected.dropCalled);
        EXPECT_EQ(r.effect, k.expected.effect);
        EXPECT_EQ(calls, k.calls);
    }
    // Left from the first row, the only one that drops on A.
    EXPECT_EQ(targetA->droppedText, wide("Grüße €"));
    EXPECT_TRUE(win32sim::drags().empty()); // not a drag of this process
}

TEST_F(OleDragDropTest, DataObjectsOfferTheirFormatsAndHandOutCopies) {
    struct Case {
        const char* name;
        win32sim::ClipData data;
        BOOL text, files;
        // The exact size, terminator included where there is one: 7 characters and a terminator
        // make 8 units, while the bare "abcd" stays at 4. Unused in the files row, which gets no
        // copy.
        SIZE_T bytes; // of the CF_UNICODETEXT copy
        std::wstring read;
    };
    const Case cases[] = {
        {"text", win32sim::unicodeText("Grüße €"), TRUE, FALSE, 8 * sizeof(WCHAR), wide("Grüße €")},
        {"files only", win32sim::fileList({"/home/user/a.txt"}), FALSE, TRUE, 0, L""},
        {"units without a terminator", win32sim::unicodeUnits(u"abcd"), TRUE, FALSE, 4 * sizeof(WCHAR), L"abcd"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        COleDataObject data;
        data.Attach(win32sim::foreignDataObject({k.data}));
        EXPECT_EQ(win32sim::liveDataObjects(), 1u);
        EXPECT_EQ(data.IsDataAvailable(CF_UNICODETEXT), k.text);
        EXPECT_EQ(data.IsDataAvailable(CF_HDROP), k.files);
        HGLOBAL copy = data.GetGlobalData(CF_UNICODETEXT);
        EXPECT_EQ(copy != nullptr, k.text != FALSE);
        if (copy != nullptr) {
            EXPECT_EQ(GlobalSize(copy), k.bytes);
            EXPECT_EQ(blockText(copy), k.read);
            // GlobalFree returns null on success. The copy is the caller's to free, apart from the
            // data object's own block.
            EXPECT_EQ(GlobalFree(copy), nullptr);
        }
    }
    EXPECT_EQ(win32sim::liveDataObjects(), 0u); // each released with its COleDataObject

    // With nothing attached the object answers that no format is there and hands out null.
    COleDataObject empty;
    EXPECT_FALSE(empty.IsDataAvailable(CF_UNICODETEXT));
    EXPECT_EQ(empty.GetGlobalData(CF_UNICODETEXT), nullptr);
}

TEST_F(OleDragDropTest, ADataSourceOwnsWhatItCachesUntilItsLastRelease) {
    const size_t before = win32sim::liveGlobalBlocks();
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, textBlock("old"));
    source->CacheGlobalData(CF_UNICODETEXT, textBlock("new")); // the old block is freed
    // Two blocks were handed over but one is left, since caching a format again replaces its
    // block.
    EXPECT_EQ(win32sim::liveGlobalBlocks(), before + 1);

    COleDataObject data;
    data.Attach(source->GetDataObject());
    // One reference from new and one held through the attached data object.
    EXPECT_EQ(source->m_dwRef, 2u);
    HGLOBAL copy = data.GetGlobalData(CF_UNICODETEXT);
    EXPECT_EQ(blockText(copy), L"new");
    GlobalFree(copy);
    // The format matches and only the medium differs, so the refusal must come from TYMED_NULL.
    FORMATETC other{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_NULL};
    EXPECT_FALSE(data.IsDataAvailable(CF_UNICODETEXT, &other)); // only global memory is carried
    EXPECT_FALSE(data.IsDataAvailable(CF_HDROP));

    EXPECT_EQ(source->InternalRelease(), 1u); // the data object still holds it
    EXPECT_EQ(win32sim::liveDataObjects(), 1u);
    // Drops the last reference, which destroys the source together with its cached block; the
    // source pointer is dead from here on.
    data.Release();
    EXPECT_EQ(win32sim::liveDataObjects(), 0u);
    EXPECT_EQ(win32sim::liveGlobalBlocks(), before);
}

} // namespace
