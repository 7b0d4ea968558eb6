// The walks that turn the engine's iterators into wrapper lists, and the text of a range or paragraph: shared by the
// wrappers that reach paragraphs, runs, words and frames. Every list is new and the caller's; a throw part-way
// releases what was gathered. Iterators come by value: a getter's result moves in without a count.
#pragma once

#include "vkcaipHeldHandle.h"
#include "vkcutilsVector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vkc::aip {

class TextArt;
class TextPara;
class TextRange;
class TextWord;

utils::Vector<TextPara*>* __paragraphList(ATE::IParagraphsIterator paragraphs);
utils::Vector<TextRange*>* __runList(ATE::ITextRunsIterator runs);
// Each word becomes a words iterator over a new set of that word's range alone.
utils::Vector<TextWord*>* __wordList(ATE::IWordsIterator words);
// Companions owning new art for the frames the host maps back to art; the others are skipped.
utils::Vector<TextArt*>* __frameList(ATE::ITextFramesIterator frames);
// A new companion owning new art for the frame; null for a null frame or one the host cannot map back to art.
TextArt* __frameCompanion(const ATE::ITextFrame& frame);

// `size` units asked of `read` (buffer, largest count) -> the units written, NULs included, as UTF-8 with every
// CR LF and then every CR replaced by `lineEnd`.
std::string __textContents(int32_t size, const std::function<int32_t(char16_t*, int32_t)>& read,
                           const std::string& lineEnd);

} // namespace vkc::aip
