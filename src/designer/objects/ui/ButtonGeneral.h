#pragma once

#include <string>

#include "designer/objects/ui/StateGeneralPage.h"

class CGeneralTagField;
class CVfBtn;

// The general page of the button sheet: the bit tag the button writes, its frame, how a
// touch acts on the tag and its two states OFF and ON in one of the display modes. It
// works on copies of the record's values and states, which OK writes back.
class CButtonGeneral : public CStateGeneralPage {
    Q_OBJECT

public:
    explicit CButtonGeneral(CObjectSheet& sheet);
    ~CButtonGeneral() override;

    // EditObject: the record's values and deep copies of its states.
    void Load(CVfBtn& record);

    void OnOK() override;

    // The state radios chose a state.
    void OnStateRadio();

    CGeneralTagField& TagField() const { return *m_tag; }
    QButtonGroup* PolarityGroup() const { return m_polarity; }
    QButtonGroup* StateGroup() const { return m_stateRadios; }
    QCheckBox* MomentaryBox() const { return m_momentary; }
    QCheckBox* SetOnlyBox() const { return m_setOnly; }

protected:
    void Initialise() override;
    void ReadControls() override;
    void WriteControls() override;

private:
    QGroupBox* BuildStateRadios();
    void OfferSetOnly();

    CVfBtn* m_pRecord = nullptr;
    std::string m_strTag;
    int m_nPolarity = 0;
    int m_nMomentary = 0;
    int m_nSetOnly = 0;

    CGeneralTagField* m_tag = nullptr;
    QButtonGroup* m_polarity = nullptr;
    QButtonGroup* m_stateRadios = nullptr;
    QCheckBox* m_momentary = nullptr;
    QCheckBox* m_setOnly = nullptr;
};
