#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/PrinterFolders.h"

class CFilterEdit;
class CPrtIniPage;
class QCheckBox;
class QComboBox;
class QPushButton;

// The files page of the printer sheet: the printer definitions of the printer folders,
// the two control sequences of the chosen one, and the commands that save it, save it
// under a new name, make a new one from the default and choose it for the project.
// Controls carry their numbers as object names.
class CPrtGeneral : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    // The use button hands the current name to useForProject.
    CPrtGeneral(CPrtIniPage& values, platform::PrinterFolders folders, std::string projectDefinition,
                std::function<void(const std::string&)> useForProject, QWidget* parent = nullptr);

    // Lists the definitions, selects the project's and loads it.
    void Start();
    // Reads the selected definition into both pages.
    void LoadSelectedFile();

    bool OnApply() override;

    // The commands, as their buttons run them.
    bool CheckSequences();
    void Save();
    void SaveAs();
    void New();
    void UseForProject();
    void OnDefinitionChosen();

    const std::string& CurrentName() const { return m_currentName; }
    bool IsModified() const { return m_bModified; }

protected:
    // The name for a new definition; false when cancelled.
    virtual bool AskNewName(std::string* name);
    // The file chosen to save under; false when cancelled.
    virtual bool AskSaveAsFile(std::string* path);

private:
    bool AnyModified() const;
    void SetUnmodified();
    void EnableControls();
    void SelectName(const std::string& name);
    // The definition's file, or where it would be made when there is none.
    std::string SourcePath(const std::string& name) const;
    std::string DefaultPath() const;
    void WriteDefinition(const std::string& source, const std::string& target);
    bool CheckSequence(CFilterEdit* edit);
    void OnSequenceUsed(QCheckBox* box, CFilterEdit* edit);
    // 448: Yes, No or Cancel as a platform::MessageResult.
    int AskToSave() const;

    CPrtIniPage& m_values;
    platform::PrinterFolders m_folders;
    std::string m_projectDefinition;
    std::function<void(const std::string&)> m_useForProject;
    std::string m_currentName;
    bool m_bModified = false;
    bool m_bValid = true;
    bool m_bAnnounce = true;
    bool m_bSelecting = false;

    QComboBox* m_definitions;
    CFilterEdit* m_leading;
    CFilterEdit* m_trailing;
    QCheckBox* m_leadingUsed;
    QCheckBox* m_trailingUsed;
    QPushButton* m_check;
    QPushButton* m_save;
    QPushButton* m_saveAs;
    QPushButton* m_new;
    QPushButton* m_use;
};
