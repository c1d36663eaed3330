// Windows zone names and the IANA zone each stands for, as Outlook and
// Exchange write them in TZID. The entries are those of the Unicode CLDR
// table common/supplemental/windowsZones.xml (mapZone, territory "001", the
// zone's main city), for the zones of Japan and its neighbours and of the
// places calendars from abroad most often come from.
#include "zones.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tovak::ics {

namespace {

struct WindowsZone {
    std::string_view windowsName;
    std::string_view ianaName;  // cppcheck-suppress unusedStructMember
};

// In the byte order of the Windows names, for the binary search.
constexpr std::array windowsZones = {
    WindowsZone{"AUS Eastern Standard Time", "Australia/Sydney"},
    WindowsZone{"Alaskan Standard Time", "America/Anchorage"},
    WindowsZone{"Central Europe Standard Time", "Europe/Budapest"},
    WindowsZone{"Central European Standard Time", "Europe/Warsaw"},
    WindowsZone{"Central Standard Time", "America/Chicago"},
    WindowsZone{"China Standard Time", "Asia/Shanghai"},
    WindowsZone{"E. Australia Standard Time", "Australia/Brisbane"},
    WindowsZone{"Eastern Standard Time", "America/New_York"},
    WindowsZone{"GMT Standard Time", "Europe/London"},
    WindowsZone{"Greenwich Standard Time", "Atlantic/Reykjavik"},
    WindowsZone{"Hawaiian Standard Time", "Pacific/Honolulu"},
    WindowsZone{"Korea Standard Time", "Asia/Seoul"},
    WindowsZone{"Mountain Standard Time", "America/Denver"},
    WindowsZone{"Pacific Standard Time", "America/Los_Angeles"},
    WindowsZone{"Romance Standard Time", "Europe/Paris"},
    WindowsZone{"Singapore Standard Time", "Asia/Singapore"},
    WindowsZone{"Taipei Standard Time", "Asia/Taipei"},
    WindowsZone{"Tokyo Standard Time", "Asia/Tokyo"},
    WindowsZone{"UTC", "Etc/UTC"},
    WindowsZone{"W. Europe Standard Time", "Europe/Berlin"},
};

static_assert(std::is_sorted(windowsZones.begin(), windowsZones.end(),
                             [](const WindowsZone& a, const WindowsZone& b) { return a.windowsName < b.windowsName; }));

}  // namespace

std::string_view ianaZoneOfWindowsName(std::string_view windowsName) {
    const auto* found = std::lower_bound(windowsZones.begin(), windowsZones.end(), windowsName,
                                         [](const WindowsZone& zone, std::string_view name) { return zone.windowsName < name; });
    if (found == windowsZones.end() || found->windowsName != windowsName) return {};
    return found->ianaName;
}

}  // namespace tovak::ics
