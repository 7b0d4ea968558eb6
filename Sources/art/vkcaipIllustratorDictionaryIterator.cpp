/*
 * Walks the keys of a host dictionary, passing over those that begin with "-". The constructor and
 * next() both finish in skipHidden(), so key() reads a key already filtered. A refused step sets
 * stuck_, which ends the walk through atEnd().
 */
#include "vkcaipIllustratorDictionaryIterator.h"

#include "vkcaipIllustratorDictionary.h"
#include "vkcaipSuites.h"
#include "vkcaip__ContainerValues.h"

namespace vkc::aip {

IllustratorDictionaryIterator::IllustratorDictionaryIterator(IllustratorDictionary* dictionary)
    : dictionary_(dictionary) {
    // Only the iterator suite is acquired here; sAIDictionary was acquired when the dictionary's
    // wrapper was constructed.
    acquireSuite(sAIDictionaryIterator);
    if (!dictionary_ || !sAIDictionary || !sAIDictionaryIterator ||
        sAIDictionary->begin(dictionary_->handle(), &iterator_) != kHostNoErr)
        iterator_ = nullptr;
    skipHidden();
}

IllustratorDictionaryIterator::~IllustratorDictionaryIterator() {
    if (iterator_ && __documentIsCurrent() && sAIDictionaryIterator)
        sAIDictionaryIterator->release(iterator_);
    iterator_ = nullptr;
}

bool IllustratorDictionaryIterator::atEnd() const {
    return !isValid() || !sAIDictionaryIterator || sAIDictionaryIterator->atEnd(iterator_) != 0;
}

std::string IllustratorDictionaryIterator::key() const {
    if (atEnd() || !sAIDictionary)
        return std::string();
    const char* name = sAIDictionary->getKeyString(sAIDictionaryIterator->getKey(iterator_));
    return name ? std::string(name) : std::string();
}

void IllustratorDictionaryIterator::next() {
    if (!atEnd())
        step();
    skipHidden();
}

void IllustratorDictionaryIterator::step() {
    // Without stuck_, a step that keeps failing on a hidden key could hold skipHidden() in its
    // loop forever.
    if (sAIDictionaryIterator->next(iterator_) != kHostNoErr)
        stuck_ = true;
}

void IllustratorDictionaryIterator::skipHidden() {
    while (!atEnd()) {
        const std::string current = key();
        // With keys "-a", "-b", "c" the walk rests on "c"; a null name reads as empty and stops it
        // too.
        if (current.empty() || current.front() != '-')
            return;
        step();
    }
}

} // namespace vkc::aip
