#pragma once

#include <string>

#include "designer/app/ui/MyPropSheet.h"

class COnePanel;
class CPlcData;
class CPlcFirm;
class CPlcInfo;
class CPlcSetup;
class CProjectData;

// The PLC sheet: the connections of the project with their PLCs, information and address
// syntaxes. OK writes the edited connections into the project and marks it modified when
// anything differs; Cancel leaves the project as it was.
class CPlcSheet : public CMyPropSheet {
    Q_OBJECT

public:
    CPlcSheet(CProjectData& project, const CPlcSetup& setup, const COnePanel* panel, std::string programDir,
              QWidget* parent = nullptr);

    CPlcFirm* FirmPage() const { return m_firm; }
    CPlcInfo* InfoPage() const { return m_info; }
    CPlcData* DataPage() const { return m_data; }

private:
    CPlcFirm* m_firm;
    CPlcInfo* m_info;
    CPlcData* m_data;
};

// Runs the sheet modally over the project.
void RunPlcSheet(CProjectData& project, const CPlcSetup& setup, const COnePanel* panel, const std::string& programDir,
                 QWidget* parent);
