// Windows zone names and the IANA zone each stands for, as Outlook and
// Exchange write them in TZID. The entries are those of the Unicode CLDR
// table common/supplemental/windowsZones.xml (mapZone, territory "001", the
// zone's main city), for the zones of Japan and its neighbours, of Asia and
// the Pacific, and of the places calendars from abroad most often come from.
#include <algorithm>
#include <array>
#include <string_view>

#include "zones.h"

namespace tovak::ics {

namespace {

// In the byte order of the Windows names, for the binary search.
constexpr std::array windowsZones = {
    WindowsZone{"AUS Central Standard Time", "Australia/Darwin"},
    WindowsZone{"AUS Eastern Standard Time", "Australia/Sydney"},
    WindowsZone{"Alaskan Standard Time", "America/Anchorage"},
    WindowsZone{"Arab Standard Time", "Asia/Riyadh"},
    WindowsZone{"Arabian Standard Time", "Asia/Dubai"},
    WindowsZone{"Argentina Standard Time", "America/Buenos_Aires"},
    WindowsZone{"Atlantic Standard Time", "America/Halifax"},
    WindowsZone{"Bangladesh Standard Time", "Asia/Dhaka"},
    WindowsZone{"Canada Central Standard Time", "America/Regina"},
    WindowsZone{"Cen. Australia Standard Time", "Australia/Adelaide"},
    WindowsZone{"Central Europe Standard Time", "Europe/Budapest"},
    WindowsZone{"Central European Standard Time", "Europe/Warsaw"},
    WindowsZone{"Central Standard Time", "America/Chicago"},
    WindowsZone{"Central Standard Time (Mexico)", "America/Mexico_City"},
    WindowsZone{"China Standard Time", "Asia/Shanghai"},
    WindowsZone{"E. Africa Standard Time", "Africa/Nairobi"},
    WindowsZone{"E. Australia Standard Time", "Australia/Brisbane"},
    WindowsZone{"E. Europe Standard Time", "Europe/Chisinau"},
    WindowsZone{"E. South America Standard Time", "America/Sao_Paulo"},
    WindowsZone{"Eastern Standard Time", "America/New_York"},
    WindowsZone{"Egypt Standard Time", "Africa/Cairo"},
    WindowsZone{"FLE Standard Time", "Europe/Kiev"},
    WindowsZone{"Fiji Standard Time", "Pacific/Fiji"},
    WindowsZone{"GMT Standard Time", "Europe/London"},
    WindowsZone{"GTB Standard Time", "Europe/Bucharest"},
    WindowsZone{"Greenwich Standard Time", "Atlantic/Reykjavik"},
    WindowsZone{"Hawaiian Standard Time", "Pacific/Honolulu"},
    WindowsZone{"India Standard Time", "Asia/Calcutta"},
    WindowsZone{"Iran Standard Time", "Asia/Tehran"},
    WindowsZone{"Israel Standard Time", "Asia/Jerusalem"},
    WindowsZone{"Korea Standard Time", "Asia/Seoul"},
    WindowsZone{"Mountain Standard Time", "America/Denver"},
    WindowsZone{"Myanmar Standard Time", "Asia/Rangoon"},
    WindowsZone{"Nepal Standard Time", "Asia/Katmandu"},
    WindowsZone{"New Zealand Standard Time", "Pacific/Auckland"},
    WindowsZone{"North Asia East Standard Time", "Asia/Irkutsk"},
    WindowsZone{"Pacific SA Standard Time", "America/Santiago"},
    WindowsZone{"Pacific Standard Time", "America/Los_Angeles"},
    WindowsZone{"Pakistan Standard Time", "Asia/Karachi"},
    WindowsZone{"Paraguay Standard Time", "America/Asuncion"},
    WindowsZone{"Romance Standard Time", "Europe/Paris"},
    WindowsZone{"Russian Standard Time", "Europe/Moscow"},
    WindowsZone{"SA Pacific Standard Time", "America/Bogota"},
    WindowsZone{"SE Asia Standard Time", "Asia/Bangkok"},
    WindowsZone{"Singapore Standard Time", "Asia/Singapore"},
    WindowsZone{"South Africa Standard Time", "Africa/Johannesburg"},
    WindowsZone{"Sri Lanka Standard Time", "Asia/Colombo"},
    WindowsZone{"Taipei Standard Time", "Asia/Taipei"},
    WindowsZone{"Tasmania Standard Time", "Australia/Hobart"},
    WindowsZone{"Tokyo Standard Time", "Asia/Tokyo"},
    WindowsZone{"Turkey Standard Time", "Europe/Istanbul"},
    WindowsZone{"US Mountain Standard Time", "America/Phoenix"},
    WindowsZone{"UTC", "Etc/UTC"},
    WindowsZone{"Ulaanbaatar Standard Time", "Asia/Ulaanbaatar"},
    WindowsZone{"Venezuela Standard Time", "America/Caracas"},
    WindowsZone{"W. Australia Standard Time", "Australia/Perth"},
    WindowsZone{"W. Central Africa Standard Time", "Africa/Lagos"},
    WindowsZone{"W. Europe Standard Time", "Europe/Berlin"},
    WindowsZone{"West Pacific Standard Time", "Pacific/Port_Moresby"},
};

static_assert(std::is_sorted(windowsZones.begin(), windowsZones.end(),
                             [](const WindowsZone& a, const WindowsZone& b) {
                                 return a.windowsName < b.windowsName;
                             }));

}  // namespace

std::span<const WindowsZone> windowsZoneTable() { return windowsZones; }

std::string_view ianaZoneOfWindowsName(std::string_view windowsName) {
    const auto* found = std::lower_bound(
        windowsZones.begin(), windowsZones.end(), windowsName,
        [](const WindowsZone& zone, std::string_view name) { return zone.windowsName < name; });
    if (found == windowsZones.end() || found->windowsName != windowsName) return {};
    return found->ianaName;
}

}  // namespace tovak::ics
