#include "zones.h"

#include <array>

namespace tovak::ics {

namespace {

bool isUtcName(std::string_view name) {
    return name == "UTC" || name == "Etc/UTC" || name == "GMT" || name == "Z";
}

// The prefixes of the TZIDs that calendar programs and libraries write
// before an IANA name, each followed by a part of their own (a version such
// as "20070129_1" or "Olson_20011030_5") or by the name itself.
constexpr std::array vendorPrefixes = {
    std::string_view{"/mozilla.org/"},
    std::string_view{"/softwarestudio.org/"},
    std::string_view{"/freeassociation.sourceforge.net/"},
    std::string_view{"/citadel.org/"},
    std::string_view{"/inverse.ca/"},
};

// The longest IANA name is 32 bytes (America/Argentina/ComodRivadavia).
constexpr std::size_t longestZoneName = 64;

// Whether the name is made as IANA zone names are: parts of letters, digits
// and "_+-" between single slashes, none of them "." or "..", beginning
// with a letter.
bool isZoneName(std::string_view name) {
    if (name.empty() || name.size() > longestZoneName) return false;
    if (!((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) return false;
    char previous = '/';
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || digit || c == '_' || c == '+' || c == '-' || c == '/')) return false;
        if (c == '/' && previous == '/') return false;
        previous = c;
    }
    return previous != '/';
}

icaltimezone* databaseZone(const std::string& name) {
    if (name.empty()) return nullptr;
    if (isUtcName(name)) return icaltimezone_get_utc_timezone();
    return icaltimezone_get_builtin_timezone(name.c_str());
}

}  // namespace

std::string ianaNameOf(std::string_view tzid) {
    if (const std::string_view windows = ianaZoneOfWindowsName(tzid); !windows.empty())
        return std::string(windows);
    if (!tzid.empty() && tzid[0] == '/') {
        for (const std::string_view prefix : vendorPrefixes) {
            if (!tzid.starts_with(prefix)) continue;
            std::string_view rest = tzid.substr(prefix.size());
            if (isZoneName(rest) && databaseZone(std::string(rest)) != nullptr)
                return std::string(rest);
            // The vendor's own part before the name.
            const std::size_t slash = rest.find('/');
            if (slash == std::string_view::npos) return {};
            rest.remove_prefix(slash + 1);
            return isZoneName(rest) ? std::string(rest) : std::string();
        }
        return {};
    }
    return isZoneName(tzid) || isUtcName(tzid) ? std::string(tzid) : std::string();
}

icaltimezone* builtinZone(std::string_view tzid) { return databaseZone(ianaNameOf(tzid)); }

icaltimezone* zoneByName(std::string_view name) { return builtinZone(name); }

}  // namespace tovak::ics
