#pragma once

#include <cstdint>
#include <string>

// The workshop's own values below the application key "Software\Drovane AG\Vantrel
// Workshop - Rev. 3.0\Settings" of the user root.
struct WorkshopSettings {
    static constexpr char kCompany[] = "Drovane AG";
    static constexpr char kApplication[] = "Vantrel Workshop - Rev. 3.0";
    static constexpr uint32_t kDefaultBaudRate = 115200;

    std::string lastProject;   // "Last_Project": folder and file of the last project
    std::string languageDll;   // "Language_DLL": library file name, empty for English
    uint32_t baudRate = kDefaultBaudRate;  // "Destination_BaudRate"
    uint32_t port = 0;                     // "Destination_Com"

    // Reads the four values; a missing one is written back at once with its default.
    void Load();
    // Writes the four values in the order Last_Project, Language_DLL, Destination_Com,
    // Destination_BaudRate; each value that cannot be written is named in message 33091.
    void Save() const;

    // The library setting reduced to a bare file name: a name with a folder part or ".."
    // is no library of the program folder and reads as empty (English).
    static std::string BareLibraryName(const std::string& name);
};
