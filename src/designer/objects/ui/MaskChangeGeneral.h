#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/objects/ui/StateGeneralPage.h"

class CVfMaskChange;

// The general page of the mask change sheet: the mask the object opens, its frame, the
// touch options and its one state in one of the display modes.
class CMaskChangeGeneral : public CStateGeneralPage {
    Q_OBJECT

public:
    explicit CMaskChangeGeneral(CObjectSheet& sheet);
    ~CMaskChangeGeneral() override;

    // EditObject: the record's values, the name of its target and a deep copy of its state.
    void Load(CVfMaskChange& record);

    void OnOK() override;

    QComboBox* TargetCombo() const { return m_target; }

protected:
    void Initialise() override;

private:
    void SelectTarget();

    CVfMaskChange* m_pRecord = nullptr;
    int32_t m_nTargetMask = -1;
    std::string m_strTarget;
    std::vector<std::string> m_targetNames;
    QComboBox* m_target = nullptr;
};
