// An annotation message: the annotator, the view and the areas to draw, and the drawer of an "AI Draw".
#pragma once

#include "HostAnnotatorSuites.h"
#include "vkccoreAnnotator.h"
#include "vkccoreDocumentView.h"
#include "vkccoreMessage.h"
#include "vkccoreRect.h"

#include <vector>

namespace vkc::core {

class __IntAnnotatorMsgData : public __IntMsgData {
public:
    using __IntMsgData::__IntMsgData;
    Annotator annotator;
    HostAnnotatorDrawerHandle drawer = nullptr;
    DocumentView view;
    bool flag1 = false;
    bool flag2 = false;
    std::vector<Rect> invalidRects;
};

class AnnotatorMessage : public Message {
public:
    // Valid for 20 and 30 with a record.
    AnnotatorMessage(const Annotator& annotator, MessageType type, const void* record);

    const Annotator& annotator() const;
    // Null outside an "AI Draw".
    HostAnnotatorDrawerHandle drawer() const;
    const DocumentView& view() const;
    bool flag1() const;
    bool flag2() const;
    // The areas to redraw, in view pixels; for a draw that names none, the whole view.
    const std::vector<Rect>& invalidRects() const;

private:
    const __IntAnnotatorMsgData& fields() const;
};

} // namespace vkc::core
