// The string literals of C++ sources as the compiler reads them, before they are turned
// into the program's character set: escapes undone, adjacent literals joined into one,
// and nothing taken from comments or character literals. The texts the game draws are
// checked against these, the same in every build type.
#pragma once

#include <string>
#include <vector>

namespace content_test {

// The literals of one source text, in order, each with its adjacent literals joined.
std::vector<std::string> StringLiteralsOf(const std::string& source);

// The literals of every ".cpp" and ".h" file below `folder` and of the given files.
std::vector<std::string> SourceLiterals(const std::vector<std::string>& folders, const std::vector<std::string>& files);

}  // namespace content_test
