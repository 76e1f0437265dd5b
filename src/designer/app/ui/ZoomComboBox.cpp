/*
 * Offers fixed zoom percentages and passes the user's choice to the setter as a factor.
 */
#include "designer/app/ui/ZoomComboBox.h"

CZoomComboBox::CZoomComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Qt emits activated only for a choice by the user, so selecting an entry from code does not
    // set the zoom again.
    connect(this, &QComboBox::activated, this, [this] { OnSelChange(); });
}

QStringList CZoomComboBox::ZoomTexts()
{
    return {QStringLiteral("20%"),  QStringLiteral("40%"),  QStringLiteral("60%"),  QStringLiteral("80%"),
            QStringLiteral("100%"), QStringLiteral("120%"), QStringLiteral("140%"), QStringLiteral("160%"),
            QStringLiteral("180%"), QStringLiteral("200%"), QStringLiteral("250%"), QStringLiteral("300%"),
            QStringLiteral("350%"), QStringLiteral("400%"), QStringLiteral("450%"), QStringLiteral("500%")};
}

bool CZoomComboBox::ParseZoomText(const QString& text, double* zoom)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= QLatin1Char('0') && text[digits] <= QLatin1Char('9'))
        ++digits;
    // "120%" gives 1.2, but "120" alone fails. Nine digits at most keep the number within an int.
    // On failure *zoom is untouched.
    if (digits == 0 || digits >= text.size() || digits > 9)
        return false;
    *zoom = text.left(digits).toInt() / 100.0;
    return true;
}

void CZoomComboBox::OnSelChange()
{
    double zoom = 0;
    if (currentIndex() >= 0 && ParseZoomText(currentText(), &zoom) && m_setZoom)
        m_setZoom(zoom);
}
