// Writes a year of a busy calendar as an iCalendar file, the same bytes every
// time: calendar FILE. 5,000 events in 2026 in the shapes calendar apps
// write: a fifth of them recurring (weekly on two weekdays, monthly on a
// day, daily for a fortnight, with exceptions and moved occurrences), the
// others timed in Tokyo's zone, in UTC, all-day, or over several days.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A small fixed generator (splitmix64), so that the file never changes.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(next() % n); }
};

constexpr std::string_view words[] = {"会議", "打ち合わせ", "出張", "歯医者", "新製品の発表", "Lunch", "call", "review",
                                      "with the team", "資料作成", "面談", "送別会"};
constexpr int events = 5000;
constexpr int recurringEvery = 5;  // a fifth of them recur
constexpr const char* weekdays[] = {"MO", "TU", "WE", "TH", "FR"};

std::string summary(Random& random) {
    std::string text(words[random.below(std::size(words))]);
    const unsigned more = random.below(3);
    for (unsigned i = 0; i < more; ++i) text += std::string(" ") + std::string(words[random.below(std::size(words))]);
    return text;
}

void date(char* out, std::size_t size, unsigned dayOfYear) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    int day = static_cast<int>(dayOfYear);
    while (day >= lengths[month]) day -= lengths[month++];
    std::snprintf(out, size, "2026%02d%02d", month + 1, day + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: calendar FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    Random random{20261220};
    std::fputs("BEGIN:VCALENDAR\r\nPRODID:-//tovak bench//busy year//EN\r\nVERSION:2.0\r\n"
               "BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0900\r\nTZOFFSETTO:+0900\r\n"
               "TZNAME:JST\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
               out);
    for (int i = 0; i < events; ++i) {
        char start[16];
        date(start, sizeof start, random.below(365));
        const unsigned hour = 7 + random.below(13);
        const unsigned minute = random.below(4) * 15;
        std::fprintf(out, "BEGIN:VEVENT\r\nUID:busy-%d@bench\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:%s\r\n", i,
                     summary(random).c_str());
        if (random.below(3) == 0) std::fputs("LOCATION:本社 3F 会議室\r\n", out);
        if (i % recurringEvery == 0) {
            std::fprintf(out, "DTSTART;TZID=Asia/Tokyo:%sT%02u%02u00\r\nDTEND;TZID=Asia/Tokyo:%sT%02u%02u00\r\n", start, hour,
                         minute, start, hour + 1, minute);
            switch (random.below(3)) {
            case 0:
                std::fprintf(out, "RRULE:FREQ=WEEKLY;BYDAY=%s,%s\r\n", weekdays[random.below(5)], weekdays[random.below(5)]);
                break;
            case 1:
                std::fprintf(out, "RRULE:FREQ=MONTHLY;BYMONTHDAY=%u\r\n", 1 + random.below(28));
                break;
            default:
                std::fputs("RRULE:FREQ=DAILY;COUNT=14\r\n", out);
            }
            char excluded[16];
            date(excluded, sizeof excluded, random.below(365));
            std::fprintf(out, "EXDATE;TZID=Asia/Tokyo:%sT%02u%02u00\r\nEND:VEVENT\r\n", excluded, hour, minute);
            // A moved occurrence, as the apps write it.
            std::fprintf(out,
                         "BEGIN:VEVENT\r\nUID:busy-%d@bench\r\nRECURRENCE-ID;TZID=Asia/Tokyo:%sT%02u%02u00\r\n"
                         "DTSTART;TZID=Asia/Tokyo:%sT%02u%02u00\r\nDURATION:PT30M\r\nSUMMARY:moved\r\nEND:VEVENT\r\n",
                         i, start, hour, minute, start, hour + 2, minute);
            continue;
        }
        switch (random.below(4)) {
        case 0:
            std::fprintf(out, "DTSTART;TZID=Asia/Tokyo:%sT%02u%02u00\r\nDURATION:PT1H\r\n", start, hour, minute);
            break;
        case 1:
            std::fprintf(out, "DTSTART:%sT%02u%02u00Z\r\nDTEND:%sT%02u%02u00Z\r\n", start, hour - 7, minute, start, hour - 6,
                         minute);
            break;
        case 2:
            std::fprintf(out, "DTSTART;VALUE=DATE:%s\r\n", start);
            break;
        default:
            std::fprintf(out, "DTSTART;VALUE=DATE:%s\r\nDURATION:P%uD\r\n", start, 2 + random.below(4));
        }
        std::fputs("END:VEVENT\r\n", out);
    }
    std::fputs("END:VCALENDAR\r\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
