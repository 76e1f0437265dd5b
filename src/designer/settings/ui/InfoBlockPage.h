#pragma once

#include "designer/settings/ui/InfoListPage.h"

class QComboBox;

// The data-block list of the project information: the blocks on the chosen PLC connection
// with the columns chosen by check boxes; it prints the data-block report of every block.
class CInfoBlockPage : public CInfoListPage {
    Q_OBJECT

public:
    CInfoBlockPage(const CProjectData& project, const CPlcSetup* plcSetup, platform::ReportPrinter* printer,
                   QWidget* parent = nullptr);

    void Print() override;
    QComboBox* Connections() const { return m_connections; }

protected:
    InfoTable BuildTable(const InfoChoice& choice) const override;

private:
    QComboBox* m_connections;
};
