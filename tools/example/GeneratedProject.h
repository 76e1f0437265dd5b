#pragma once

#include <string>

class DesignerSession;

// The size of a generated project.
struct GeneratedProjectSize {
    int masks = 1;
    int objectsPerMask = 22;
    int tags = 40;
    // Every object shows its tag's value (flag and value displays, value entries and
    // bargraphs by turns) instead of the kinds from text to help window.
    bool valueObjectsOnly = false;
};

// Fills the session's open new project, saved in projectDir (absolute, ending with "/"),
// through the designer's model and mask code: word and bit tags by turns in data blocks
// to the first PLC, an error block, one curve archive, a text per mask, and masks whose
// objects take the kinds from text to help window by turns in a grid, each bound to a
// tag, text, mask or block of the project. With 22 objects a mask shows every kind once.
// The project and its masks are saved; false with the reason.
bool BuildGeneratedProject(DesignerSession& session, const std::string& projectDir, const GeneratedProjectSize& size,
                           std::string* error);
