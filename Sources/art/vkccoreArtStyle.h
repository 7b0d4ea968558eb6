// The public handle of a art style. Its operations are not written yet, so an art hands none out.
#pragma once

namespace vkc::core {

class ArtStyle {
public:
    virtual ~ArtStyle() = default;
};

} // namespace vkc::core
