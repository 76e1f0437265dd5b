#pragma once

#include <QString>
#include <string>

#include "platform/Charset.h"

// Names and texts of the project and the catalogues are bytes of the archive's code page;
// windows show and take them as Unicode.
inline QString FromArchiveText(const std::string& bytes)
{
    return QString::fromStdString(platform::CodePageToUtf8(bytes, platform::CodePage::Ansi));
}

inline std::string ToArchiveText(const QString& text)
{
    return platform::Utf8ToCodePage(text.toStdString(), platform::CodePage::Ansi);
}
