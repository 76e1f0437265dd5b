#pragma once

#include <memory>
#include <string>

class QTranslator;

namespace platform {

// Qt's own texts (the standard buttons of questions, the file dialog, the names of keys)
// in the user-interface language, from the translations installed with Qt. Installed
// into the running application while loaded.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Replaces the loaded translation with that of the language ("de", "fr", "es", "it",
    // "en"). Where the language is empty or its translation is not installed, Qt keeps its
    // built-in English texts and the answer is false; nobody is told, as English is a
    // sound fallback.
    bool Load(const std::string& language);
    void Unload();
    bool IsLoaded() const { return m_translator != nullptr; }

    // The language of a user-interface language library ("VanGer.str", "KrtFra.str"):
    // the last three letters of its file name's stem, Eng, Ger, Fra, Spa or Ita, in any
    // case; "en" for an empty name (the built-in English), "" for any other name.
    static std::string LanguageOfLibrary(const std::string& libraryName);
    // The translation file of a language in Qt's translations folder.
    static std::string TranslationFile(const std::string& language);

private:
    std::unique_ptr<QTranslator> m_translator;
};

}  // namespace platform
