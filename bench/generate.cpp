// Writes the benchmark's input files into a directory, the same bytes every
// time: generate DIR WORKLOAD [SCALE], WORKLOAD one of dense, fill, notes,
// small, line (one appointment), calendar, diary. SCALE multiplies the
// number of lines (default 1; fractions allowed). The diary is a busy year,
// about 250 refill pages, for printing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A small fixed generator (splitmix64), so that inputs never change.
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

// Pieces of appointment text: ASCII words and Shift-JIS words (会議, 打ち合わせ, ...).
constexpr std::string_view words[] = {
    "Meeting ",
    "call ",
    "Dinner ",
    "report ",
    "review ",
    "with ",
    "the ",
    "team ",
    "\x89\xEF\x8B\x63",                                  // 会議
    "\x91\xC5\x82\xBF\x8D\x87\x82\xED\x82\xB9",          // 打ち合わせ
    "\x8F\x6F\x92\xA3",                                  // 出張
    "\x8E\x95\x88\xE3\x8E\xD2",                          // 歯医者
    "\x90\x56\x90\xBB\x95\x69\x82\xCC\x94\xAD\x95\x5C",  // 新製品の発表
    "\x81\x40",                                          // full-width blank
    "\xB6\xB2\xB7\xDE",                                  // half-width katakana
};

std::string text(Random& random, std::size_t length) {
    std::string out;
    while (out.size() < length) out += words[random.below(sizeof words / sizeof words[0])];
    // Cut on a character boundary: drop a trailing half character.
    out.resize(length);
    std::size_t lead = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        if (lead) {
            lead = 0;
            continue;
        }
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) lead = 1;
    }
    if (lead) out.pop_back();
    return out;
}

