// The public base of window handles: a pointer to a shared, counted container. Only the container's life is here
// so far; the window operations join with the user-interface classes.
#pragma once

namespace vkc::core {

class __IntWindowContainer;

class Window {
public:
    Window(const Window&) = delete;
    virtual ~Window();

    // True when the window holds nothing.
    virtual bool isEmpty() const;
    // Equal when neither has a container, when both have containers without data, or when both have data in the
    // same container.
    virtual bool operator==(const Window& other) const;
    virtual bool operator!=(const Window& other) const;

protected:
    // An empty handle with a container of its own.
    Window();
    // Gives up this handle's share and takes one of the other's container; nothing without the core globals or
    // when either handle has no container.
    void share(const Window& other);
    // Gives up this handle's share, as the destructor does.
    void release();

    __IntWindowContainer* container_ = nullptr;
};

} // namespace vkc::core
