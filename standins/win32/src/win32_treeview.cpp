// The tree view class: items, expansion, the caret selection and their notifications, hit testing, painting with
// custom draw, and scrolling by rows. The geometry and the notification order are documented in win32_treeview.h.
#include "win32_treeview.h"
#include "win32_rowscroll.h"
#include "win32_state.h"

#include "win32_gdi.h"
#include "win32_scroll.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Id = uintptr_t;

constexpr int defaultIndent = 19;
constexpr int minimumIndent = 4;
constexpr int minimumItemHeight = 16;
constexpr int buttonBox = 9;
constexpr int labelPadding = 3;
constexpr int childrenUnset = INT_MIN; // no TVIF_CHILDREN given: the inserted children count
// Marks a colour that was not set. backgroundOf and textOf replace it with the system colour when
// painting, while the colour messages hand it back to the caller as -1.
constexpr COLORREF systemColour = static_cast<COLORREF>(-1);

// Links are ids, not pointers, so an item can be deleted without leaving dangling references. A
// `parent` of 0 means a root, and the order of `kids` is the order on screen.
struct Item {
    Id parent = 0;
    std::vector<Id> kids;
    std::wstring text;
    LPARAM param = 0;
    UINT state = 0;
    int children = childrenUnset;
    int image = 0;
    int selectedImage = 0;
};

// One tree's state. Handlers hold a shared copy while they notify, so a parent that destroys the tree meanwhile
// leaves them a live object; `self` is cleared then and they stop. Items are found by handle every time, because a
// parent may delete them from inside any notification.
struct Tree {
    HWND self = nullptr;
    // In a std::map an item's address stays valid while others are inserted or erased. Only
    // erasing that very item invalidates a pointer from find, which is why pointers are fetched
    // again after a notification.
    std::map<Id, Item> items;
    std::vector<Id> roots;
    Id caret = 0;
    int indent = defaultIndent;
    // Zero or less means the height follows the font; see itemHeight.
    int fixedHeight = -1;
    HFONT font = nullptr;
    COLORREF background = systemColour;
    COLORREF textColour = systemColour;
    bool focused = false;
    // The shown rows in order and each one's index, worked out again only once they changed. Their number is kept
    // up to date by the changes themselves, since every insertion and expansion sets the scroll range from it.
    std::vector<Id> shownRows;
    std::unordered_map<Id, int> rowOfShown;
    bool rowsStale = false;
    int shownCount = 0;
    bool countStale = false;

    bool alive() const { return self != nullptr && IsWindow(self); }
    Item* find(Id id) {
        auto it = items.find(id);
        return it != items.end() ? &it->second : nullptr;
    }
    Item* find(HTREEITEM h) { return find(reinterpret_cast<Id>(h)); }
    // items.at throws for an unknown parent, so callers pass 0 or the id of an item that exists.
    std::vector<Id>& siblingsOf(Id parent) { return parent != 0 ? items.at(parent).kids : roots; }
    // Styles are read when used, so SetWindowLong takes effect at once.
    bool has(DWORD bits) const { return (static_cast<DWORD>(GetWindowLongW(self, GWL_STYLE)) & bits) != 0; }
};

using TreePtr = std::shared_ptr<Tree>;

// Guards only the map of trees, not the trees themselves. It is not recursive, so it is released
// before any message is sent.
std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}

std::unordered_map<HWND, TreePtr>& registry() {
    static std::unordered_map<HWND, TreePtr> trees;
    return trees;
}

TreePtr treeOf(HWND hwnd) {
    std::lock_guard<std::mutex> guard(registryLock());
    auto it = registry().find(hwnd);
    return it != registry().end() ? it->second : nullptr;
}

// Handles of every tree come from one counter, so a deleted item's handle never names another item.
Id newId() {
    // The counter starts above 0, which leaves 0 free to mean no item, no caret or the root level.
    static std::atomic<Id> next{0x1000};
    return next.fetch_add(1);
}

HTREEITEM handle(Id id) {
    return reinterpret_cast<HTREEITEM>(id);
}

LRESULT CALLBACK treeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct TreeClass {
    TreeClass() { win32impl::registerSystemClass(WC_TREEVIEWW, treeProc, 0); }
} const treeClass;

// ---- structure

bool hasChildren(const Item& item) {
    // A count given by the caller wins over the real children. An item with a count of 1 and no
    // kids still gets a button and can be expanded, so the parent may fill it during
    // TVN_ITEMEXPANDING; a count of 0 hides the button even if there are kids.
    if (item.children == childrenUnset)
        return !item.kids.empty();
    return item.children != 0; // I_CHILDRENCALLBACK counts as having some
}

int levelOf(Tree& t, Id id) {
    int level = 0;
    // A root has level 0 and its child level 1. An unknown id also gives 0.
    for (Item* it = t.find(id); it != nullptr && it->parent != 0; it = t.find(it->parent))
        ++level;
    return level;
}

// Columns before the item's label.
int columnsOf(Tree& t, Id id) {
    // TVS_LINESATROOT gives the roots a column of their own. With an indent of 19, a root's label
    // then starts at 19 and its child's at 38; without the style they start at 0 and 19.
    return levelOf(t, id) + (t.has(TVS_LINESATROOT) ? 1 : 0);
}

bool hasButton(Tree& t, Id id) {
    const Item* it = t.find(id);
    // Without TVS_LINESATROOT a root has no column before its label, so there is no place for a
    // button.
    return it != nullptr && t.has(TVS_HASBUTTONS) && hasChildren(*it) && columnsOf(t, id) > 0;
}

// Strict: an item is not its own ancestor. Callers that want the item included compare the ids as
// well.
bool isAncestor(Tree& t, Id ancestor, Id id) {
    for (Item* it = t.find(id); it != nullptr && it->parent != 0; it = t.find(it->parent))
        if (it->parent == ancestor)
            return true;
    return false;
}

bool isShown(Tree& t, Id id) {
    // An item is shown when the whole chain above it is expanded. Its own expanded bit does not
    // matter, and neither does the scroll position.
    for (Item* it = t.find(id); it != nullptr && it->parent != 0;) {
        Item* parent = t.find(it->parent);
        if (parent == nullptr || (parent->state & TVIS_EXPANDED) == 0)
            return false;
        it = parent;
    }
    return t.find(id) != nullptr;
}

