/*
 * Passes the project's font calls on to the graphics interface and drops their results; the
 * outcome of a definition is read through ErrorCode.
 */
#include "inspector/screen/GraphicFontTarget.h"

#include "inspector/screen/GraphicInterface.h"

void CGraphicFontTarget::DeleteFont(int font)
{
    m_graphic.DeleteFont(font);
}

void CGraphicFontTarget::DefineFont(int font, const std::string& face, int height, int charset)
{
    m_graphic.DefineFont(font, face, height, charset);
}

int CGraphicFontTarget::ErrorCode() const
{
    return m_graphic.GetErrorCode();
}

void CGraphicFontTarget::SelectFont(int font)
{
    m_graphic.SelectFont(font);
}
