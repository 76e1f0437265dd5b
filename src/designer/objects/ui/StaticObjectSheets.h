#pragma once

class CDrawObj;
class QWidget;

// The sheets of the static objects: the text page of a text, the bitmap page of a
// bitmap (each on a working copy of the record's first state, which replaces the
// record's states on OK) and the line and fill page of the shapes. QDialog::Accepted or
// QDialog::Rejected.
int RunTextSheet(CDrawObj& object, QWidget* parent);
int RunBitmapSheet(CDrawObj& object, QWidget* parent);
int RunLineAndFillSheet(CDrawObj& object, QWidget* parent);