// Parents come before their children, and collapsed branches are skipped, which gives the rows
// from top to bottom.
void appendShown(Tree& t, const std::vector<Id>& level, std::vector<Id>& out) {
    for (Id id : level) {
        out.push_back(id);
        const Item& it = t.items.at(id);
        if ((it.state & TVIS_EXPANDED) != 0)
            appendShown(t, it.kids, out);
    }
}

// Every row, from the top of the tree (not from the first shown row).
const std::vector<Id>& rowsOf(Tree& t) {
    // Rebuilds the list, the index and the count together, so they always agree afterwards. The
    // returned reference points into the cache and a later call may refill it, so code that
    // notifies while going through the rows takes a copy.
    if (t.rowsStale) {
        t.shownRows.clear();
        appendShown(t, t.roots, t.shownRows);
        t.rowOfShown.clear();
        for (size_t row = 0; row < t.shownRows.size(); ++row)
            t.rowOfShown[t.shownRows[row]] = static_cast<int>(row);
        t.rowsStale = false;
        t.shownCount = static_cast<int>(t.shownRows.size());
        t.countStale = false;
    }
    return t.shownRows;
}

// A linear search for sibling lists and copied rows; for the cached rows shownRowOf uses the index
// instead.
int rowIndex(const std::vector<Id>& rows, Id id) {
    auto it = std::find(rows.begin(), rows.end(), id);
    return it != rows.end() ? static_cast<int>(it - rows.begin()) : -1;
}

// The item's row among the shown rows, -1 when it is not shown.
int shownRowOf(Tree& t, Id id) {
    rowsOf(t);
    auto it = t.rowOfShown.find(id);
    return it != t.rowOfShown.end() ? it->second : -1;
}

int shownTotal(Tree& t) {
    // Uses the running count while it is reliable, so filling a large tree does not rebuild the
    // row list on each insertion.
    return t.countStale ? static_cast<int>(rowsOf(t).size()) : t.shownCount;
}

// Rows shown under an item while it is expanded.
int rowsUnder(Tree& t, const Item& item) {
    int rows = 0;
    for (Id kid : item.kids) {
        const Item& it = t.items.at(kid);
        // An expanded child brings its own rows along: three kids, one of them expanded with two
        // kids, make 5. The item's own row is not counted.
        rows += 1 + ((it.state & TVIS_EXPANDED) != 0 ? rowsUnder(t, it) : 0);
    }
    return rows;
}

// After any change of the items or of which are expanded; `added` rows became shown (negative: hidden), when known.
void rowsChanged(Tree& t, const int* added) {
    // The row list goes stale on each change, but the count survives when the difference is known:
    // 10 rows and an expansion of 3 make 13. Once the count is stale, differences are ignored
    // until rowsOf counts again.
    t.rowsStale = true;
    if (added == nullptr)
        t.countStale = true;
    else if (!t.countStale)
        t.shownCount += *added;
}

// ---- measures

// Line height and text widths in the tree's font, measured on a screen DC.
class Measure {
public:
    // The tree's font must be selected before measuring; without one the default GUI font is used,
    // as in paint, so that measured and drawn widths agree.
    explicit Measure(const Tree& t) : hdc_(GetDC(nullptr)) {
        if (hdc_ != nullptr)
            old_ =
                SelectObject(hdc_, t.font != nullptr ? static_cast<HGDIOBJ>(t.font) : GetStockObject(DEFAULT_GUI_FONT));
    }
    // A copy would release the same DC twice.
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    ~Measure() {
        if (hdc_ == nullptr)
            return;
        // The previous font goes back in before the DC is released, so the tree's font is not left
        // selected in it.
        SelectObject(hdc_, old_);
        ReleaseDC(nullptr, hdc_);
    }
    int lineHeight() const {
        TEXTMETRICW tm{};
        // The fixed value stands in when there is no DC or the metrics fail, so row heights stay
        // positive.
        return hdc_ != nullptr && GetTextMetricsW(hdc_, &tm) ? static_cast<int>(tm.tmHeight) : 13;
    }
    int width(const std::wstring& text) const {
        SIZE size{};
        if (hdc_ == nullptr || text.empty() ||
            !GetTextExtentPoint32W(hdc_, text.c_str(), static_cast<int>(text.size()), &size))
            return 0;
        return static_cast<int>(size.cx);
    }

private:
    HDC hdc_;
    HGDIOBJ old_ = nullptr;
};

int itemHeight(const Tree& t) {
    if (t.fixedHeight > 0)
        return t.fixedHeight;
    // Never zero, because rowsThatFit and hitTest divide by it. A text height of 13 gives 17, and
    // a height of 10 is raised to the minimum of 16.
    return std::max(minimumItemHeight, Measure(t).lineHeight() + 4);
}

RECT clientOf(const Tree& t) {
    RECT client{};
    GetClientRect(t.self, &client);
    return client;
}

int rowsThatFit(const Tree& t) {
    // Only whole rows count: a client of 100 pixels with rows of 17 fits 5, and paint still draws
    // the partly visible sixth.
    return std::max(0, static_cast<int>(clientOf(t).bottom) / itemHeight(t));
}

void updateScroll(Tree& t) {
    if (!t.alive())
        return;
    const int total = shownTotal(t);
    // The difference is the furthest row that may come first: with 12 rows and 5 that fit it is 7,
    // which leaves the last row at the bottom. It is negative when the rows do not fill the
    // window.
    win32impl::setRowScrollRange(t.self, total - rowsThatFit(t));
}

void repaint(const Tree& t) {
    if (t.alive())
        InvalidateRect(t.self, nullptr, TRUE);
}

