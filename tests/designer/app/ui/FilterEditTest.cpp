/*
 * Checks the input controls: an edit that keeps only the characters of its input class, the colour
 * modes of edit, combo box and list box, and the functions that check number fields. Text reaches
 * the filtering edit by key, paste, context menu and drop, and each way must drop the same
 * characters, while a counting beeper records the refusals. Number fields share an int guard
 * between SetEditNumber and GetEditNumber, which decides whether a change is checked at all. Their
 * beeps go to the global model context, so a BeepCounter must exist first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "designer/app/ui/BackColorComboBox.h"
#include "designer/app/ui/BackColorListBox.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/model/ModelContext.h"
#include "support/CaseNames.h"

namespace {

// Types each character as a key with that text, as a keyboard of any layout sends it.
void TypeText(QWidget* widget, const QString& text)
{
    // sendEvent delivers at once, so the edit's text can be checked as soon as this returns.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

// One row of the typing test; beeps is the count when typing, where each refused character beeps
// for itself.
struct InputCase {
    const char* name;
    int inputClass;
    QString typed;
    QString kept;
    int beeps;
};

// GoogleTest finds this by the argument's type and prints it for a failing case in place of raw
// bytes.
void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name << " (class " << c.inputClass << ")";
}

class FilterEditTyping : public ::testing::TestWithParam<InputCase> {};

TEST_P(FilterEditTyping, TypedAndPastedTextKeepsTheClassCharacters)
{
    const InputCase& c = GetParam();
    int beeps = 0;
    CFilterEdit edit;
    edit.SetInputClass(c.inputClass);
    edit.SetBeeper([&beeps] { ++beeps; });
    TypeText(&edit, c.typed);
    EXPECT_EQ(edit.text(), c.kept) << c.inputClass;
    EXPECT_EQ(beeps, c.beeps) << c.inputClass;

    // The same text pasted: the accepted characters arrive, one beep for the rest.
    edit.clear();
    // Pasting beeps once however many characters are refused: "1-2a3" in class 32 gives two beeps
    // when typed but one when pasted.
    beeps = 0;
    QApplication::clipboard()->setText(c.typed);
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), c.kept) << c.inputClass;
    EXPECT_EQ(beeps, c.beeps > 0 ? 1 : 0) << c.inputClass;
}

// The cases mark where classes part: class 1 keeps the minus sign but drops the point, so "-12.5"
// becomes "-125". Class 128 refuses the accented letter that class 131 keeps.
INSTANTIATE_TEST_SUITE_P(
    Classes, FilterEditTyping,
    ::testing::Values(InputCase{"Digits", 32, QStringLiteral("1-2a3"), QStringLiteral("123"), 2},
                      InputCase{"DigitsAndCommas", 133, QStringLiteral("1,5,7"), QStringLiteral("1,5,7"), 0},
                      InputCase{"SignedInteger", 1, QStringLiteral("-12.5"), QStringLiteral("-125"), 1},
                      InputCase{"Hexadecimal", 2, QStringLiteral("fFg0"), QStringLiteral("fF0"), 1},
                      InputCase{"AsciiName", 128, QString::fromUtf8("M\xC3\xA4x_1"), QStringLiteral("Mx_1"), 1},
                      InputCase{"NameWithAccents", 131, QString::fromUtf8("M\xC3\xA4x.1"),
                                QString::fromUtf8("M\xC3\xA4x1"), 1},
                      InputCase{"Unfiltered", 0, QStringLiteral("a-b c"), QStringLiteral("a-b c"), 0}),
    test::CaseName);

TEST(FilterEdit, ControlKeysStillEdit)
{
    CFilterEdit edit;
    edit.SetInputClass(32);
    int beeps = 0;
    edit.SetBeeper([&beeps] { ++beeps; });
    QTest::keyClicks(&edit, QStringLiteral("123"));
    // Editing keys must pass the filter without a beep although they are no digits: "123" becomes
    // "12" by Backspace, then Home and Delete leave "2".
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    EXPECT_EQ(beeps, 0);
}

TEST(FilterEdit, TextSetByTheProgramIsNotFiltered)
{
    CFilterEdit edit;
    edit.SetInputClass(32);
    edit.setText(QStringLiteral("a-1"));
    EXPECT_EQ(edit.text(), QStringLiteral("a-1"));
}

TEST(FilterEdit, PastedTextGoesInAtTheCaret)
{
    CFilterEdit edit;
    edit.SetInputClass(133);
    edit.SetBeeper([] {});
    edit.setText(QStringLiteral("1,9"));
    // The caret stands after the comma. The paste loses its blank and its "x", leaving "5,", so
    // "1," and "5," and "9" join to "1,5,9".
    edit.setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("5 x,"));
    edit.PasteFiltered();
    EXPECT_EQ(edit.text(), QStringLiteral("1,5,9"));
}

TEST(FilterEdit, ColourModesAndGreyText)
{
    EXPECT_EQ(ControlBackgroundOfMode(0), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(ControlBackgroundOfMode(1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(ControlBackgroundOfMode(2), QColor(0xE1, 0xE1, 0xE1));
    // A mode outside the known ones falls back to the white of mode 0.
    EXPECT_EQ(ControlBackgroundOfMode(7), QColor(0xFF, 0xFF, 0xFF));
    CFilterEdit edit;
    edit.SetColorMode(2);
    // The flag changes only the text colour, so the background of mode 2 stays while the text
    // turns grey.
    edit.SetFlag(1);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80));
    edit.SetFlag(0);
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0, 0, 0));

    CBackColorComboBox combo;
    combo.setEditable(true);
    combo.SetColorMode(1);
    // An editable combo box shows its text in a line edit of its own, so the colour has to reach
    // that child's palette too.
    EXPECT_EQ(combo.lineEdit()->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
}

TEST(BackColorListBox, OwnModesAndNoSelection)
{
    // The list box numbers its modes differently from ControlBackgroundOfMode: 0 is grey and 1 is
    // white, and an unknown mode gives grey. The two functions cannot stand in for each other.
    EXPECT_EQ(CBackColorListBox::BackgroundOfMode(0), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(CBackColorListBox::BackgroundOfMode(1), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(CBackColorListBox::BackgroundOfMode(2), QColor(0xE1, 0xE1, 0xE1));
    EXPECT_EQ(CBackColorListBox::BackgroundOfMode(3), QColor(0xC0, 0xC0, 0xC0));
    CBackColorListBox list;
    list.m_nColorMode = 2;
    list.addItem(QStringLiteral("one"));
    list.addItem(QStringLiteral("two"));
    list.resize(200, 100);
    list.show();
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1));
    const QRect second = list.visualItemRect(list.item(1));
    // A click on the second row must leave no trace: no selection, no current row and no focus.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_FALSE(list.hasFocus());
}

// A model context that counts the warning beeps of number fields.
class BeepCounter : public ModelContext {
public:
    // Registers itself as the global context and clears it on destruction, so only one may live at
    // a time. The tests declare it before the edit, which is therefore destroyed first.
    BeepCounter() { SetModelContext(this); }
    ~BeepCounter() override { SetModelContext(nullptr); }
    void WarningBeep() override { ++beeps; }
    int beeps = 0;
};

TEST(EditNumberField, TypedDigitsAreCheckedAndCorrectedInPlace)
{
    BeepCounter context;
    QLineEdit edit;
    int guard = 0;
    int value = -1;
    int checks = 0;
    // Each change of text runs the check, and checks adds up the results; a call with a clear
    // guard adds 0.
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { checks += GetEditNumber(&edit, guard, 0, 100, value, 0); });
    // Writing the first number sets the guard but counts no check. The "0" is left selected, so
    // the first key typed replaces it.
    SetEditNumber(&edit, 0, guard, true, false);
    EXPECT_EQ(guard, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("0"));

    QTest::keyClicks(&edit, QStringLiteral("150"));
    // "1", "15", then "150" is out of range: the "0" is taken back.
    EXPECT_EQ(edit.text(), QStringLiteral("15"));
    EXPECT_EQ(value, 15);
    EXPECT_EQ(context.beeps, 1);
    EXPECT_EQ(edit.cursorPosition(), 2);
    // The rewrite itself was not checked again.
    EXPECT_EQ(checks, 3);

    // A letter is taken back just like a number out of range, with a second beep.
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(edit.text(), QStringLiteral("15"));
    EXPECT_EQ(context.beeps, 2);
}

TEST(EditNumberField, AClearGuardChecksNothing)
{
    BeepCounter context;
    QLineEdit edit;
    edit.setText(QStringLiteral("abc"));
    int guard = 0;
    int value = 7;
    EXPECT_EQ(GetEditNumber(&edit, guard, 0, 10, value, 0), 0);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    // With the guard set, "abc" is no number, so the lower limit 5 is stored and written into the
    // field, and the guard remains set for the next change.
    guard = 1;
    EXPECT_EQ(GetEditNumber(&edit, guard, 5, 10, value, 0), 1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    EXPECT_EQ(guard, 1);
}

TEST(EditNumberField, EmptyFieldInModeTwoStaysEmpty)
{
    BeepCounter context;
    QLineEdit edit;
    int guard = 1;
    int value = 9;
    // In mode 2 an empty field is accepted without a beep: the value becomes 0 but no "0" is
    // written into the edit.
    EXPECT_EQ(GetEditNumber(&edit, guard, 0, 10, value, 2), 1);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(context.beeps, 0);
}

}  // namespace

namespace {

TEST(FilterEdit, TextTravelsAsBytesOfACharacterSet)
{
    CFilterEdit edit;
    // The literal is split before the "e" because a hex escape would otherwise take that letter as
    // another digit. In the Western set FC and DF are the two accented letters of the word.
    edit.SetTextInCharset("Gr\xFC\xDF" "e", 0);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e"));
    // Starts as true, so the false below shows that the call writes the flag even when nothing was
    // replaced.
    bool replaced = true;
    EXPECT_EQ(edit.GetTextInCharset(0, &replaced), "Gr\xFC\xDF" "e");
    EXPECT_FALSE(replaced);
    // A Greek letter has no place in the Western set.
    edit.setText(QString::fromUtf8("a\xCE\xA3"));
    EXPECT_EQ(edit.GetTextInCharset(0, &replaced), "a?");
    EXPECT_TRUE(replaced);
    // Character set 161 has a place for the Greek letter, at D3, so the same text now comes
    // through without a question mark.
    EXPECT_EQ(edit.GetTextInCharset(161, &replaced), "a\xD3");
    EXPECT_FALSE(replaced);
}

TEST(BackColorComboBox, TheDropDownListKeepsItsColours)
{
    CBackColorComboBox combo;
    combo.SetColorMode(1);
    combo.SetFlag(1);
    EXPECT_EQ(combo.palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(combo.palette().color(QPalette::ButtonText), QColor(0x80, 0x80, 0x80));
    // Mode and flag colour the combo box itself; the list that drops down keeps the application's
    // own background.
    EXPECT_EQ(combo.view()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

}  // namespace

namespace {

TEST(FilterEdit, TheContextMenuPasteIsFiltered)
{
    CFilterEdit edit;
    edit.SetInputClass(32);
    int beeps = 0;
    edit.SetBeeper([&beeps] { ++beeps; });
    edit.resize(100, 24);
    edit.show();
    QApplication::clipboard()->setText(QStringLiteral("4-2"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    // The menu must still be open when sendEvent returns, since it is then fetched as the active
    // popup. A menu that blocked here would stop the test.
    QApplication::sendEvent(&edit, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // The entry is found by the shortcut at the end of its text, because the label before it
    // depends on the language.
    for (QAction* action : menu->actions())
        if (action->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            paste = action;
    ASSERT_NE(paste, nullptr);
    // Triggering the entry pastes "4-2": the minus sign is dropped with one beep, as for a paste
    // by key.
    paste->trigger();
    menu->close();
    EXPECT_EQ(edit.text(), QStringLiteral("42"));
    EXPECT_EQ(beeps, 1);
}

// Drops come from the window system's drag; the test hands one to the edit directly.
class DropTarget : public CFilterEdit {
public:
    using CFilterEdit::dropEvent;
};

TEST(FilterEdit, DroppedTextIsFiltered)
{
    DropTarget edit;
    edit.SetInputClass(8);
    int beeps = 0;
    edit.SetBeeper([&beeps] { ++beeps; });
    edit.resize(100, 24);
    edit.show();
    QMimeData mime;
    // Class 8 keeps 1 and 7 but refuses 8 and 9; like a paste, the drop beeps once for both.
    mime.setText(QStringLiteral("1789"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    edit.dropEvent(&drop);
    EXPECT_EQ(edit.text(), QStringLiteral("17"));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(drop.isAccepted());
}

}  // namespace
