// Time zones by name: the VTIMEZONE blocks of a calendar file, the IANA zone
// database that libical reads, and the Windows names Outlook writes.
#pragma once

#include <libical/ical.h>

#include <span>
#include <string_view>

namespace tovak::ics {

// The zone a TZID of this calendar names: its own VTIMEZONE of that TZID
// first, then the IANA database (with libical's prefixes too), then the
// Windows name's IANA zone. Null when the name is known nowhere.
icaltimezone* findZone(icalcomponent* calendar, std::string_view tzid);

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
