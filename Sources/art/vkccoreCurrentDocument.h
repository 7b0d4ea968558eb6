// The public current-document facade. It holds nothing of the document: each operation looks the host-side record
// up anew through the host-application facade. One is made, by vkc::core::Illustrator.
#pragma once

namespace vkc::core {

class __IntCurrDocData;

class CurrentDocument {
public:
    CurrentDocument();
    CurrentDocument(const CurrentDocument&) = delete;
    CurrentDocument& operator=(const CurrentDocument&) = delete;
    ~CurrentDocument();

private:
    __IntCurrDocData* data_;
};

} // namespace vkc::core
