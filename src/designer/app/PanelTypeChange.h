#pragma once

#include <string>

#include "designer/app/PanelTypeRules.h"

class CVantrelApp;

// What OK in the panel type dialog does to the open project, in this order: the masks
// take a changed resolution, the connections grow or shrink to the number chosen, and the
// panel type, memory and resolution are stored. A refusal on the way keeps the dialog
// open; what was done before it stays done.
class PanelTypeChange {
public:
    enum class Result {
        Done,
        // The user kept the masks as they were (577 or 850 cancelled).
        ResolutionRefused,
        // The user kept a connection that data blocks refer to (No to 33004); the dialog
        // then shows the number of connections the project had.
        ConnectionsRefused,
    };

    explicit PanelTypeChange(CVantrelApp& app);

    // The whole OK step for a choice with a panel type.
    Result Apply(PanelTypeChoice& choice);

    // 1 when the masks fit the resolution (resized where needed), 0 when the user refused.
    int ApplyResolution(int width, int height);
    // False when the user refused to remove a connection that data blocks refer to.
    bool AdjustConnections(int wanted);

private:
    bool ConfirmShrink();
    void ResizeMasks(int width, int height);
    void AppendConnection();
    // False when the user kept the last connection.
    bool RemoveLastConnection();
    void Store(const PanelTypeChoice& choice);

    CVantrelApp& m_app;
};
