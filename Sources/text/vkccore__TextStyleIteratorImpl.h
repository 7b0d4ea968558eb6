// The members of the style iterator, for the one source per kind that instantiates them.
#pragma once

#include "vkccore__TextStyleIterator.h"

#include <utility>

namespace vkc::core {

template <class HostIterator> __TextStyleIterator<HostIterator>::__TextStyleIterator() = default;

template <class HostIterator>
__TextStyleIterator<HostIterator>::__TextStyleIterator(std::unique_ptr<HostIterator> iterator)
    : iterator_(std::move(iterator)) {}

template <class HostIterator>
__TextStyleIterator<HostIterator>::__TextStyleIterator(__TextStyleIterator&& other) noexcept = default;

template <class HostIterator>
__TextStyleIterator<HostIterator>&
__TextStyleIterator<HostIterator>::operator=(__TextStyleIterator&& other) noexcept = default;

template <class HostIterator> __TextStyleIterator<HostIterator>::~__TextStyleIterator() = default;

} // namespace vkc::core
