#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "designer/model/StateVfObject.h"
#include "designer/model/VfDynamicObject.h"

// Property record of a curve diagram (object kind 16): the samples of one curve archive
// block, named by its name, drawn as up to 32 curves. Each state is one curve: its
// name slot holds the curve's tag, its foreground the curve colour and its font slot
// the line value.
class CVfCurveDiagram : public CVfDynamicObject {
    VANTREL_SERIALIZABLE(CVfCurveDiagram)

    static constexpr int32_t kFormat = 2;
    static constexpr int kDefaultCurveCount = 32;
    static constexpr int32_t kDefaultLineValue = 16;
    // The archive block's option bit that marks a diagram converted from the old format
    // with a curve mode.
    static constexpr uint32_t kOldCurveModeBlockBit = 0x4;

    // With 1 the 32 default curves (colour indexes 1 to 32) and their 32 empty second
    // tags; with 0 neither, as a record about to be read from an archive.
    explicit CVfCurveDiagram(int withStates = 0);

    int Kind() const override;

    // Copies every field, the curves, the second tags and the condition; the number of curves.
    int Assign(const CVfCurveDiagram& other);

    void Serialize(platform::Archive& archive) override;

    // Moves the condition's colour, the seven diagram colours and the curve colours.
    void RemapColors(const CPalette* oldPalette, const CPalette* newPalette) override;

    int32_t m_headStyle = 3;
    // The curve archive block whose samples are shown (compared without regard to case).
    std::string m_archiveName;
    // 1: the compiler multiplies the time axis by the time factor; else divides by this.
    int32_t m_timeDivider = 1;
    int32_t m_timeFactor = 1;
    // The diagram's number, unique over the project; functions and the panel address it by it.
    int32_t m_diagramOption = 0;
    // Low four bits compiled; mode 2 takes the mode tag.
    int32_t m_curveMode = 0;
    int32_t m_axisByte = 0;
    int32_t m_spacingX1 = 10;
    int32_t m_spacingY1 = 10;
    int32_t m_spacingX2 = 10;
    int32_t m_spacingY2 = 10;
    int32_t m_color1 = 0;
    int32_t m_color2 = 0;
    int32_t m_color3 = 0;
    int32_t m_color4 = 0;
    int32_t m_color5 = 0;
    int32_t m_color6 = 0;
    int32_t m_color7 = 0;
    int32_t m_optionWord1 = 1;
    // Compiled as the diagram's flag byte.
    int32_t m_optionByte = 0;
    int32_t m_optionWord2 = 0;
    int32_t m_optionWord3 = 0;
    int32_t m_optionWord4 = 100;
    std::string m_text1;
    std::string m_text2;
    std::string m_text3;
    std::string m_modeTag;
    // Per curve a second tag name, empty for none.
    std::vector<std::string> m_curveTags2;
    StateList m_states;

private:
    void ExchangeDiagramFields(platform::Archive& archive);
    void ExchangeFormatTwoFields(platform::Archive& archive);
    void ConvertOldFormat();
};
