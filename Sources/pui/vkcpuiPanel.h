// A dockable panel of the host. For now only what a label links to: the object a label opens under itself when
// clicked, and draws as a link while it is linked.
#pragma once

namespace vkc::pui {

class Panel {
public:
    Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    virtual ~Panel();
};

} // namespace vkc::pui
