#pragma once

#include <map>
#include <string>
#include <unordered_set>

namespace platform {

// One folder listed once, for a caller that looks up many names in it: a path in the
// folder resolves as ResolvePath resolves it (the exact spelling first, else the entry
// equal ignoring case that comes first in listing order), without a walk of the folder
// for every name that is missing. Paths of other folders go to ResolvePath. It shows the
// folder as it was when listed.
class FolderLookup {
public:
    // The folder as the caller writes its paths, with or without a trailing "/".
    explicit FolderLookup(const std::string& folder);

    // The existing entry in its real spelling; empty when nothing exists.
    std::string Resolve(const std::string& path) const;

private:
    bool m_listed = false;
    std::string m_given;
    std::string m_real;
    std::unordered_set<std::string> m_names;
    std::map<std::u32string, std::string> m_firstOfKey;
};

}  // namespace platform
