#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "designer/app/PlcSheetRules.h"
#include "designer/app/ui/MyPropSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class COneLink;
class COnePanel;
class COnePlc;
class CPlcScriptPage;
class CPlcSetup;
class CProjectData;

// The first page of the PLC sheet: per connection of the project the PLC, its port, baud
// rate and parameters. It works on copies of the connections, which only OK moves into
// the project; the other pages read the selected connection through it.
class CPlcFirm : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    CPlcFirm(CMyPropSheet& sheet, CProjectData& project, const CPlcSetup& setup, const COnePanel* panel);
    ~CPlcFirm() override;

    // Where the selected connection is kept (nullptr until one is selected).
    COneLink* const* SelectedLinkPointer() const { return &m_pLink; }
    const std::vector<std::unique_ptr<COneLink>>& Links() const { return m_links; }

    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;

private:
    void BuildControls();
    void Initialise();
    void FillPlcCombo();
    void SelectPlcInCombo(const COnePlc* plc);
    void ShowPlc(const COnePlc* plc, int connection, bool defaults);
    void ShowPorts();
    void ShowBauds();
    void ShowParams(bool defaults);
    void UpdateScriptPage();
    void EnableControls();
    void StoreLink();
    bool ExchangeValues();
    std::array<int, 5> EditValues() const;
    // What the controls show of the selected connection.
    struct ShownLink {
        QString baud;
        std::array<int, 5> values{};
        bool systemPort = false;
        bool operator==(const ShownLink&) const = default;
    };
    ShownLink Shown() const;
    void OnConnectionChanged(int row);
    void OnPlcChanged(int row);
    void OnSystemPortClicked();
    void OnPortChanged(int row);

    CMyPropSheet& m_sheet;
    CProjectData& m_project;
    const CPlcSetup& m_setup;
    const COnePanel* m_panel;
    std::vector<std::unique_ptr<COneLink>> m_links;
    int m_nSelected = -1;
    COneLink* m_pLink = nullptr;
    const COnePlc* m_pPlc = nullptr;
    ParamFields m_fields;
    QPointer<CPlcScriptPage> m_scriptPage;
    bool m_bInitialised = false;
    bool m_bListsSystemPorts = false;
    // What the controls showed once the connection's stored values were shown (none after
    // defaults were shown): while they still show it, the connection is kept as stored.
    std::optional<ShownLink> m_shownAtShow;

    QComboBox* m_connectionCombo = nullptr;
    QComboBox* m_plcCombo = nullptr;
    QLabel* m_interfaceName = nullptr;
    QLabel* m_generation = nullptr;
    QLabel* m_baudLabel = nullptr;
    QComboBox* m_baudCombo = nullptr;
    QComboBox* m_portCombo = nullptr;
    QCheckBox* m_systemPortCheck = nullptr;
    std::array<QLabel*, 5> m_paramLabels = {};
    std::array<QLineEdit*, 5> m_paramEdits = {};
};
