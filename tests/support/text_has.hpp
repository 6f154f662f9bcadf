// text_has.hpp: whether a captured text holds a piece (a message, a line, a label).
#pragma once

#include <string>

namespace zeview::testing {

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace zeview::testing
