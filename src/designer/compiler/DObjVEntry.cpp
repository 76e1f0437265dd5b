/*
 * Writes a value entry as the display's layout with the input function in byte 42.
 */
#include "designer/compiler/DObjVEntry.h"

// Not virtual: through a CDObjVDisplay reference the base version would run and write 0 there.
void CDObjVEntry::Serialize(platform::Archive& archive) const
{
    SerializeLayout(archive, m_function);
}
