// A walk over the keys a host dictionary had when the walk began, skipping those beginning with "-".
#pragma once

#include "HostContainerTypes.h"

#include <string>

namespace vkc::aip {

class IllustratorDictionary;

class IllustratorDictionaryIterator {
public:
    // The dictionary stays the caller's: the walk adds no count to it.
    explicit IllustratorDictionaryIterator(IllustratorDictionary* dictionary);
    IllustratorDictionaryIterator(const IllustratorDictionaryIterator&) = delete;
    IllustratorDictionaryIterator& operator=(const IllustratorDictionaryIterator&) = delete;
    // Gives the host's iterator back while a document is current.
    ~IllustratorDictionaryIterator();

    // False when the host made no iterator to walk with, or refused a step: the walk is over without having seen
    // every key.
    bool isValid() const { return iterator_ != nullptr && !stuck_; }
    // True also when the walk is not valid.
    bool atEnd() const;
    // Empty at the end.
    std::string key() const;
    void next();

private:
    void step();
    void skipHidden();

    IllustratorDictionary* dictionary_ = nullptr;
    HostDictIteratorRef iterator_ = nullptr;
    bool stuck_ = false;
};

} // namespace vkc::aip
