#pragma once

#include <QFont>
#include <cstdint>

#include "designer/base/Profile.h"

// What the designer's text controls, keyboard bar and language sheet ask of the program
// they run in when that program is not the designer: the workshop installs its
// application here. While a designer application lives, it answers itself.
class SharedControlHost {
public:
    virtual ~SharedControlHost() = default;
    // The profile the controls keep their small settings in.
    virtual platform::Profile UserProfile() const = 0;
    // The screen font of a Windows character-set number; nullptr when there is none.
    virtual const QFont* GetCharsetFont(int windowsCharset) const = 0;
    // The column order every remembering text list shares for the run.
    virtual uint32_t& TextListColumnOrder() = 0;
};

// nullptr removes the host.
void InstallSharedControlHost(SharedControlHost* host);
SharedControlHost* CurrentSharedControlHost();
