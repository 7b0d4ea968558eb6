// The host-side object of one artboard, known by its index in the artboard list of the document that was current when
// it was made: after an artboard of lower index goes, the same object addresses whichever artboard now has its index.
// While another document is current (its own closed, say) it answers its defaults without asking the artboard suite.
#pragma once

#include "HostAppSuites.h"
#include "vkcaiArtboardList.h"
#include "vkcaipArtboardPoint.h"
#include "vkcaipArtboardRect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vkc::aip {

class Artboard {
public:
    // Acquires the artboard and string suites when not held; the index is not checked against the document, which is
    // the host's current one.
    explicit Artboard(int32_t index);
    Artboard(const Artboard&) = delete;
    Artboard& operator=(const Artboard&) = delete;
    virtual ~Artboard();

    // A new, valid object for the same index of the same document; the caller owns it.
    virtual Artboard* clone() const;
    virtual int32_t index() const;
    // The document whose artboard list the index counts in; null when none was open.
    HostDocumentRef document() const { return document_; }
    // Valid and of the host's current document: what every read and change asks before it reaches the host.
    bool isLive() const;
    // The flag as it stands, without asking the host.
    bool valid() const { return valid_; }
    // The artboard's properties as the host fills them for this index; null when invalid or when the host has no
    // artboard there, so that a freshly initialised object never passes for an artboard.
    virtual std::unique_ptr<ai::ArtboardProperties> properties() const;
    // Deletes the artboard at the host; true when the host did, and the object is invalid from then on.
    virtual bool dispose();
    // Valid, the other exists and has the same index in the same document.
    virtual bool equals(const Artboard* other) const;
    // The artboard's rectangle in artboard coordinates; all zero when invalid or unreadable.
    virtual ArtboardRect bounds() const;
    // Set on the properties filled for this index, which the host applies to the artboard.
    virtual void setBounds(const ArtboardRect& rect);
    // The ruler origin as the host keeps it: the vertical value is not negated. (0, 0) when invalid or unreadable.
    virtual ArtboardPoint rulerOrigin() const;
    // Written as given, the vertical value not negated.
    virtual void setRulerOrigin(const ArtboardPoint& origin);
    // UTF-8; empty when invalid or when the host cannot read it.
    virtual std::string name() const;
    // UTF-8.
    virtual void setName(const std::string& name);
    // True when the host's active artboard has this index.
    virtual bool isCurrent() const;

private:
    Artboard(int32_t index, HostDocumentRef document);

    bool valid_ = true;
    int32_t index_ = 0;
    HostDocumentRef document_ = nullptr;
};

} // namespace vkc::aip
