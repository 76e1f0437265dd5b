#pragma once

#include "designer/settings/ui/ProjectToolPage.h"

// The project optimisation page of the project tools sheet: Start deletes tags whose name
// the next tag of their list also has, rebuilds the usage lists of every tag and block from
// all masks and lists what it did.
class COptimizePrjPage : public CProjectToolPage {
    Q_OBJECT

public:
    static constexpr unsigned kHelpContext = 132368;

    explicit COptimizePrjPage(CVantrelApp& app, QWidget* parent = nullptr);

    // Asks to save what is modified first; a refusal starts nothing.
    void OnStart() override;
};
