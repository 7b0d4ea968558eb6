// A line-per-node description of a tree, independent of the JSON writer, so a writer fault cannot hide a
// parser fault. Each line is path TAB kind [TAB value]: the root is "$", a member adds "/" and its filing key, an
// element "/[i]"; keys and strings escape backslash, "/" and "[" (keys only) and control bytes as \n \r \t \xHH.
#pragma once

#include "vkcjsonNode.h"

#include <string>
#include <vector>

namespace vkc::test {

std::string escapeForTree(const std::string& text, bool key);
// One string per line, in pre-order, members in filing order.
std::vector<std::string> describeTree(const json::Node* root);
// Lines of a .tree file, blank lines and lines starting with "#" skipped.
std::vector<std::string> readTreeLines(const std::string& text);
// Line by line; doubles compare by value. Empty when equal, else a message naming the first difference.
std::string compareTrees(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

} // namespace vkc::test
