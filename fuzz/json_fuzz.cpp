// Any input: the parser must not crash, leak or hang. An accepted input must give a tree whose pretty and
// compact texts parse to one tree, and whose text, once written and read back, is a fixed point of the writer
// (the first round may round doubles to 15 decimals and turn -0 into 0).
#include "vkcjsonText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vkc::json;

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// write(parse(s)) == s for s = write(parse(write(tree))), in the given form.
void checkFixedPoint(const Node* tree, bool pretty) {
    Node* once = parseJSON(writeJSON(tree, pretty));
    check(once != nullptr);
    const std::string s = writeJSON(once, pretty);
    Node* twice = parseJSON(s);
    check(twice != nullptr);
    check(writeJSON(twice, pretty) == s);
    releaseNodeRef(twice);
    releaseNodeRef(once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Node* tree = parseJSON(text);
    if (!tree) {
        return 0;
    }
    Node* pretty = parseJSON(writeJSON(tree, true));
    Node* compact = parseJSON(writeJSON(tree, false));
    check(pretty && compact);
    check(writeJSON(pretty, false) == writeJSON(compact, false));
    checkFixedPoint(tree, true);
    checkFixedPoint(tree, false);
    releaseNodeRef(compact);
    releaseNodeRef(pretty);
    tree->release();
    return 0;
}
