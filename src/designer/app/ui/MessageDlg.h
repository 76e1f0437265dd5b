#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The question box with up to four buttons. In the designer's use button 1 (OK) is Yes,
// 2 (Cancel) No, 4 Yes to all and 3 No to all, and the dialog ends with that id;
// Escape and the close box end it with 2. The mask picks the buttons: 1 OK, 2 button 4,
// 4 Cancel, 8 button 3. They stand in one centred row in the order button 4, button 3,
// OK, Cancel.
class CMessageDlg : public QDialog {
    Q_OBJECT

public:
    enum ButtonId { IdOk = 1, IdCancel = 2, IdNoToAll = 3, IdYesToAll = 4 };
    enum MaskBit { MaskOk = 1, MaskButton4 = 2, MaskCancel = 4, MaskButton3 = 8 };

    explicit CMessageDlg(QWidget* parent = nullptr);

    // Asks the question of a series. remembered and yes are the caller's, kept across the
    // series (start remembered at anything but 3 and 4): a remembered 4 or 3 returns at
    // once without showing anything and leaves yes alone; otherwise 1 sets yes to 1, 2 to
    // 0, 4 remembers 4 and sets yes to 1, 3 remembers 3 and sets yes to 0. Empty captions
    // keep the buttons' own.
    int Ask(const QString& caption, int mask, const QString& text, int& remembered, int& yes,
            const QString& okCaption = QString(), const QString& cancelCaption = QString(),
            const QString& button4Caption = QString(), const QString& button3Caption = QString());

    // Shows the buttons of the mask with their captions, the text and the title; exec()
    // calls it.
    void OnInitDialog();

    int exec() override;

    QString m_strText;
    int m_nMask = MaskOk | MaskButton4 | MaskCancel;
    // Empty keeps the dialog's own title.
    QString m_strCaption;
    QString m_strOkCaption;
    QString m_strCancelCaption;
    QString m_strButton4Caption;
    QString m_strButton3Caption;
    // The button Enter presses and the focus starts on, when the mask shows it.
    int m_nDefaultId = IdOk;

    QPushButton* GetButton(int id) const;

public slots:
    void reject() override;

private:
    QPushButton* AddButton(int id, const QString& objectName, unsigned captionId);

    QLabel* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_button4;
    QPushButton* m_button3;
};
