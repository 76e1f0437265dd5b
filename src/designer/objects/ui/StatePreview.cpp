/*
 * Copies a state's look and a given text into a preview widget's fields, then asks for a repaint,
 * which Qt carries out later from its event loop.
 */
#include "designer/objects/ui/StatePreview.h"

#include "designer/app/ui/PreviewStatic.h"
#include "designer/model/PaletteColors.h"
#include "designer/model/StateVfObject.h"

void ShowStateText(CPreviewStatic& preview, const CStateVfObject& state, const std::string& text, int fontSize,
                   int fontSlot)
{
    preview.m_nMode = 0;
    preview.m_nTextNumber = -1;
    preview.m_strText = text;
    // Any negative slot, not just -1, falls back to the state's font.
    preview.m_nFontSlot = fontSlot < 0 ? state.m_font : fontSlot;
    preview.m_nFontHeight = fontSize;
    preview.m_nDrawFormat = PreviewDrawFormatOfAlign(state.m_align);
    preview.m_crText = PaletteIndexToColor(state.m_foreColor, ColorDevice::Screen);
    preview.m_crBack = PaletteIndexToColor(state.m_backColor, ColorDevice::Screen);
    preview.update();
}
