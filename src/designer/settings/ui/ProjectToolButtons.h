#pragma once

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

// The Start and Help buttons of a project tools page, in a row below its list; returns
// Start. Neither is a default button, so Return in the sheet starts nothing.
QPushButton* AddToolButtons(QWidget& page, QBoxLayout& layout, std::function<void()> start,
                            std::function<void()> help);
