#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "designer/app/ui/MyPropSheet.h"

class QLabel;
class QListWidget;
class COneLink;
class COnePlc;
class CPlcSetup;

// The PLC sheet's address page: the address syntaxes of the selected connection's PLC as
// display patterns, its driver file and display number, the block lengths it allows, and
// for the selected syntax its identifier and which field is shown where.
class CPlcData : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CPlcData(const CPlcSetup& setup, COneLink* const* selectedLink, std::string programDir);

    void OnSetActive() override;

private:
    void ShowSyntax();

    const CPlcSetup& m_setup;
    COneLink* const* m_ppLink;
    std::string m_programDir;
    const COnePlc* m_pPlc = nullptr;
    QListWidget* m_syntaxes;
    QListWidget* m_lengths;
    QLabel* m_driver;
    QLabel* m_displayNumber;
    QLabel* m_displayNumber2;
    QLabel* m_identifier;
    std::array<QLabel*, 5> m_slots = {};
};