// The label, or the whole row; false for an item not shown (an ancestor collapsed).
bool itemRect(Tree& t, Id id, bool textOnly, RECT* out) {
    if (!isShown(t, id))
        return false;
    // Counted from the first visible row, so it is negative for an item scrolled off the top. Row
    // 7 with first row 5 and height 17 gives a rectangle from 34 to 51.
    const int row = shownRowOf(t, id) - win32impl::firstRow(t.self);
    const int h = itemHeight(t);
    RECT r{0, row * h, clientOf(t).right, (row + 1) * h};
    if (textOnly) {
        r.left = columnsOf(t, id) * t.indent;
        // The width is the text plus the padding on both sides. hitTest uses the same sum, so
        // clicks and drawing agree on where the label ends.
        r.right = r.left + Measure(t).width(t.items.at(id).text) + 2 * labelPadding;
    }
    *out = r;
    return true;
}

Id hitTest(Tree& t, POINT p, UINT* flags) {
    const RECT client = clientOf(t);
    UINT f = 0;
    if (p.y < 0)
        f |= TVHT_ABOVE;
    if (p.y >= client.bottom)
        f |= TVHT_BELOW;
    if (p.x < 0)
        f |= TVHT_TOLEFT;
    if (p.x >= client.right)
        f |= TVHT_TORIGHT;
    Id hit = 0;
    // A point outside the client area keeps its direction flags, two at once at a corner, and hits
    // no item.
    if (f == 0) {
        const std::vector<Id> rows = rowsOf(t);
        const int row = win32impl::firstRow(t.self) + static_cast<int>(p.y) / itemHeight(t);
        if (row >= static_cast<int>(rows.size())) {
            f = TVHT_NOWHERE;
        } else {
            hit = rows[static_cast<size_t>(row)];
            const int labelLeft = columnsOf(t, hit) * t.indent;
            // The last column before the label belongs to the button over its full width and the
            // row's full height, not just the drawn box. With the label at 38 and an indent of 19,
            // x from 19 to 37 is the button, or plain indent if the item has none.
            if (p.x < labelLeft)
                f = hasButton(t, hit) && p.x >= labelLeft - t.indent ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
            else if (p.x < labelLeft + Measure(t).width(t.items.at(hit).text) + 2 * labelPadding)
                f = TVHT_ONITEMLABEL;
            else
                f = TVHT_ONITEMRIGHT;
        }
    }
    if (flags != nullptr)
        *flags = f;
    return hit;
}

// ---- notifications

LRESULT notify(const TreePtr& t, UINT code, NMHDR& hdr) {
    // Without a window or a parent the answer is 0, which callers take as permission to go on.
    // Callers still have to check alive() afterwards, since the parent may have destroyed the
    // tree.
    if (!t->alive())
        return 0;
    HWND parent = GetParent(t->self);
    if (parent == nullptr)
        return 0;
    hdr.hwndFrom = t->self;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(t->self));
    hdr.code = code;
    return SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

TVITEMW describe(Tree& t, Id id) {
    TVITEMW out{};
    // Id 0 or a deleted item leaves the structure zeroed, which is how a notification says there
    // is no old or new item. The text is not included; the mask tells the parent so.
    if (const Item* it = t.find(id)) {
        out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        out.hItem = handle(id);
        out.state = it->state;
        out.stateMask = ~0U;
        out.lParam = it->param;
    }
    return out;
}

bool expand(const TreePtr& t, Id id, UINT code);

void scrollIntoView(Tree& t, Id id) {
    const int row = shownRowOf(t, id);
    if (row < 0)
        return;
    const int first = win32impl::firstRow(t.self);
    // At least one row counts as fitting, so a very low window still scrolls the item to the top.
    // With first row 2 and 5 that fit, row 9 makes row 5 the first, which puts the item on the
    // last whole row.
    const int fit = std::max(1, rowsThatFit(t));
    if (row < first)
        win32impl::setFirstRow(t.self, row);
    else if (row >= first + fit)
        win32impl::setFirstRow(t.self, row - fit + 1);
}

// Expands the collapsed ancestors, outermost first, and scrolls the item into view; false when one refused.
bool ensureVisible(const TreePtr& t, Id id) {
    // The ids are collected first because each expansion notifies the parent, which may delete
    // items. An ancestor that has vanished is skipped, and the isShown test below then decides.
    std::vector<Id> chain;
    for (Item* it = t->find(id); it != nullptr && it->parent != 0; it = t->find(it->parent))
        chain.push_back(it->parent);
    for (auto a = chain.rbegin(); a != chain.rend(); ++a) {
        const Item* ancestor = t->find(*a);
        if (ancestor != nullptr && (ancestor->state & TVIS_EXPANDED) == 0 && !expand(t, *a, TVE_EXPAND))
            return false;
        if (!t->alive())
            return false;
    }
    if (!isShown(*t, id))
        return false;
    scrollIntoView(*t, id);
    repaint(*t);
    return true;
}

bool select(const TreePtr& t, Id to, UINT action) {
    if (to != 0 && t->find(to) == nullptr)
        return false;
    // Choosing the caret again sends no selection notifications and only brings the item back into
    // view.
    if (to == t->caret) {
        if (to != 0)
            ensureVisible(t, to);
        return true;
    }
    // The item is revealed before the change is announced, so a parent that refuses to expand an
    // ancestor also prevents the selection.
    if (to != 0 && !ensureVisible(t, to))
        return false;
    NMTREEVIEWW nm{};
    nm.action = action;
    nm.itemOld = describe(*t, t->caret);
    nm.itemNew = describe(*t, to);
    // A nonzero answer is a refusal. The target is looked up again because the handler may have
    // deleted it.
    if (notify(t, TVN_SELCHANGINGW, nm.hdr) != 0 || !t->alive() || (to != 0 && t->find(to) == nullptr))
        return false;
    // Read only now, as the handler of TVN_SELCHANGINGW may have moved the caret itself. The
    // selected bit must be taken from the item that has it at this moment, so that only the caret
    // carries it.
    const Id old = t->caret;
    if (Item* it = t->find(old))
        it->state &= ~static_cast<UINT>(TVIS_SELECTED);
    if (Item* it = t->find(to))
        it->state |= TVIS_SELECTED;
    t->caret = to;
    repaint(*t);
    nm = NMTREEVIEWW{};
    nm.action = action;
    nm.itemOld = describe(*t, old);
    nm.itemNew = describe(*t, to);
    notify(t, TVN_SELCHANGEDW, nm.hdr);
    return true;
}

