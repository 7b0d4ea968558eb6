/*
 * Keeps a group's members as heap clones in a record that copied handles share, so a change made
 * through one handle shows in the others. The constructor makes that record when the globals are
 * present; on a handle without it, adding, moving and measuring return early. Adding compares a
 * widget's window with the first member's, and removal takes the widget out of its window before
 * the clone is deleted. Position and size are worked out from the members' current frames on each
 * call, not stored.
 */
#include "vkccoreWidgetGroup.h"

#include "vkccoreWidget.h"
#include "vkccoreWindow.h"
#include "vkccore__IntWidgetGroupContainer.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"
#include "vkcpui__PluginGlobals.h"

#include <algorithm>

namespace vkc::core {

namespace {

using Registry = __Registry<int32_t, __IntWidgetGroupContainer>;

Registry::Map* registry() {
    __PluginGlobals* globals = pui::__uiGlobals() ? __pluginGlobals() : nullptr;
    return globals ? &globals->widgetGroupRegistry : nullptr;
}

// The members' frames' bounds: left, top, right, bottom; false for no members.
bool bounds(const std::vector<Widget*>& members, double (&edges)[4]) {
    bool any = false;
    for (const Widget* member : members) {
        if (!member)
            continue;
        const Rect frame = member->frame();
        const double box[4] = {frame.left(), frame.top(), frame.right(), frame.bottom()};
        // The first member seeds the edges, so the caller's zeros never count as a frame. Frames
        // (10, 20, 60, 40) and (30, 5, 50, 25) give 10, 5, 60, 40.
        if (!any) {
            std::copy(std::begin(box), std::end(box), std::begin(edges));
            any = true;
            continue;
        }
        edges[0] = std::min(edges[0], box[0]);
        edges[1] = std::min(edges[1], box[1]);
        edges[2] = std::max(edges[2], box[2]);
        edges[3] = std::max(edges[3], box[3]);
    }
    return any;
}

} // namespace

WidgetGroup::WidgetGroup() : container_(new __IntWidgetGroupContainer) {
    if (Registry::Map* map = registry()) {
        container_->data = new __IntWidgetGroupData;
        map->add(container_->key, container_);
    }
}

WidgetGroup::WidgetGroup(const WidgetGroup& other) : container_(other.container_) {
    if (container_)
        ++container_->refCount;
}

WidgetGroup::~WidgetGroup() {
    // Without the globals only a container without data goes: it holds nothing they guard.
    Registry::Map* map = registry();
    if (map || (container_ && !container_->data))
        Registry::release(map, container_);
}

WidgetGroup& WidgetGroup::operator=(const WidgetGroup& other) {
    if (Registry::Map* map = registry(); map && container_ && other.container_)
        Registry::assign(map, container_, other.container_);
    return *this;
}

// Two groups without data are equal even in separate containers; one with data never equals one
// without.
bool WidgetGroup::operator==(const WidgetGroup& other) const {
    if (!container_ || !other.container_)
        return !container_ && !other.container_;
    if (container_->data && other.container_->data)
        return container_->id == other.container_->id;
    return !container_->data && !other.container_->data;
}

bool WidgetGroup::operator!=(const WidgetGroup& other) const {
    return !(*this == other);
}

void WidgetGroup::add(const Widget& widget) {
    if (widget.isEmpty() || !container_ || !container_->data || contains(widget))
        return;
    std::vector<Widget*>& members = container_->data->members;
    Widget* copy = widget.clone();
    if (!copy)
        return;
    members.push_back(copy);
    Widget* first = members.front();
    // The clone is already in the list, so two members are needed before the front one is an
    // earlier member. A first widget is therefore kept whatever its window, and joins none here.
    Window* home = members.size() >= 2 && first ? first->window() : nullptr;
    if (!home)
        return;
    if (Window* own = widget.window()) {
        // The refused clone is still the last element, so popping it restores the list as it was.
        // A widget already in the same window needs no further step.
        if (*own != *home) {
            members.pop_back();
            delete copy;
        }
        return;
    }
    home->addWidget(widget);
}

void WidgetGroup::remove(const Widget& widget) {
    if (widget.isEmpty() || !container_ || !container_->data)
        return;
    std::vector<Widget*>& members = container_->data->members;
    auto found =
        std::find_if(members.begin(), members.end(), [&](const Widget* member) { return member && *member == widget; });
    if (found == members.end())
        return;
    if (Window* window = widget.window())
        window->removeWidget(widget);
    // The widget passed in may be this very clone, as handed out by widgets(), so the delete comes
    // after the last use of it.
    Widget* member = *found;
    members.erase(found);
    delete member;
}

void WidgetGroup::clear() {
    if (!container_ || !container_->data)
        return;
    std::vector<Widget*> members;
    // The swap empties the group before any window is called, so code reached from removeWidget
    // sees no members that are about to be deleted.
    members.swap(container_->data->members);
    for (Widget* member : members) {
        if (!member)
            continue;
        if (Window* window = member->window())
            window->removeWidget(*member);
        delete member;
    }
}

bool WidgetGroup::contains(const Widget& widget) const {
    if (widget.isEmpty() || !container_ || !container_->data)
        return false;
    const std::vector<Widget*>& members = container_->data->members;
    return std::any_of(members.begin(), members.end(),
                       [&](const Widget* member) { return member && *member == widget; });
}

std::vector<Widget*> WidgetGroup::widgets() const {
    return container_ && container_->data ? container_->data->members : std::vector<Widget*>();
}

Point WidgetGroup::origin() const {
    double edges[4] = {};
    if (!container_ || !container_->data || !bounds(container_->data->members, edges))
        return Point(0, 0);
    return Point(edges[0], edges[1]);
}

void WidgetGroup::setOrigin(const Point& origin) {
    if (!container_ || !container_->data)
        return;
    // Read once before the loop, because the origin shifts as members move. With members at (10,
    // 20) and (30, 5) it is (10, 5); a new origin of (0, 0) gives offsets -10 and -5, and the
    // members land on (0, 15) and (20, 0).
    const Point from = this->origin();
    const double dx = origin.x - from.x;
    const double dy = origin.y - from.y;
    for (Widget* member : widgets()) {
        if (!member)
            continue;
        const Rect frame = member->frame();
        member->setPosition(Point(frame.left() + dx, frame.top() + dy));
    }
}

double WidgetGroup::width() const {
    double edges[4] = {};
    if (!container_ || !container_->data || !bounds(container_->data->members, edges))
        return 0;
    return edges[2] - edges[0];
}

double WidgetGroup::height() const {
    double edges[4] = {};
    if (!container_ || !container_->data || !bounds(container_->data->members, edges))
        return 0;
    return edges[3] - edges[1];
}

void WidgetGroup::setEnabled(bool enabled) {
    // Walks a copy of the list, so a call that adds to the group does not invalidate the loop's
    // iterators.
    for (Widget* member : widgets())
        if (member)
            member->setEnabled(enabled);
}

void WidgetGroup::setVisible(bool visible) {
    for (Widget* member : widgets())
        if (member)
            member->setVisible(visible);
}

void WidgetGroup::update() {
    for (Widget* member : widgets())
        if (member)
            member->update();
}

} // namespace vkc::core
