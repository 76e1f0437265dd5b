#pragma once

#include <string>

namespace platform {

// Puts the folder `replacement` in the place of `target` in one step, so that a reader of
// `target` finds the old folder or the new one and never a mix or nothing. Where `target`
// exists the two change places (one rename on the same file system), and the old folder is
// then named `aside` (or, where that rename fails, `replacement`); where the file system cannot exchange two names, `target` is renamed
// to `aside` first and `replacement` to `target` after it. `aside` must not exist. False,
// with both folders where they were, when the folders could not be renamed.
bool ReplaceFolder(const std::string& replacement, const std::string& target, const std::string& aside);

}  // namespace platform
