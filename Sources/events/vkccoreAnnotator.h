// A public host annotator: draws transient marks over the document views through its callback whenever the host
// asks. Handles share one record.
#pragma once

#include "HostAnnotatorSuites.h"

#include <cstdint>
#include <string>

namespace vkc::core {

class Annotator;
class Callback;
class __IntAnnotatorData;

// Internal: a handle sharing the record registered for the host annotator; empty for one no handle registered.
Annotator wrapAnnotator(HostAnnotatorHandle annotator);

class Annotator {
public:
    // Empty.
    Annotator();
    // Adds the annotator at the host with the low three option bits; a refusal leaves the handle empty. A name
    // that is not UTF-8 throws ai::Error.
    Annotator(const std::string& name, int32_t options, const Callback& callback);
    Annotator(const Annotator& other);
    virtual ~Annotator();

    virtual Annotator& operator=(const Annotator& other);
    virtual bool operator==(const Annotator& other) const;
    virtual bool operator!=(const Annotator& other) const;
    virtual bool isEmpty() const;
    // Deactivates the host annotator and empties every sharing handle; the host keeps it, inactive.
    virtual void destroy();
    virtual HostAnnotatorHandle hostHandle() const;
    virtual std::string name() const;
    virtual bool isActive() const;
    virtual void setActive(bool active);
    virtual void activate();
    virtual void deactivate();
    // The low three bits; 0 when empty.
    virtual int32_t options() const;
    virtual void setOptions(int32_t options);
    // The client's callback, owned by the annotator; null when empty.
    virtual Callback* callback() const;
    virtual void setCallback(const Callback& callback);

private:
    explicit Annotator(HostAnnotatorHandle annotator);
    friend Annotator wrapAnnotator(HostAnnotatorHandle annotator);

    __IntAnnotatorData* data_;
};

} // namespace vkc::core
