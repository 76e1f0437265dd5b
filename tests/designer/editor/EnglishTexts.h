#pragma once

#include <filesystem>

#include "designer/base/TextResources.h"
#include "platform/StringTable.h"

namespace test {

// The English library for the life of the object, so messages and position texts read as
// shown.
class EnglishTexts {
public:
    EnglishTexts()
    {
        m_loaded = m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str") ==
                   platform::StringTable::LoadResult::Ok;
        SetResourceTable(&m_english);
    }
    ~EnglishTexts() { SetResourceTable(nullptr); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
    bool Loaded() const { return m_loaded; }

private:
    platform::StringTable m_english;
    bool m_loaded = false;
};

}  // namespace test