bool expand(const TreePtr& t, Id id, UINT code) {
    const Item* it = t->find(id);
    if (it == nullptr)
        return false;
    const bool expanded = (it->state & TVIS_EXPANDED) != 0;
    bool want = false;
    // TVE_TOGGLE is TVE_COLLAPSE and TVE_EXPAND combined, so masking with it isolates the action
    // and drops the other flags in the code.
    switch (code & TVE_TOGGLE) {
    case TVE_EXPAND:
        want = true;
        break;
    case TVE_COLLAPSE:
        want = false;
        break;
    case TVE_TOGGLE:
        want = !expanded;
        break;
    default:
        return false;
    }
    // Already as wanted: success, without notifications.
    if (want == expanded)
        return true;
    if (want && !hasChildren(*it))
        return false;
    NMTREEVIEWW nm{};
    nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew = describe(*t, id);
    if (notify(t, TVN_ITEMEXPANDINGW, nm.hdr) != 0 || !t->alive())
        return false;
    // The earlier pointer may be dead after the notification, so the item is looked up again.
    Item* item = t->find(id);
    if (item == nullptr)
        return false;
    // Counted after TVN_ITEMEXPANDINGW, so children the parent inserted while answering are
    // included. An item inside a collapsed branch changes no visible rows, hence 0.
    const int under = isShown(*t, id) ? rowsUnder(*t, *item) : 0;
    const int added = want ? under : -under;
    // TVIS_EXPANDEDONCE stays set when the item is collapsed again.
    if (want)
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        item->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    rowsChanged(*t, &added);
    updateScroll(*t);
    repaint(*t);
    nm.itemNew = describe(*t, id);
    notify(t, TVN_ITEMEXPANDEDW, nm.hdr);
    // A collapse that hides the caret moves it to the collapsed item, so the selection stays on a
    // visible row. The checks come first because the handler of TVN_ITEMEXPANDEDW may have deleted
    // the item or the tree.
    if (!want && t->alive() && t->find(id) != nullptr && isAncestor(*t, id, t->caret))
        select(t, id, TVC_UNKNOWN);
    return true;
}

// Unlike appendShown, this enters collapsed branches too, so it finds whatever can be reached from
// the given level.
void appendAll(Tree& t, const std::vector<Id>& level, std::vector<Id>& out) {
    for (Id id : level) {
        if (const Item* it = t.find(id)) {
            out.push_back(id);
            appendAll(t, it->kids, out);
        }
    }
}

// Children come before their parent, so TVN_DELETEITEMW for a branch goes from the leaves up to
// its top.
void collectPostOrder(Tree& t, Id id, std::vector<Id>& out) {
    if (const Item* it = t.find(id)) {
        const std::vector<Id> kids = it->kids;
        for (Id kid : kids)
            collectPostOrder(t, kid, out);
        out.push_back(id);
    }
}

// Items a notification inserted under an item while it was being deleted went with it; their records go too.
void dropUnreachable(Tree& t) {
    std::vector<Id> reachable;
    appendAll(t, t.roots, reachable);
    // Reachable items are a subset of the stored ones, so equal counts mean nothing is orphaned
    // and the sort can be skipped.
    if (reachable.size() == t.items.size())
        return;
    std::sort(reachable.begin(), reachable.end());
    std::erase_if(t.items, [&](const auto& entry) {
        return !std::binary_search(reachable.begin(), reachable.end(), entry.first);
    });
}

bool removeItems(const TreePtr& t, HTREEITEM target) {
    std::vector<Id> tops;
    if (target == TVI_ROOT)
        tops = t->roots;
    else if (t->find(target) != nullptr)
        tops.push_back(reinterpret_cast<Id>(target));
    else
        return false;
    const Id caret = t->caret;
    // If the caret lies in what is being deleted, the selection is cleared and announced first,
    // while the item still exists and can be described. The zeroed itemNew tells the parent that
    // nothing is selected.
    if (caret != 0 &&
        std::any_of(tops.begin(), tops.end(), [&](Id top) { return top == caret || isAncestor(*t, top, caret); })) {
        NMTREEVIEWW nm{};
        nm.action = TVC_UNKNOWN;
        nm.itemOld = describe(*t, caret);
        t->items.at(caret).state &= ~static_cast<UINT>(TVIS_SELECTED);
        t->caret = 0;
        notify(t, TVN_SELCHANGEDW, nm.hdr);
        if (!t->alive())
            return true;
    }
    std::vector<Id> order;
    for (Id top : tops)
        collectPostOrder(*t, top, order);
    for (Id id : order) {
        if (t->find(id) == nullptr)
            continue; // deleted from inside an earlier notification
        NMTREEVIEWW nm{};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = handle(id);
        // The item stays in the tree during its own notification, and its param is passed along so
        // the parent can free what it attached to it.
        nm.itemOld.lParam = t->items.at(id).param;
        notify(t, TVN_DELETEITEMW, nm.hdr);
        Item* it = t->find(id);
        if (it == nullptr)
            continue;
        if (t->caret == id) // selected again from inside a notification
            t->caret = 0;
        // Fetched after the notification, since the parent may have rearranged the tree while
        // handling it.
        std::vector<Id>& siblings =
            it->parent != 0 && t->find(it->parent) != nullptr ? t->items.at(it->parent).kids : t->roots;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
        t->items.erase(id);
        rowsChanged(*t, nullptr); // before the next notification, which may ask for the rows
    }
    dropUnreachable(*t);
    rowsChanged(*t, nullptr);
    // The scroll range is updated once for the whole deletion. The count was marked unknown, so
    // this call also rebuilds the row list.
    updateScroll(*t);
    repaint(*t);
    return true;
}

// Compares character by character with towlower, so the order follows the C locale in force. A
// shorter label that is a prefix comes first: "ab" before "abc".
bool lessNoCase(const std::wstring& a, const std::wstring& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
        return std::towlower(static_cast<wint_t>(x)) < std::towlower(static_cast<wint_t>(y));
    });
}