struct Date {
    int year, month, day;
};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int monthDays(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}
Date advance(Date d, long days) {
    while (days-- > 0) {
        if (++d.day > monthDays(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
    }
    return d;
}

void writeLine(std::FILE* out, Date d, unsigned hour, unsigned minute, const std::string& body) {
    std::fprintf(out, "%04d/%02d/%02d %02u:%02u %s\r\n", d.year, d.month, d.day, hour, minute,
                 body.c_str());
}

std::FILE* create(const std::string& dir, const char* name) {
    std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (!f) {
        std::perror(name);
        std::exit(1);
    }
    return f;
}

// Schedule lines spread evenly over the days from 1995-01-01.
void schedule(const std::string& dir, long lines, long days, unsigned maxText, Random& random) {
    std::FILE* out = create(dir, "ZT_SCHED.DAT");
    Date d{1995, 1, 1};
    long day = 0;
    for (long i = 0; i < lines; ++i) {
        const long target = i * days / lines;
        d = advance(d, target - day);
        day = target;
        writeLine(out, d, 6 + random.below(16), random.below(60),
                  text(random, random.below(maxText + 1)));
    }
    std::fclose(out);
}

void events(const std::string& dir, long notes, Random& random) {
    std::FILE* out = create(dir, "ZT_EVENT.DAT");
    for (long i = 0; i < notes; ++i) {
        const int month = 1 + static_cast<int>(random.below(12));
        const int day = 1 + static_cast<int>(random.below(28));
        if (i % 10 == 9) {
            std::fprintf(out, "H %02d/%02d\r\n", month, day);  // a day off
        } else {
            std::fprintf(out, "H %02d/%02d'%02u %s\r\n", month, day, random.below(100),
                         text(random, 18).c_str());
        }
    }
    std::fprintf(out, "E 01/01'95 1 not a holiday line\r\n");
    std::fclose(out);
}

// A year of a busy calendar as an iCalendar file, busy.ics: 5,000 events in
// 2026 in the shapes calendar apps write: a fifth of them recurring (weekly
// on two weekdays, monthly on a day, daily for a fortnight, each with an
// exception and a moved occurrence), the others timed in Tokyo's zone, in
// UTC, all-day, or over several days.
constexpr std::string_view calendarWords[] = {"会議",          "打ち合わせ", "出張", "歯医者",
                                              "新製品の発表",  "Lunch",      "call", "review",
                                              "with the team", "資料作成",   "面談", "送別会"};
constexpr int calendarEvents = 5000;
constexpr int recurringEvery = 5;  // a fifth of them recur
constexpr const char* weekdays[] = {"MO", "TU", "WE", "TH", "FR"};

std::string eventSummary(Random& random) {
    std::string summary(calendarWords[random.below(std::size(calendarWords))]);
    const unsigned more = random.below(3);
    for (unsigned i = 0; i < more; ++i)
        summary +=
            std::string(" ") + std::string(calendarWords[random.below(std::size(calendarWords))]);
    return summary;
}

void dayOf2026(char* out, std::size_t size, unsigned dayOfYear) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    int day = static_cast<int>(dayOfYear);
    while (day >= lengths[month]) day -= lengths[month++];
    std::snprintf(out, size, "2026%02d%02d", month + 1, day + 1);
}

void calendar(const std::string& dir, Random& random) {
    std::FILE* out = create(dir, "busy.ics");
    std::fputs(
        "BEGIN:VCALENDAR\r\nPRODID:-//tovak bench//busy year//EN\r\nVERSION:2.0\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Asia/"
        "Tokyo\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0900\r\nTZOFFSETTO:+0900\r\n"
        "TZNAME:JST\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
        out);
    for (int i = 0; i < calendarEvents; ++i) {
        char start[16];
        dayOf2026(start, sizeof start, random.below(365));
        const unsigned hour = 7 + random.below(13);
        const unsigned minute = random.below(4) * 15;
        std::fprintf(
            out, "BEGIN:VEVENT\r\nUID:busy-%d@bench\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:%s\r\n",
            i, eventSummary(random).c_str());
        if (random.below(3) == 0) std::fputs("LOCATION:本社 3F 会議室\r\n", out);
        if (i % recurringEvery == 0) {
            std::fprintf(
                out,
                "DTSTART;TZID=Asia/Tokyo:%sT%02u%02u00\r\nDTEND;TZID=Asia/Tokyo:%sT%02u%02u00\r\n",
                start, hour, minute, start, hour + 1, minute);
            switch (random.below(3)) {
                case 0:
                    std::fprintf(out, "RRULE:FREQ=WEEKLY;BYDAY=%s,%s\r\n",
                                 weekdays[random.below(5)], weekdays[random.below(5)]);
                    break;
                case 1:
                    std::fprintf(out, "RRULE:FREQ=MONTHLY;BYMONTHDAY=%u\r\n", 1 + random.below(28));
                    break;
                default:
                    std::fputs("RRULE:FREQ=DAILY;COUNT=14\r\n", out);
            }
            char excluded[16];
            dayOf2026(excluded, sizeof excluded, random.below(365));
            std::fprintf(out, "EXDATE;TZID=Asia/Tokyo:%sT%02u%02u00\r\nEND:VEVENT\r\n", excluded,
                         hour, minute);
            // A moved occurrence, as the apps write it.
            std::fprintf(out,
                         "BEGIN:VEVENT\r\nUID:busy-%d@bench\r\nRECURRENCE-ID;TZID=Asia/"
                         "Tokyo:%sT%02u%02u00\r\n"
                         "DTSTART;TZID=Asia/"
                         "Tokyo:%sT%02u%02u00\r\nDURATION:PT30M\r\nSUMMARY:moved\r\nEND:VEVENT\r\n",
                         i, start, hour, minute, start, hour + 2, minute);
            continue;
        }
        switch (random.below(4)) {
            case 0:
                std::fprintf(out, "DTSTART;TZID=Asia/Tokyo:%sT%02u%02u00\r\nDURATION:PT1H\r\n",
                             start, hour, minute);
                break;
            case 1:
                std::fprintf(out, "DTSTART:%sT%02u%02u00Z\r\nDTEND:%sT%02u%02u00Z\r\n", start,
                             hour - 7, minute, start, hour - 6, minute);
                break;
            case 2:
                std::fprintf(out, "DTSTART;VALUE=DATE:%s\r\n", start);
                break;
            default:
                std::fprintf(out, "DTSTART;VALUE=DATE:%s\r\nDURATION:P%uD\r\n", start,
                             2 + random.below(4));
        }
        std::fputs("END:VEVENT\r\n", out);
    }
    std::fputs("END:VCALENDAR\r\n", out);
    std::fclose(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: generate DIR dense|fill|notes|small|line|calendar|diary [SCALE]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string_view workload = argv[2];
    const double scale = argc > 3 ? std::atof(argv[3]) : 1.0;
    Random random{20261220};
    if (workload == "dense" || workload == "notes") {
        schedule(dir, static_cast<long>(1000000 * scale), static_cast<long>(365.25 * 30 * scale),
                 200, random);
        events(dir, workload == "notes" ? 10000 : 10, random);
    } else if (workload == "fill") {
        // A few hundred lines, about a million days apart in all.
        const long lines = static_cast<long>(300 * scale);
        schedule(dir, lines, lines * 3333, 60, random);
        events(dir, 10, random);
    } else if (workload == "diary") {
        schedule(dir, static_cast<long>(7900 * scale), 365, 100, random);
        events(dir, 10, random);
    } else if (workload == "calendar") {
        calendar(dir, random);
    } else if (workload == "small") {
        schedule(dir, 60, 30, 60, random);
        events(dir, 10, random);
    } else if (workload == "line") {
        schedule(dir, 1, 1, 60, random);
        events(dir, 10, random);
    } else {
        std::fprintf(stderr, "generate: unknown workload %s\n", argv[2]);
        return 2;
    }
    return 0;
}
