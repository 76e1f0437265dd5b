#pragma once

#include <QDockWidget>
#include <QSize>

#include "designer/base/Profile.h"

// The docking bar that hosts the project overview. It keeps its size in the profile
// section "Project_OverView": the width always, the height only while floating, since
// docked the frame decides it.
class COverviewBar : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int kMinimumSize = 32;

    COverviewBar(platform::Profile profile, const QString& title, QWidget* parent = nullptr);
    ~COverviewBar() override;

    // Hosts the widget (not owned beyond Qt's parenting) and takes the floating size from
    // the profile, with the widget's size as default.
    void Create(QWidget* hosted);

    QSize FloatingSize() const { return m_floatingSize; }
    // Writes "MRUWidth", and while floating "MRUHeight", of the hosted widget.
    void SaveProfileSize() const;

private:
    platform::Profile m_profile;
    QWidget* m_hosted = nullptr;
    QSize m_floatingSize{200, 200};
};
