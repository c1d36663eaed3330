// The zone directory of the Windows build of tovak-ics, made on the build
// machine (scripts/windows-libical.sh): for each zone named, DIR/NAME.ics
// with its VTIMEZONE as this machine's libical reads it from tzdata, which
// is what tovak-ics on Linux uses, and DIR/zones.tab listing them, the
// directory libical for Windows reads its zones from.
// Usage: zonefiles DIR NAME...
#include <libical/ical.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: zonefiles DIR NAME...\n", stderr);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    std::string table;
    int written = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        icalcomponent* zone = icaltzutil_fetch_timezone(name.c_str());
        if (zone == nullptr) {
            std::fprintf(stderr, "zonefiles: %s: not read, left out\n", name.c_str());
            continue;
        }
        icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
        icalcomponent_add_property(calendar, icalproperty_new_prodid("-//tovak//zone files//EN"));
        icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
        icalcomponent_add_component(calendar, zone);
        const std::filesystem::path file = directory / (name + ".ics");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << icalcomponent_as_ical_string(calendar);
        icalcomponent_free(calendar);
        if (!out) {
            std::fprintf(stderr, "zonefiles: %s: cannot be written\n", file.c_str());
            return 1;
        }
        table += name + "\n";
        ++written;
    }
    std::ofstream(directory / "zones.tab", std::ios::binary) << table;
    std::fprintf(stderr, "zonefiles: %d zones written to %s\n", written, directory.c_str());
    return written > 0 ? 0 : 1;
}
