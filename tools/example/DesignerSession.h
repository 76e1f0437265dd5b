#pragma once

#include <memory>
#include <string>
#include <vector>

class CVantrelApp;
class CProjectData;

// The designer without windows on a program folder, as the build's tools and the
// benchmarks drive it: the application object with the mask editor's documents, its own
// settings in a temporary folder (the user's stay untouched), a new-project dialog that
// answers with a fixed path, and every message box recorded instead of shown.
class DesignerSession {
public:
    explicit DesignerSession(const std::string& programDir);
    ~DesignerSession();
    DesignerSession(const DesignerSession&) = delete;
    DesignerSession& operator=(const DesignerSession&) = delete;

    // False when the designer could not start on the program folder.
    bool Started() const;
    CVantrelApp& App();
    CProjectData& Project();

    // A new project in the folder (absolute, ending with "/") under that file name, on the
    // catalogues' defaults; false with the reason.
    bool NewProject(const std::string& projectDir, const std::string& fileName, std::string* error);
    // Opens a saved project; false with the reason.
    bool OpenProject(const std::string& projectDir, const std::string& fileName, std::string* error);
    // Saves the open project with its masks; false with the reason.
    bool SaveProject(std::string* error);

    // The texts of the message boxes the designer's code asked for, in their order.
    const std::vector<std::string>& Messages() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
