#pragma once

#include <functional>
#include <string>

class CMyPropSheet;
class QWidget;

// Adds the pages of the tag property sheet (format, presets, units, error texts, in that
// order) to the sheet. The pages read the tag to show from the sheet's result string
// (with an empty one, a new tag of the class in its result value) and leave there the
// name of the tag they were on when the sheet closes. The tag editor installs it.
using TagPagesFactory = std::function<void(CMyPropSheet& sheet)>;

// Installs the factory; an empty one removes it.
void InstallTagPagesFactory(TagPagesFactory factory);
// Whether the tag sheet can be shown: the main frame enables its tag command on it.
bool HasTagPages();

// Runs the tag property sheet on the tag of that name, or on a new tag of the class (0 to
// 2) when the name is "", closed with its one button (Close); the name of the tag the
// sheet was on at the end. Without tag pages nothing is shown and the name comes back.
std::string EditTagProperties(const std::string& name, int tagClass, QWidget* parent = nullptr);
