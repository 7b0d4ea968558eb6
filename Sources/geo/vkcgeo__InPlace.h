// A value's own implementation object kept inside the value instead of on the heap: public values are made, copied
// and dropped by the million while a path is read and written, and one allocation each cost more than their work.
// The owner's header sees only the room the implementation takes; the owner's source, where the implementation is
// complete, checks that it fits. Each holder owns its object: copies copy it, nothing is ever shared.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace vkc::geo {

template <class T, std::size_t Size, std::size_t Align = alignof(std::max_align_t)> class __InPlace {
public:
    __InPlace() {
        static_assert(fits(), "the implementation does not fit the room its owner gives it");
        ::new (static_cast<void*>(storage_)) T();
    }
    template <class... Args> explicit __InPlace(std::in_place_t, Args&&... args) {
        static_assert(fits());
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    __InPlace(const __InPlace& other) {
        static_assert(fits());
        ::new (static_cast<void*>(storage_)) T(*other);
    }
    __InPlace& operator=(const __InPlace& other) {
        **this = *other;
        return *this;
    }
    ~__InPlace() { get()->~T(); }

    T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }
    const T* get() const { return std::launder(reinterpret_cast<const T*>(storage_)); }
    T& operator*() { return *get(); }
    const T& operator*() const { return *get(); }
    T* operator->() { return get(); }
    const T* operator->() const { return get(); }

private:
    static constexpr bool fits() { return sizeof(T) <= Size && alignof(T) <= Align && Size % Align == 0; }

    alignas(Align) unsigned char storage_[Size];
};

} // namespace vkc::geo
