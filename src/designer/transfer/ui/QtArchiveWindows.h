/*
 * Answers the archive commands' questions to the user with modal Qt dialogs over one parent
 * widget, held as a plain pointer and not owned, so it must outlive the calls.
 */
#pragma once

#include "designer/transfer/ArchiveCommands.h"

class QWidget;

// The archive commands' file dialogs, folder browser and contents dialog.
class QtArchiveWindows : public ArchiveWindows {
public:
    explicit QtArchiveWindows(QWidget* parent) : m_parent(parent) {}

    std::string ChoosePackTarget(const std::string& startDir) override;
    std::string ChooseArchiveToUnpack(const std::string& startDir) override;
    std::string ChooseUnpackFolder(const std::string& startDir) override;
    bool ConfirmContents(const std::vector<std::string>& listing, const std::string& targetFolder) override;

private:
    QWidget* m_parent;
};
