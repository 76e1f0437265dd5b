#pragma once

#include <string>

#include <QDialog>

class QLineEdit;
class QListWidget;

// Asks for the name a palette is saved under in the project folder: the palette files
// there are listed, the project's own preselected. OK takes a bare name with the ".pvf"
// extension; an existing file is overwritten only when the user says so.
class CPaletteFileDlg : public QDialog {
    Q_OBJECT

public:
    CPaletteFileDlg(std::string projectDir, const std::string& projectPaletteFile, QWidget* parent = nullptr);

    // The bare file name OK took.
    const std::string& GetFileName() const { return m_strFileName; }
    QLineEdit* NameField() const { return m_name; }
    QListWidget* FileList() const { return m_list; }

public slots:
    void accept() override;

private:
    std::string m_strProjectDir;
    std::string m_strFileName;
    QLineEdit* m_name;
    QListWidget* m_list;
};
