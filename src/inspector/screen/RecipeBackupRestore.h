#pragma once

#include <cstdint>

// The recipe backup and restore page (popup 103): the list of the recipe files and the
// page's steps. No files are transferred; every run succeeds.
class CRecipeBackupRestore {
public:
    virtual ~CRecipeBackupRestore() = default;

    bool FillRecipeFileList();
    void ToggleFileMark(int row);
    void Start();
    void Continue();
    // Opening the page changes nothing.
    void Reset() {}
    // Closing the page after its last step ends the reduced cycle.
    void Close();
    int GetState() const { return m_state; }

private:
    void Wait() const;
    void RedrawPage() const;

    int m_state = 0;
};
