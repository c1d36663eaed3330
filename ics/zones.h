// Time zones by name: the IANA zone database that libical reads, the
// vendor-prefixed TZIDs calendar programs write, and the Windows names
// Outlook writes. A name from a file is a name, never a path: only one of
// the zone names' own alphabet reaches the database.
#pragma once

#include <libical/ical.h>

#include <span>
#include <string>
#include <string_view>

namespace tovak::ics {

// The IANA name a TZID stands for: the name itself, the zone at the end of a
// vendor's prefix ("/mozilla.org/20070129_1/America/New_York" is
// America/New_York), or the Windows name's zone. Empty when it is none of
// these, or when it could be read as a path: a ".." or an empty part, a
// leading "/" that is not a known vendor's, a byte outside the letters,
// digits and "/_+-" of zone names.
std::string ianaNameOf(std::string_view tzid);

// The zone of the IANA database a TZID names (UTC by its several names);
// null when ianaNameOf gives none or the database lacks it.
icaltimezone* builtinZone(std::string_view tzid);

// A zone the user names (--tz, TZ): UTC, an IANA name or a Windows name.
icaltimezone* zoneByName(std::string_view name);

// The IANA zone of a Windows zone name; empty when the table lacks it.
std::string_view ianaZoneOfWindowsName(std::string_view windowsName);

// The table of Windows names, in their byte order.
struct WindowsZone {
    std::string_view windowsName;
    std::string_view ianaName;
};
std::span<const WindowsZone> windowsZoneTable();

}  // namespace tovak::ics
