/*
 * Keeps the part of the interface that needs no drawing: page lookup, window records, readiness
 * and the error code. The window calls work on the record of the active page, so that page must be
 * chosen first.
 */
#include "inspector/screen/GraphicInterface.h"

CGraphicInterface::CGraphicInterface() = default;

CGraphicInterface::~CGraphicInterface() = default;

CMemoryCanvas* CGraphicInterface::Page(int page) const
{
    // The range test must come first, because the cast would turn -1 into a huge index.
    return IsPageNumber(page) ? m_pages[static_cast<size_t>(page)].get() : nullptr;
}

void CGraphicInterface::SetWindowPos(int x, int y)
{
    WindowRecord& window = m_windows[static_cast<size_t>(m_activePage)];
    window.x = x;
    window.y = y;
}

void CGraphicInterface::SetWindowSize(int width, int height)
{
    WindowRecord& window = m_windows[static_cast<size_t>(m_activePage)];
    window.width = width;
    window.height = height;
}

int CGraphicInterface::GetWindowX()
{
    return m_windows[static_cast<size_t>(m_activePage)].x;
}

int CGraphicInterface::GetWindowY()
{
    return m_windows[static_cast<size_t>(m_activePage)].y;
}

int CGraphicInterface::GetWindowHeight()
{
    return m_windows[static_cast<size_t>(m_activePage)].height;
}

int CGraphicInterface::IsReady()
{
    return m_pages[GraphicPage::Display] ? 1 : 0;
}

int CGraphicInterface::GetErrorCode()
{
    return m_errorCode;
}