Id insert(Tree& t, const TVINSERTSTRUCTW* in) {
    if (in == nullptr)
        return 0;
    Id parent = 0;
    if (in->hParent != nullptr && in->hParent != TVI_ROOT) {
        // An unknown parent fails the insertion with 0 before anything is stored.
        if (t.find(in->hParent) == nullptr)
            return 0;
        parent = reinterpret_cast<Id>(in->hParent);
    }
    const TVITEMW& spec = in->item;
    Item item;
    item.parent = parent;
    if ((spec.mask & TVIF_TEXT) != 0 && spec.pszText != nullptr)
        item.text = spec.pszText;
    if ((spec.mask & TVIF_PARAM) != 0)
        item.param = spec.lParam;
    // The selected bit is dropped because only select may set it, together with the caret;
    // otherwise two items could look selected.
    if ((spec.mask & TVIF_STATE) != 0)
        item.state = spec.state & spec.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
    if ((spec.mask & TVIF_CHILDREN) != 0)
        item.children = spec.cChildren;
    if ((spec.mask & TVIF_IMAGE) != 0)
        item.image = spec.iImage;
    if ((spec.mask & TVIF_SELECTEDIMAGE) != 0)
        item.selectedImage = spec.iSelectedImage;

    std::vector<Id>& siblings = t.siblingsOf(parent);
    size_t at = siblings.size();
    if (in->hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (in->hInsertAfter == TVI_SORT) {
        at = 0;
        // Stops at the first sibling that sorts after the new label, so equal labels keep their
        // insertion order: "b" added to "a", "B", "c" goes to index 2. This relies on the siblings
        // being in order already.
        while (at < siblings.size() && !lessNoCase(item.text, t.items.at(siblings[at]).text))
            ++at;
    } else if (in->hInsertAfter != TVI_LAST && in->hInsertAfter != nullptr) {
        // Filling in order inserts after the last sibling: found at once.
        const Id wanted = reinterpret_cast<Id>(in->hInsertAfter);
        auto after = !siblings.empty() && siblings.back() == wanted
                         ? siblings.end() - 1
                         : std::find(siblings.begin(), siblings.end(), wanted);
        // An insert-after handle that is not among these siblings is an error, not a request to
        // append.
        if (after == siblings.end())
            return 0;
        at = static_cast<size_t>(after - siblings.begin()) + 1;
    }
    const Id id = newId();
    t.items.emplace(id, std::move(item));
    t.siblingsOf(parent).insert(t.siblingsOf(parent).begin() + static_cast<std::ptrdiff_t>(at), id);
    const Item* above = t.find(parent);
    // The new row counts only if its parent is expanded and itself shown. `above` is null for a
    // root, so the test for parent 0 has to come first.
    const int added = parent == 0 || ((above->state & TVIS_EXPANDED) != 0 && isShown(t, parent)) ? 1 : 0;
    rowsChanged(t, &added);
    updateScroll(t);
    repaint(t);
    return id;
}

BOOL getItem(Tree& t, TVITEMW* out) {
    if (out == nullptr)
        return FALSE;
    const Item* it = t.find(out->hItem);
    if (it == nullptr)
        return FALSE;
    if ((out->mask & TVIF_TEXT) != 0 && out->pszText != nullptr && out->cchTextMax > 0) {
        // One place is kept for the terminator: a buffer of 4 receives "Hel" from "Hello".
        const size_t n = std::min(it->text.size(), static_cast<size_t>(out->cchTextMax - 1));
        std::copy_n(it->text.begin(), n, out->pszText);
        out->pszText[n] = L'\0';
    }
    if ((out->mask & TVIF_PARAM) != 0)
        out->lParam = it->param;
    if ((out->mask & TVIF_STATE) != 0)
        out->state = it->state & out->stateMask;
    // The internal marker for an unset count does not reach the caller; it is answered as 0 or 1
    // from the real children.
    if ((out->mask & TVIF_CHILDREN) != 0)
        out->cChildren = it->children == childrenUnset ? (it->kids.empty() ? 0 : 1) : it->children;
    if ((out->mask & TVIF_IMAGE) != 0)
        out->iImage = it->image;
    if ((out->mask & TVIF_SELECTEDIMAGE) != 0)
        out->iSelectedImage = it->selectedImage;
    return TRUE;
}

BOOL setItem(Tree& t, const TVITEMW* in) {
    if (in == nullptr)
        return FALSE;
    Item* it = t.find(in->hItem);
    if (it == nullptr)
        return FALSE;
    // A null text with TVIF_TEXT set empties the label.
    if ((in->mask & TVIF_TEXT) != 0)
        it->text = in->pszText != nullptr ? in->pszText : L"";
    if ((in->mask & TVIF_PARAM) != 0)
        it->param = in->lParam;
    if ((in->mask & TVIF_STATE) != 0) {
        const UINT mask = in->stateMask & ~static_cast<UINT>(TVIS_SELECTED); // the caret owns the selection
        const UINT before = it->state;
        it->state = (it->state & ~mask) | (in->state & mask);
        // Changing the expanded bit this way sends no expansion notifications, but the rows appear
        // or vanish all the same, so the count is adjusted as in expand.
        if (((before ^ it->state) & TVIS_EXPANDED) != 0) {
            const Id id = reinterpret_cast<Id>(in->hItem);
            const int under = isShown(t, id) ? rowsUnder(t, *it) : 0;
            const int added = (it->state & TVIS_EXPANDED) != 0 ? under : -under;
            rowsChanged(t, &added);
        }
    }
    if ((in->mask & TVIF_CHILDREN) != 0)
        it->children = in->cChildren;
    if ((in->mask & TVIF_IMAGE) != 0)
        it->image = in->iImage;
    if ((in->mask & TVIF_SELECTEDIMAGE) != 0)
        it->selectedImage = in->iSelectedImage;
    updateScroll(t);
    repaint(t);
    return TRUE;
}

Id nextItem(Tree& t, WPARAM code, HTREEITEM from) {
    const Id id = reinterpret_cast<Id>(from);
    auto neighbour = [&](int step) -> Id {
        const Item* it = t.find(id);
        if (it == nullptr)
            return 0;
        const std::vector<Id>& siblings = t.siblingsOf(it->parent);
        const int at = rowIndex(siblings, id) + step;
        // 0 means there is no neighbour, at either end of the sibling list.
        return at >= 0 && at < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(at)] : 0;
    };
    auto shownNeighbour = [&](int step) -> Id {
        const std::vector<Id> rows = rowsOf(t);
        const int at = rowIndex(rows, id);
        // An item inside a collapsed branch has no shown neighbours.
        if (at < 0)
            return 0;
        return at + step >= 0 && at + step < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(at + step)] : 0;
    };
    switch (code) {
    case TVGN_ROOT:
        return t.roots.empty() ? 0 : t.roots.front();
    case TVGN_NEXT:
        return neighbour(1);
    case TVGN_PREVIOUS:
        return neighbour(-1);
    case TVGN_PARENT: {
        const Item* it = t.find(id);
        return it != nullptr ? it->parent : 0;
    }
    case TVGN_CHILD: {
        if (from == nullptr || from == TVI_ROOT)
            return t.roots.empty() ? 0 : t.roots.front();
        const Item* it = t.find(id);
        return it != nullptr && !it->kids.empty() ? it->kids.front() : 0;
    }
    // Only this code depends on the scroll position. The next, previous and last visible items are
    // taken from the shown rows, whether or not they are inside the window.
    case TVGN_FIRSTVISIBLE: {
        const std::vector<Id> rows = rowsOf(t);
        const int first = win32impl::firstRow(t.self);
        return first < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(first)] : 0;
    }
    case TVGN_NEXTVISIBLE:
        return shownNeighbour(1);
    case TVGN_PREVIOUSVISIBLE:
        return shownNeighbour(-1);
    case TVGN_LASTVISIBLE: {
        const std::vector<Id> rows = rowsOf(t);
        return rows.empty() ? 0 : rows.back();
    }
    case TVGN_CARET:
        return t.caret;
    default:
        return 0;
    }
}

