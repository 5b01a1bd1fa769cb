// Writing a file in place of another atomically: the new contents go to a
// temporary file beside it, which then takes the name in one step.
#pragma once

#include <cstdio>
#include <string>

namespace kupack {

// A new, empty temporary file in the folder of `target`, opened for binary
// writing, with the mode a new file normally gets; its name in *tmpName.
// Null with errno set when none can be made.
std::FILE* CreateFileBeside(const char* target, std::string* tmpName);
// Gives `tmp` the name `target`, replacing a file already there. False with
// errno set on failure (tmp is left as it is).
bool ReplaceWith(const char* tmp, const char* target);

}  // namespace kupack
