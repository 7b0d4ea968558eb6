/*
 * Turns a list of internal text-frame companions into public records that the caller owns. For
 * each companion it asks the host bridge suite which art the frame belongs to and builds a record
 * around that art. The input list is consumed on every way out, while the records already made are
 * deleted only when an exception leaves the function.
 */
#include "vkccoreTextFrameList.h"

#include "vkcaipArt.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkccoreTextArt.h"
#include "vkccore__IntArtData.h"

#include <memory>

namespace vkc::core {

namespace {

// The companions go whatever happens, each with the art it owns.
struct CompanionsDeleted {
    utils::Vector<vkc::aip::TextArt*>* frames;
    ~CompanionsDeleted() {
        if (!frames)
            return;
        for (vkc::aip::TextArt*& companion : *frames) {
            delete companion;
            companion = nullptr;
        }
        frames->clear();
        delete frames;
    }
};

} // namespace

std::vector<TextArt*> newTextFrameList(utils::Vector<vkc::aip::TextArt*>* frames) {
    // Declared before anything that can throw, so the companions and the list are deleted on
    // normal return and on exception alike.
    CompanionsDeleted deleted{frames};
    std::vector<TextArt*> records;
    if (!frames)
        return records;
    try {
        for (vkc::aip::TextArt* companion : *frames) {
            if (!companion)
                continue;
            HostArtHandle art = nullptr;
            HostErr error = kHostNoErr;
            {
                ATE::ITextFrame frame = companion->textFrame();
                // Without the bridge suite no frame can be mapped back, as when the host refuses the call.
                error = vkc::aip::sAITextFrame ? vkc::aip::sAITextFrame->getArtOfTextFrame(frame.ref(), &art)
                                               : kHostSuiteNotFoundErr;
            }
            // A failed lookup skips this frame only. With three companions and a failure on the
            // second, the result holds two records, so positions in it must not be used as
            // positions in the input.
            if (error != kHostNoErr)
                continue;
            auto record = std::make_unique<__IntArtData>();
            record->key = art;
            record->impl = new vkc::aip::Art(art);
            // The slot is made while the unique_ptr still owns the record, so a failure to grow
            // the list frees the record. A slot left null is harmless to the cleanup below.
            records.push_back(nullptr);
            records.back() = new TextArt(record.release(), true);
        }
    } catch (...) {
        for (TextArt* record : records)
            delete record;
        throw;
    }
    return records;
}

} // namespace vkc::core
