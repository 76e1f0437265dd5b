/*
 * Builds a download project from the application's open data and copies its panel kind and size
 * into simulator figures; figures not set here keep their defaults.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "designer/app/VantrelApp.h"
#include "designer/transfer/DownloadProject.h"
#include "sim/PanelSimulator.h"

namespace test {

// A simulated panel of the open project's type and resolution, with room for its tree.
inline sim::PanelFigures PanelFiguresOfProject(CVantrelApp& app)
{
    ProjectFiles files{app.GetProjectData(), app.m_strProjectDir, app.m_strProjectFile, app.m_strProgramDir, nullptr};
    const DownloadProject project = MakeDownloadProject(app.GetProjectData(), files, app.GetCurrentPanel(),
                                                        app.GetPlcSetup(), app.m_strTempDir, "bmp");
    sim::PanelFigures figures;
    // A negative kind becomes 0; cast directly, -1 would turn into 255.
    figures.panelType = static_cast<std::uint8_t>(std::max(project.firmwareKind, 0));
    figures.width = static_cast<std::uint16_t>(project.width);
    figures.height = static_cast<std::uint16_t>(project.height);
    // 64 MiB, 67108864 bytes.
    figures.flashSize = 64u << 20;
    return figures;
}

}  // namespace test
