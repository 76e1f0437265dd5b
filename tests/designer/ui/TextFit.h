#pragma once

#include <string>
#include <vector>

class QString;
class QWidget;

namespace textfit {

// Every text of the window, as it is laid out now, that is wider than the room its widget
// gives it: labels, buttons, group box titles, column headers, the current texts of combo
// and spin boxes, and the window's title; and every list whose columns leave part of its
// width without a column. One line per offender, naming the widget and its text.
std::vector<std::string> CutTexts(QWidget& window);

// The width of a text as the widget's font draws it, without its mnemonic marks.
int TextWidth(const QWidget& widget, const QString& text);

}  // namespace textfit
