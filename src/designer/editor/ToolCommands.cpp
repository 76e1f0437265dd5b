/*
 * Translates between menu command ids and drawing tool kinds through one table, and decides which
 * tools a mask mode offers. Both lookups scan the same table from the front, so a pair entered
 * once works in both directions.
 */
#include "designer/editor/ToolCommands.h"

#include <array>

#include "designer/model/ObjectKinds.h"

namespace {

struct ToolCommand {
    int id;
    int kind;
};

// The ids are neither sorted nor in step with the kinds, hence the linear search. A new tool needs
// a row here and a larger array size.
constexpr std::array<ToolCommand, 24> kToolCommands{{
    {32770, ObjectKind::Select},
    {32912, ObjectKind::AreaSelect},
    {32776, ObjectKind::Text},
    {32777, ObjectKind::Line},
    {32831, ObjectKind::Rectangle},
    {32794, ObjectKind::RoundedRectangle},
    {32820, ObjectKind::Ellipse},
    {32801, ObjectKind::Polygon},
    {32855, ObjectKind::Bitmap},
    {32834, ObjectKind::MaskChange},
    {32835, ObjectKind::Button},
    {32836, ObjectKind::Switch},
    {32837, ObjectKind::FlagDisplay},
    {32838, ObjectKind::ValueDisplay},
    {32839, ObjectKind::ValueEntry},
    {32840, ObjectKind::Bargraph},
    {32841, ObjectKind::CurveDiagram},
    {32842, ObjectKind::Recipe},
    {32844, ObjectKind::FunctionKey},
    {32843, ObjectKind::ErrorWindow},
    {32845, ObjectKind::TextDisplay},
    {32846, ObjectKind::TimeDate},
    {32875, ObjectKind::HelpButton},
    {32876, ObjectKind::HelpWindow},
}};

}  // namespace

int ToolKindOfCommand(int commandId)
{
    for (const ToolCommand& command : kToolCommands)
        if (command.id == commandId)
            return command.kind;
    return -1;
}

int ToolCommandOfKind(int kind)
{
    for (const ToolCommand& command : kToolCommands)
        if (command.kind == kind)
            return command.id;
    return 0;
}

bool IsToolEnabled(int kind, int maskMode)
{
    // These kinds are settled before the general test for dynamic kinds, which would apply a
    // different mode rule to them.
    switch (kind) {
    case ObjectKind::Recipe:
    case ObjectKind::ErrorWindow:
    case ObjectKind::HelpWindow:
        return maskMode == 0;
    case ObjectKind::FunctionKey:
        return true;
    default:
        break;
    }
    if (ObjectKind::IsDynamic(kind))
        return maskMode == 0 || maskMode == 2;
    // Relies on the selection and static kinds lying in one unbroken range from Select to Bitmap.
    return kind >= ObjectKind::Select && kind <= ObjectKind::Bitmap;
}
