#include "vkcaip__TextLists.h"

#include "vkcATEException.h"
#include "vkcaiError.h"
#include "vkcaiUnicodeString.h"
#include "vkcaipArt.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextPara.h"
#include "vkcaipTextRange.h"
#include "vkcaipTextWord.h"
#include "vkcaipUtf8Bridge.h"
#include "vkcaip__PluginAccess.h"
#include "vkcplatStringUtils.h"

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vkc::aip {

__PluginGlobals* __textGlobals() {
    __PluginAccess* plugin = __PluginAccess::instance();
    return plugin ? plugin->hostGlobals() : nullptr;
}

namespace {

// Host strings end at their first NUL, so each piece between NULs is converted on its own and the NULs are kept.
// (No multi-unit sequence of either encoding holds a zero unit, so a cut never splits a character.)
template <class Out, class In, class Convert> Out convertKeepingNuls(std::basic_string_view<In> text, Convert convert) {
    Out out;
    for (;;) {
        const size_t nul = text.find(In(0));
        out += convert(std::basic_string<In>(text.substr(0, nul)));
        if (nul == text.npos)
            return out;
        out += typename Out::value_type(0);
        text.remove_prefix(nul + 1);
    }
}

} // namespace

std::u16string __engineText(const std::string& text) {
    // A text call refuses as the engine does: text the host strings refuse (not UTF-8) is the engine's refusal too.
    try {
        return convertKeepingNuls<std::u16string>(
            std::string_view(text), [](const std::string& piece) { return utf8ToUnicodeString(piece).toUTF16(); });
    } catch (const ai::Error& error) {
        throw ATE::Exception(error.code());
    }
}

int32_t __engineLength(const std::u16string& text) {
    if (text.size() > size_t(std::numeric_limits<int32_t>::max()))
        throw ATE::Exception(kHostOutOfRangeErr);
    return int32_t(text.size());
}

std::string __frameworkText(const char16_t* text) {
    return unicodeStringToUtf8(ai::UnicodeString::fromUTF16(text));
}

utils::Vector<TextPara*>* __paragraphList(ATE::IParagraphsIterator paragraphs) {
    __HeldTextList<TextPara> list(new utils::Vector<TextPara*>());
    if (paragraphs.isNull() || !paragraphs.hasMore())
        return list.take();
    do {
        ATE::IParagraph paragraph = paragraphs.item();
        paragraphs.next();
        if (!paragraph.isNull()) {
            ATE::_Paragraph* ref = heldHandle(&paragraph);
            if (TextPara* wrapper = TextPara::getOrCreate(&ref))
                list.get()->pushBack(wrapper);
        }
    } while (paragraphs.hasMore());
    return list.take();
}

utils::Vector<TextRange*>* __runList(ATE::ITextRunsIterator runs) {
    __HeldTextList<TextRange> list(new utils::Vector<TextRange*>());
    if (runs.isNull() || !runs.hasMore())
        return list.take();
    do {
        ATE::ITextRange run = runs.item();
        runs.next();
        if (!run.isNull()) {
            ATE::_TextRange* ref = heldHandle(&run);
            if (TextRange* wrapper = TextRange::getOrCreate(&ref))
                list.get()->pushBack(wrapper);
        }
    } while (runs.hasMore());
    return list.take();
}

utils::Vector<TextWord*>* __wordList(ATE::IWordsIterator words) {
    __HeldTextList<TextWord> list(new utils::Vector<TextWord*>());
    if (words.isNull() || !words.hasMore())
        return list.take();
    do {
        ATE::ITextRange word = words.item();
        words.next();
        if (word.isNull())
            continue;
        ATE::ITextRanges alone;
        if (alone.isNull())
            continue;
        alone.add(word);
        ATE::IWordsIterator iterator(alone, 1);
        if (iterator.isNull())
            continue;
        ATE::_WordsIterator* ref = heldHandle(&iterator);
        // Unlike the other lists this one keeps what the factory gave; the public conversion skips nulls.
        list.get()->pushBack(TextWord::getOrCreate(&ref));
    } while (words.hasMore());
    return list.take();
}

utils::Vector<TextArt*>* __frameList(ATE::ITextFramesIterator frames) {
    struct Companions {
        utils::Vector<TextArt*>* list = new utils::Vector<TextArt*>();
        ~Companions() {
            if (!list)
                return;
            for (TextArt* companion : *list)
                delete companion;
            delete list;
        }
    } companions;
    if (frames.isNull() || !frames.hasMore()) {
        utils::Vector<TextArt*>* list = companions.list;
        companions.list = nullptr;
        return list;
    }
    do {
        ATE::ITextFrame frame = frames.item();
        frames.next();
        std::unique_ptr<TextArt> companion(__frameCompanion(frame));
        if (!companion)
            continue;
        companions.list->pushBack(companion.get());
        companion.release();
    } while (frames.hasMore());
    utils::Vector<TextArt*>* list = companions.list;
    companions.list = nullptr;
    return list;
}

TextArt* __frameCompanion(const ATE::ITextFrame& frame) {
    if (frame.isNull())
        return nullptr;
    HostArtHandle art = nullptr;
    // A frame the host cannot map back to art is skipped, never raised.
    if (!sAITextFrame || sAITextFrame->getArtOfTextFrame(heldHandle(&frame), &art) != kHostNoErr)
        return nullptr;
    auto owned = std::make_unique<Art>(art);
    auto companion = std::make_unique<TextArt>(owned.get(), true);
    owned.release();
    return companion.release();
}

std::string __textContents(int32_t size, const std::function<int32_t(char16_t*, int32_t)>& read,
                           const std::string& lineEnd) {
    // A negative size reads as an empty text; one whose buffer would not fit 32 bits of bytes is refused as the
    // allocation would be.
    if (size < 0)
        size = 0;
    if (size >= std::numeric_limits<int32_t>::max() / 2)
        throw std::bad_alloc();
    std::vector<char16_t> buffer(size_t(size) + 1, u'\0');
    int32_t written = read(buffer.data(), size);
    // A count outside the buffer would write outside it.
    if (written < 0)
        written = 0;
    if (written > size)
        written = size;
    // The host string is made before the conversion would acquire its suite.
    acquireSuite(sAIUnicodeString);
    std::string text =
        convertKeepingNuls<std::string>(std::u16string_view(buffer.data(), size_t(written)),
                                        [](const std::u16string& piece) { return __frameworkText(piece.c_str()); });
    text = plat::replaceAll(text, "\r\n", "\r");
    return plat::replaceAll(text, "\r", lineEnd);
}

} // namespace vkc::aip
