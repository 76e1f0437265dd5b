#pragma once

#include <string>

#include "inspector/core/Project.h"

class CGraphicInterface;

// The project's fonts go into the font table of the graphics interface.
class CGraphicFontTarget : public CProjectFontTarget {
public:
    explicit CGraphicFontTarget(CGraphicInterface& graphic) : m_graphic(graphic) {}

    void DeleteFont(int font) override;
    void DefineFont(int font, const std::string& face, int height, int charset) override;
    // The graphics' code of the last definition; faces are mapped to installed ones, so
    // none is ever missing.
    int ErrorCode() const override;
    void SelectFont(int font) override;

private:
    CGraphicInterface& m_graphic;
};
