#pragma once

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"

class QPlainTextEdit;
class COneLink;

// The PLC sheet's fourth page while the selected PLC takes a parameter script: the
// connection's script as plain text, TAB characters included.
class CPlcScriptPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CPlcScriptPage(QWidget* parent = nullptr);

    void SetLink(COneLink* link) { m_pLink = link; }
    void OnSetActive() override;
    bool OnKillActive() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    COneLink* m_pLink = nullptr;
    QPlainTextEdit* m_edit;
};
