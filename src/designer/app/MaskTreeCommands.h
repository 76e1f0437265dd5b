#pragma once

#include <functional>
#include <string>

class CMaskData;
class CVantrelApp;
class MaskDocument;

// The commands of the mask tree's popup on the mask entry selected there: open, close
// without saving, save, save as and print. Each takes the mask's document, the open one or
// one read without a window for the command, and closes a document read only for it again.
class CMaskTreeCommands {
public:
    explicit CMaskTreeCommands(CVantrelApp& app) : m_app(app) {}

    // Shows the mask in a window (an open one is brought to the front).
    void Open(const CMaskData& entry);
    // Closes the open mask at once; its unsaved changes are dropped.
    void CloseWithoutSaving(const CMaskData& entry);
    // Writes the mask to its file in the project folder; false when that failed.
    bool Save(const CMaskData& entry);
    // The document's Save As; false when cancelled or failed.
    bool SaveAs(const CMaskData& entry);
    // Prints the mask on the application's printer. A mask that is not open is shown in a
    // window for it (printing needs its view) and closed again afterwards.
    bool Print(const CMaskData& entry);

private:
    // The document and whether it was read only for this command; nullptr when none.
    MaskDocument* Document(const CMaskData& entry, bool* openedHere);
    // Runs the save on the mask's document, and closes a document read only for it.
    bool SaveDocument(const CMaskData& entry, const std::function<bool(MaskDocument&)>& save);
    std::string MaskPath(const CMaskData& entry) const;

    CVantrelApp& m_app;
};
