#pragma once

#include <cstdint>

#include "platform/Archive.h"

// The version gates of the project file's records. A field present from 1.N on is read
// when the file's major is at least 1 and its minor at least N; when storing, the
// version is the current one and every gate is open. The loading record sets the
// archive's file version (and version code) before its fields are read.
namespace gates {

inline bool From(const platform::Archive& ar, uint16_t minor)
{
    return ar.IsStoring() || (ar.FileVersionMajor() >= 1 && ar.FileVersionMinor() >= minor);
}

// Up to 1.N: major at most 1 and minor at most N.
inline bool UpTo(const platform::Archive& ar, uint16_t minor)
{
    return ar.IsLoading() && ar.FileVersionMajor() <= 1 && ar.FileVersionMinor() <= minor;
}

// Below 1.N: major at most 1 and minor below N.
inline bool Below(const platform::Archive& ar, uint16_t minor)
{
    return ar.IsLoading() && ar.FileVersionMajor() <= 1 && ar.FileVersionMinor() < minor;
}

// A gate on the version code (0 current, else major x 65535 + minor): from the given code on.
inline bool CodeFrom(const platform::Archive& ar, int code)
{
    return ar.IsStoring() || ar.VersionCode() == 0 || ar.VersionCode() >= code;
}

// The curve archive block's own rule: a field from 1.N is read when the major is above 1
// or the minor at least N (so a 0.N file reads it too); always true when storing.
inline bool MajorAboveOneOrMinorFrom(const platform::Archive& ar, uint16_t minor)
{
    return ar.IsStoring() || ar.FileVersionMajor() > 1 || ar.FileVersionMinor() >= minor;
}

// A field only files of exactly version 1.N carry (the project file's bitmap list of 1.30);
// never stored.
inline bool OnlyIn(const platform::Archive& ar, uint16_t minor)
{
    return ar.IsLoading() && ar.FileVersionMajor() == 1 && ar.FileVersionMinor() == minor;
}

}  // namespace gates