// ---- painting

COLORREF backgroundOf(const Tree& t) {
    return t.background != systemColour ? t.background : GetSysColor(COLOR_WINDOW);
}

COLORREF textOf(const Tree& t) {
    return t.textColour != systemColour ? t.textColour : GetSysColor(COLOR_WINDOWTEXT);
}

void fill(HDC hdc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// The lines' dots: every other pixel, on even sums of x and y so that rows join up.
void dottedLine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (((x + y) & 1) == 0)
                SetPixel(hdc, x, y, colour);
}

void drawLines(Tree& t, HDC hdc, Id id, const RECT& row) {
    const COLORREF colour = RGB(160, 160, 160);
    const int columns = columnsOf(t, id);
    if (columns == 0)
        return;
    const int mid = (row.top + row.bottom) / 2;
    const Item& it = t.items.at(id);
    const std::vector<Id>& siblings = t.siblingsOf(it.parent);
    // Only the very first root starts its line at mid-height, because nothing lies above it; a
    // first child joins up to its parent's row.
    const bool first = !siblings.empty() && siblings.front() == id && it.parent == 0;
    const bool last = !siblings.empty() && siblings.back() == id;
    // The middle of the last column before the label: with 2 columns and an indent of 19 it is 28.
    // drawButton uses the same centre, so the box sits on the line.
    const int cx = (columns - 1) * t.indent + t.indent / 2;
    dottedLine(hdc, cx, first ? mid : static_cast<int>(row.top), cx, last ? mid : static_cast<int>(row.bottom) - 1,
               colour);
    dottedLine(hdc, cx, mid, columns * t.indent - 1, mid, colour);
    // Ancestors with siblings still to come carry their line through this row.
    int column = columns - 2;
    // Walks up one ancestor and one column at a time. Without TVS_LINESATROOT the roots have no
    // column, and the test on `column` ends the loop before reaching them.
    for (Id a = it.parent; a != 0 && column >= 0; a = t.items.at(a).parent, --column) {
        const std::vector<Id>& around = t.siblingsOf(t.items.at(a).parent);
        if (around.back() != a) {
            const int x = column * t.indent + t.indent / 2;
            dottedLine(hdc, x, row.top, x, row.bottom - 1, colour);
        }
    }
}

