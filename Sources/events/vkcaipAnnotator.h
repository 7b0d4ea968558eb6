// One host annotator with the callback that draws its marks while the host's drawer is current.
#pragma once

#include "HostAnnotatorSuites.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::utils {
class Callback;
}

namespace vkc::aip {

class Annotator {
public:
    // Takes over the callback, also when it throws: ai::Error for a name that is not UTF-8, before the host is
    // asked. A refusal at the host leaves the handle null; options are set only on an added annotator.
    Annotator(const std::string& name, int32_t options, utils::Callback* callback);
    Annotator(const Annotator&) = delete;
    Annotator& operator=(const Annotator&) = delete;
    // Sets the host annotator inactive (the host never removes one) and deletes the callback.
    virtual ~Annotator();

    // Runs the drawing callback.
    virtual void fire();
    virtual HostAnnotatorHandle hostHandle() const;
    // The host's bytes, as it keeps them.
    virtual std::string name() const;
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual void activate();
    virtual void deactivate();
    // 0 when the host cannot say.
    virtual int32_t options() const;
    virtual void setOptions(int32_t options);
    // Owned by the annotator.
    virtual utils::Callback* callback() const;
    virtual void setCallback(utils::Callback* callback);

private:
    HostAnnotatorHandle handle_ = nullptr;
    std::unique_ptr<utils::Callback> callback_;
};

} // namespace vkc::aip
