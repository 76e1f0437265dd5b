/*
 * Keeps at most one Qt translator per object installed in the running application. Load drops the
 * previous one, reads the qtbase file of the language from Qt's translations folder and keeps the
 * new translator only once it is installed; Unload and the destructor take it out again. The
 * static helpers map a library name to a language code and a code to a file path.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <utility>

#include "platform/Files.h"

namespace platform {
namespace {

struct LibraryLanguage {
    const char* suffix;
    const char* language;
};

constexpr std::array<LibraryLanguage, 5> kLibraryLanguages{{
    {"Eng", "en"}, {"Ger", "de"}, {"Fra", "fr"}, {"Spa", "es"}, {"Ita", "it"},
}};

QString TranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString BaseName(const std::string& language)
{
    return QStringLiteral("qtbase_") + QString::fromStdString(language);
}

}  // namespace

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations()
{
    Unload();
}

bool QtTranslations::Load(const std::string& language)
{
    // Unloading comes first, so a failed Load leaves no translation installed instead of the old
    // one.
    Unload();
    if (language.empty() || !QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(BaseName(language), TranslationsFolder()) ||
        !QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translator = std::move(translator);
    return true;
}

void QtTranslations::Unload()
{
    // The application holds a plain pointer and does not own the translator, so it is removed
    // there before it is destroyed.
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

std::string QtTranslations::LanguageOfLibrary(const std::string& libraryName)
{
    if (libraryName.empty())
        return "en";
    const std::string stem = WithoutExtension(BareFileName(libraryName));
    if (stem.size() < 3)
        return {};
    const std::string suffix = stem.substr(stem.size() - 3);
    for (const LibraryLanguage& entry : kLibraryLanguages)
        if (NamesEqualIgnoringCase(suffix, entry.suffix))
            return entry.language;
    return {};
}

std::string QtTranslations::TranslationFile(const std::string& language)
{
    return (TranslationsFolder() + QLatin1Char('/') + BaseName(language) + QStringLiteral(".qm")).toStdString();
}

}  // namespace platform