void drawButton(Tree& t, HDC hdc, Id id, const RECT& row) {
    const int cx = (columnsOf(t, id) - 1) * t.indent + t.indent / 2;
    const int cy = (row.top + row.bottom) / 2;
    // The odd box size puts `cx` exactly in the middle: with centre 28 the box covers 24 to 32.
    const int left = cx - buttonBox / 2;
    const int top = cy - buttonBox / 2;
    const RECT box{left, top, left + buttonBox, top + buttonBox};
    fill(hdc, box, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(hdc, &box, frame);
    DeleteObject(frame);
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    fill(hdc, RECT{cx - 2, cy, cx + 3, cy + 1}, sign);
    // The horizontal bar alone reads as a minus; the vertical one turns it into a plus for a
    // collapsed item.
    if ((t.items.at(id).state & TVIS_EXPANDED) == 0)
        fill(hdc, RECT{cx, cy - 2, cx + 1, cy + 3}, sign);
}

void drawItem(Tree& t, HDC hdc, Id id, const RECT& row, const NMTVCUSTOMDRAW& cd) {
    if (t.has(TVS_HASLINES))
        drawLines(t, hdc, id, row);
    if (hasButton(t, id))
        drawButton(t, hdc, id, row);
    RECT label{};
    // The label is measured from the tree as it is now, so an item hidden meanwhile gets no text.
    if (!itemRect(t, id, true, &label))
        return;
    RECT back = label;
    // The selection colour extends to the right edge but not to the left, so lines and button stay
    // on the plain background.
    if (t.has(TVS_FULLROWSELECT) && (cd.nmcd.uItemState & CDIS_SELECTED) != 0)
        back.right = row.right;
    // The colours come from the custom-draw structure, not from the tree, so changes the parent
    // made in its answer take effect here.
    fill(hdc, back, cd.clrTextBk);
    const std::wstring& text = t.items.at(id).text;
    RECT area{label.left + labelPadding, label.top, label.right, label.bottom};
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(hdc, cd.clrText);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
}

void paint(const TreePtr& t) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(t->self, &ps);
    if (hdc == nullptr)
        return;
    // Kept because `t->self` is cleared if a notification destroys the tree, and the end of the
    // paint still has to ask whether the window exists.
    const HWND self = t->self;
    const RECT client = clientOf(*t);
    fill(hdc, client, backgroundOf(*t));
    // Selected before the first notification, so a parent that draws in this DC starts with the
    // tree's font.
    HGDIOBJ oldFont =
        SelectObject(hdc, t->font != nullptr ? static_cast<HGDIOBJ>(t->font) : GetStockObject(DEFAULT_GUI_FONT));

    NMTVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = hdc;
    cd.nmcd.rc = client;
    const LRESULT pre = notify(t, NM_CUSTOMDRAW, cd.nmcd.hdr);
    if ((pre & CDRF_SKIPDEFAULT) == 0 && t->alive()) {
        // A copy, because handlers called inside the loop may cause the cached list to be rebuilt.
        const std::vector<Id> rows = rowsOf(*t);
        const int h = itemHeight(*t);
        const int first = win32impl::firstRow(self);
        // Goes on while a row's top is inside the client, so a partly visible last row is drawn
        // too.
        for (int r = first; r < static_cast<int>(rows.size()) && (r - first) * h < client.bottom; ++r) {
            const Id id = rows[static_cast<size_t>(r)];
            if (!t->alive() || t->find(id) == nullptr)
                break; // a notification changed the tree: the repaint it caused draws the rest
            const RECT row{0, (r - first) * h, client.right, (r - first + 1) * h};
            const bool selected = (t->items.at(id).state & TVIS_SELECTED) != 0;
            // A selected item in an unfocused tree looks like any other unless TVS_SHOWSELALWAYS
            // is set; it then gets the button face colour instead of the highlight.
            const bool shown = selected && (t->focused || t->has(TVS_SHOWSELALWAYS));
            cd = NMTVCUSTOMDRAW{};
            cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            cd.nmcd.hdc = hdc;
            cd.nmcd.rc = row;
            cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(id);
            cd.nmcd.uItemState = (shown ? CDIS_SELECTED : 0) | (selected && t->focused ? CDIS_FOCUS : 0);
            cd.nmcd.lItemlParam = t->items.at(id).param;
            cd.clrText = shown ? GetSysColor(t->focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT) : textOf(*t);
            cd.clrTextBk = shown ? GetSysColor(t->focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : backgroundOf(*t);
            cd.iLevel = levelOf(*t, id);
            LRESULT answer = CDRF_DODEFAULT;
            if ((pre & CDRF_NOTIFYITEMDRAW) != 0)
                answer = notify(t, NM_CUSTOMDRAW, cd.nmcd.hdr);
            // Checked again after the answer, since the drawing below looks the item up with
            // items.at, which throws for a deleted one.
            if (!t->alive() || t->find(id) == nullptr)
                break;
            if ((answer & CDRF_SKIPDEFAULT) == 0)
                drawItem(*t, hdc, id, row, cd);
            if ((answer & CDRF_NOTIFYPOSTPAINT) != 0) {
                cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                cd.nmcd.rc = row;
                notify(t, NM_CUSTOMDRAW, cd.nmcd.hdr);
            }
        }
        if ((pre & CDRF_NOTIFYPOSTPAINT) != 0 && t->alive()) {
            cd = NMTVCUSTOMDRAW{};
            cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
            cd.nmcd.hdc = hdc;
            cd.nmcd.rc = client;
            notify(t, NM_CUSTOMDRAW, cd.nmcd.hdr);
        }
    }
    // EndPaint and the font reset are done only while the window still exists.
    if (IsWindow(self)) {
        SelectObject(hdc, oldFont);
        EndPaint(self, &ps);
    }
}

// ---- input

void press(const TreePtr& t, LPARAM lParam, bool twice) {
    if (GetFocus() != t->self)
        SetFocus(t->self);
    if (!t->alive())
        return;
    UINT flags = 0;
    const Id hit = hitTest(*t, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &flags);
    if (hit == 0)
        return;
    const bool onRow = (flags & TVHT_ONITEM) != 0 ||
                       (t->has(TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)) != 0);
    // The button is tested first: with TVS_FULLROWSELECT a click on it must toggle the item, not
    // select it.
    if ((flags & TVHT_ONITEMBUTTON) != 0) {
        expand(t, hit, TVE_TOGGLE);
    } else if (onRow) {
        // The second press of a double click selects as the first did (a no-op when it already has), then toggles.
        if (select(t, hit, TVC_BYMOUSE) && twice && t->alive())
            expand(t, hit, TVE_TOGGLE);
    }
}

bool key(const TreePtr& t, WPARAM vk) {
    const std::vector<Id> rows = rowsOf(*t);
    // An empty tree still consumes the arrow keys, so they do not reach the default handling.
    if (rows.empty())
        return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
    // -1 when there is no caret. Up then gives max(0, -2) and Down min(last, 0), so both select
    // the first row. At the ends of the list the same limits keep the caret where it is.
    const int at = rowIndex(rows, t->caret);
    const Item* caret = t->find(t->caret);
    switch (vk) {
    case VK_UP:
        select(t, rows[static_cast<size_t>(std::max(0, at - 1))], TVC_BYKEYBOARD);
        return true;
    case VK_DOWN:
        select(t, rows[static_cast<size_t>(std::min(static_cast<int>(rows.size()) - 1, at + 1))], TVC_BYKEYBOARD);
        return true;
    case VK_LEFT:
        // Left first closes an open item and only on the next press goes to the parent. Right
        // mirrors this: it opens a closed item, then goes to its first child.
        if (caret != nullptr && (caret->state & TVIS_EXPANDED) != 0)
            expand(t, t->caret, TVE_COLLAPSE);
        else if (caret != nullptr && caret->parent != 0)
            select(t, caret->parent, TVC_BYKEYBOARD);
        return true;
    case VK_RIGHT:
        if (caret != nullptr && hasChildren(*caret) && (caret->state & TVIS_EXPANDED) == 0)
            expand(t, t->caret, TVE_EXPAND);
        else if (caret != nullptr && !caret->kids.empty())
            select(t, caret->kids.front(), TVC_BYKEYBOARD);
        return true;
    default:
        return false;
    }
}

