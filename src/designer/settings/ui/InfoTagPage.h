#pragma once

#include "designer/settings/ui/InfoListPage.h"

// The tag list of the project information: the tag lists and the columns chosen by check
// boxes; it prints the tag report.
class CInfoTagPage : public CInfoListPage {
    Q_OBJECT

public:
    CInfoTagPage(const CProjectData& project, const CPlcSetup* plcSetup, platform::ReportPrinter* printer,
                 QWidget* parent = nullptr);

    void Print() override;

protected:
    InfoTable BuildTable(const InfoChoice& choice) const override;
};
