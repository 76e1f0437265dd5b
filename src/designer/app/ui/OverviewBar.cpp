/*
 * Docks a hosted widget and carries its size between runs through the profile. Create reads the
 * stored size, the topLevelChanged handler applies it when the bar starts floating, and the
 * destructor writes the widget's current size back.
 */
#include "designer/app/ui/OverviewBar.h"

namespace {
const char kSection[] = "Project_OverView";
const char kWidthEntry[] = "MRUWidth";
const char kHeightEntry[] = "MRUHeight";
}  // namespace

COverviewBar::COverviewBar(platform::Profile profile, const QString& title, QWidget* parent)
    : QDockWidget(title, parent), m_profile(std::move(profile))
{
    setObjectName(QStringLiteral("OverviewBar"));
    setMinimumSize(kMinimumSize, kMinimumSize);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating)
            resize(m_floatingSize);
    });
}

COverviewBar::~COverviewBar()
{
    // The hosted widget must still exist here, since its size is read through a raw pointer; Qt
    // deletes child widgets only after this body.
    SaveProfileSize();
}

void COverviewBar::Create(QWidget* hosted)
{
    m_hosted = hosted;
    setWidget(hosted);
    const QSize dialogSize = hosted->size();
    m_floatingSize = QSize(m_profile.GetProfileInt(kSection, kWidthEntry, dialogSize.width()),
                           m_profile.GetProfileInt(kSection, kHeightEntry, dialogSize.height()));
    // Raises each side to the minimum separately: a stored 10 x 300 becomes 32 x 300.
    m_floatingSize = m_floatingSize.expandedTo(QSize(kMinimumSize, kMinimumSize));
    resize(m_floatingSize);
}

void COverviewBar::SaveProfileSize() const
{
    if (!m_hosted)
        return;
    m_profile.WriteProfileInt(kSection, kWidthEntry, m_hosted->width());
    if (isFloating())
        m_profile.WriteProfileInt(kSection, kHeightEntry, m_hosted->height());
}