void vscroll(Tree& t, WPARAM wParam) {
    const int first = win32impl::firstRow(t.self);
    // At least 1, so paging still moves in a window lower than one row.
    const int page = std::max(1, rowsThatFit(t));
    int to = first;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        to = first - 1;
        break;
    case SB_LINEDOWN:
        to = first + 1;
        break;
    case SB_PAGEUP:
        to = first - page;
        break;
    case SB_PAGEDOWN:
        to = first + page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The scroll message carries only 16 bits of position, read here as signed.
        to = static_cast<short>(HIWORD(wParam));
        break;
    case SB_TOP:
        to = 0;
        break;
    case SB_BOTTOM:
        to = INT_MAX;
        break;
    default:
        return;
    }
    // The targets above are not limited here: a line up from row 0 passes -1, and SB_BOTTOM passes
    // INT_MAX. Repainting depends on the row setFirstRow reports, so a scroll that changes nothing
    // draws nothing.
    if (win32impl::setFirstRow(t.self, to) != first)
        repaint(t);
}

LRESULT treeMessage(const TreePtr& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    Tree& tree = *t;
    switch (msg) {
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(handle(insert(tree, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam))));
    case TVM_DELETEITEM:
        return removeItems(t, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return expand(t, static_cast<Id>(lParam), static_cast<UINT>(wParam));
    case TVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr)
            return FALSE;
        Id id = 0;
        static_assert(sizeof(RECT) >= sizeof(Id), "the item handle travels in the rectangle");
        // The caller puts the item handle at the start of the rectangle that will receive the
        // result. It has to be read before itemRect writes there, and memcpy does so without
        // treating the RECT as another type.
        std::memcpy(&id, rect, sizeof id);
        return tree.find(id) != nullptr && itemRect(tree, id, wParam != 0, rect);
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(tree.items.size());
    case TVM_GETINDENT:
        return tree.indent;
    case TVM_SETINDENT:
        tree.indent = std::max(minimumIndent, static_cast<int>(wParam));
        repaint(tree);
        return 0;
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(handle(nextItem(tree, wParam, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_SELECTITEM:
        // Other targets, such as scrolling an item to the top, are refused. With TVGN_CARET a null
        // handle clears the selection.
        if (wParam != TVGN_CARET)
            return FALSE;
        return select(t, static_cast<Id>(lParam), TVC_UNKNOWN);
    case TVM_GETVISIBLECOUNT:
        return rowsThatFit(tree);
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (info == nullptr)
            return 0;
        info->hItem = handle(hitTest(tree, info->pt, &info->flags));
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE:
        return tree.find(static_cast<Id>(lParam)) != nullptr && ensureVisible(t, static_cast<Id>(lParam));
    case TVM_SETITEMHEIGHT: {
        // Read before the change, because the message returns the old height even when that was
        // derived from the font.
        const int previous = itemHeight(tree);
        // Sign-extended from 16 bits so that -1 is recognised; zero or a negative value goes back
        // to the height of the font.
        const int wanted = static_cast<int>(static_cast<INT_PTR>(static_cast<short>(LOWORD(wParam))));
        tree.fixedHeight = wanted > 0 ? wanted : -1;
        updateScroll(tree);
        repaint(tree);
        return previous;
    }
    case TVM_GETITEMHEIGHT:
        return itemHeight(tree);
    case TVM_SETBKCOLOR: {
        const COLORREF previous = tree.background;
        tree.background = static_cast<COLORREF>(lParam);
        repaint(tree);
        // The step through int keeps the sign: an unset colour comes back as -1 in a 64-bit result
        // instead of 4294967295.
        return static_cast<LRESULT>(static_cast<int>(previous));
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(static_cast<int>(tree.background));
    case TVM_SETTEXTCOLOR: {
        const COLORREF previous = tree.textColour;
        tree.textColour = static_cast<COLORREF>(lParam);
        repaint(tree);
        return static_cast<LRESULT>(static_cast<int>(previous));
    }
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(static_cast<int>(tree.textColour));
    case TVM_GETITEMW:
        return getItem(tree, reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW:
        return setItem(tree, reinterpret_cast<const TVITEMW*>(lParam));
    default:
        return 0;
    }
}

LRESULT CALLBACK treeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto t = std::make_shared<Tree>();
        t->self = hwnd;
        {
            std::lock_guard<std::mutex> guard(registryLock());
            // The state is registered at the first message, so that WM_CREATE and later ones find
            // it. The inner block releases the lock before DefWindowProcW runs.
            registry()[hwnd] = std::move(t);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    const TreePtr t = treeOf(hwnd);
    if (!t)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The tree's own messages lie in this range; one that treeMessage does not handle is answered
    // with 0 and does not go to DefWindowProcW.
    if (msg >= TV_FIRST && msg <= TVM_SETITEMW)
        return treeMessage(t, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE:
        win32impl::enableRowScroll(hwnd);
        return 0;
    case WM_NCDESTROY:
        // Cleared before the map entry is erased, so that a paint or notification still running on
        // this tree sees alive() turn false.
        t->self = nullptr;
        {
            std::lock_guard<std::mutex> guard(registryLock());
            registry().erase(hwnd);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT:
        paint(t);
        return 0;
    case WM_ERASEBKGND: {
        RECT client = clientOf(*t);
        fill(reinterpret_cast<HDC>(wParam), client, backgroundOf(*t));
        return 1;
    }
    case WM_SIZE:
        // The number of rows that fit depends on the client height, so the scroll range has to
        // follow each resize.
        updateScroll(*t);
        return 0;
    case WM_SETFONT:
        // The handle is only borrowed: the tree never deletes it, so the font must outlive its use
        // here. A new font changes the row height unless a fixed one is set, hence the new scroll
        // range.
        t->font = reinterpret_cast<HFONT>(wParam);
        updateScroll(*t);
        if (LOWORD(lParam) != 0)
            repaint(*t);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(t->font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Stored because paint picks the selection colours by it; the repaint shows the change at
        // once.
        t->focused = msg == WM_SETFOCUS;
        repaint(*t);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        press(t, lParam, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_KEYDOWN:
        if (key(t, wParam))
            return 0;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_VSCROLL:
        vscroll(*t, wParam);
        return 0;
    case WM_MOUSEWHEEL:
        if (win32impl::scrollByWheel(hwnd, wParam))
            repaint(*t);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace
