// hostsim's picture of a document view: the view's pixels on a white page, the document's paths in grey, and over
// them the marks the annotators drew into the view, each with its drawer's colour, opacity, line width and font.
#pragma once

#include <vector>

#include "Host.h"
#include "HostDocumentModel.h"
#include "win32sim_window.h"

namespace hostsim::cli {

// The picture of the document's view (its bounds times its zoom, in pixels) with the marks drawn over it; the marks of
// other views are left out. An empty picture for a dead view or one of no size.
win32sim::Image viewPicture(const Host& host, HostDocumentRef document, HostDocumentViewHandle view,
                            const std::vector<AnnotationMark>& marks);

} // namespace hostsim::cli
