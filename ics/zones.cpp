#include "zones.h"

#include <string>

namespace tovak::ics {

namespace {

bool isUtcName(std::string_view name) {
    return name == "UTC" || name == "Etc/UTC" || name == "GMT" || name == "Z";
}

icaltimezone* databaseZone(const std::string& name) {
    if (isUtcName(name)) return icaltimezone_get_utc_timezone();
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str())) return zone;
    // TZIDs such as /freeassociation.sourceforge.net/Asia/Tokyo, which
    // libical itself writes.
    return icaltimezone_get_builtin_timezone_from_tzid(name.c_str());
}

}  // namespace

icaltimezone* zoneByName(std::string_view name) {
    const std::string given(name);
    if (icaltimezone* zone = databaseZone(given)) return zone;
    const std::string_view iana = ianaZoneOfWindowsName(name);
    return iana.empty() ? nullptr : databaseZone(std::string(iana));
}

icaltimezone* findZone(icalcomponent* calendar, std::string_view tzid) {
    const std::string given(tzid);
    if (calendar != nullptr) {
        if (icaltimezone* own = icalcomponent_get_timezone(calendar, given.c_str())) return own;
    }
    return zoneByName(tzid);
}

}  // namespace tovak::ics
