#include "vkccoreAnnotatorMessage.h"

#include "HostMessageRecords.h"
#include "vkcaipDocumentView.h"

namespace vkc::core {

AnnotatorMessage::AnnotatorMessage(const Annotator& annotator, MessageType type, const void* record)
    : Message(new __IntAnnotatorMsgData(type)) {
    if ((type != 20 && type != 30) || !record)
        return;
    auto& data = static_cast<__IntAnnotatorMsgData&>(*this->data());
    const auto* host = static_cast<const HostAnnotatorMessage*>(record);
    data.valid = true;
    data.annotator = annotator;
    data.flag1 = host->flag1 != 0;
    data.flag2 = host->flag2 != 0;
    if (host->view)
        data.view = wrapDocumentView(new aip::DocumentView(host->view));
    if (host->drawer)
        data.drawer = host->drawer;
    for (int32_t i = 0; host->rects && i < host->count; ++i) {
        const HostRealRect& r = host->rects[i];
        // The differences in the host's single precision, as the host computes its sizes.
        const float width = r.right - r.left;
        const float height = r.bottom - r.top;
        data.invalidRects.emplace_back(double(r.left), double(r.top), double(width), double(height));
    }
    // A draw that names no area redraws the whole view: skipping it would leave the marks the host just erased
    // missing until the next draw.
    if (type == 20 && data.invalidRects.empty() && !data.view.isEmpty())
        data.invalidRects.push_back(data.view.artboardRectToViewRect(data.view.bounds()));
}

const __IntAnnotatorMsgData& AnnotatorMessage::fields() const {
    return static_cast<const __IntAnnotatorMsgData&>(*data());
}

const Annotator& AnnotatorMessage::annotator() const {
    return fields().annotator;
}

HostAnnotatorDrawerHandle AnnotatorMessage::drawer() const {
    return fields().drawer;
}

const DocumentView& AnnotatorMessage::view() const {
    return fields().view;
}

bool AnnotatorMessage::flag1() const {
    return fields().flag1;
}

bool AnnotatorMessage::flag2() const {
    return fields().flag2;
}

const std::vector<Rect>& AnnotatorMessage::invalidRects() const {
    return fields().invalidRects;
}

} // namespace vkc::core
