#pragma once

#include "designer/settings/ui/ProjectToolPage.h"

// The text optimisation page of the project tools sheet: Start deletes, after a question,
// every standard, help and error text of the current language that nothing in the project
// uses, and lists the masks it read.
class COptimizeTextPage : public CProjectToolPage {
    Q_OBJECT

public:
    static constexpr unsigned kHelpContext = 132368;

    explicit COptimizeTextPage(CVantrelApp& app, QWidget* parent = nullptr);

    // Asks to save what is modified, then whether to go on; a refusal deletes nothing.
    void OnStart() override;
};
