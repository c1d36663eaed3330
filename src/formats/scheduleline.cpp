#include "formats/scheduleline.h"

#include "text/bytestring.h"

namespace tovak {

namespace {

constexpr int minutesPerHour = 60;
constexpr int hoursPerDay = 24;
constexpr std::string_view blankTime = "      ";

bool readDigits(std::string_view digits, int& value) {
    if (digits.empty()) return false;
    int read = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        read = read * 10 + (c - '0');
    }
    value = read;
    return true;
}

void appendDigits(std::string& out, int value, std::size_t width) {
    std::string digits(width, '0');
    for (std::size_t i = width; i > 0 && value > 0; --i, value /= 10)
        digits[i - 1] = static_cast<char>('0' + value % 10);
    out += digits;
}

bool fieldDigits(std::string_view line, LineField field, int& value) {
    return line.size() >= field.start + field.length - 1 &&
           readDigits(bytesAt(line, field.start, field.length), value);
}

// "HH:MM" with a real hour and minute, followed by a blank or the line's end.
int clockMinute(std::string_view time) {
    int hour = 0;
    int minute = 0;
    const bool clock = time.size() >= 5 && readDigits(time.substr(0, 2), hour) && time[2] == ':' &&
                       readDigits(time.substr(3, 2), minute) && hour < hoursPerDay &&
                       minute < minutesPerHour && (time.size() == 5 || time[5] == ' ');
    return clock ? hour * minutesPerHour + minute : untimed;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "HH:MM" with a real hour and minute.
bool isClock(std::string_view time) {
    return time.size() == 5 && isDigit(time[0]) && isDigit(time[1]) && time[2] == ':' &&
           isDigit(time[3]) && isDigit(time[4]) && (time[0] - '0') * 10 + (time[1] - '0') < 24 &&
           time[3] < '6';
}

LineForm formOfDate(bool digits, CalendarDate date) {
    if (!digits) return LineForm::fieldNotDigits;
    if (date.year < firstPlainYear) return LineForm::yearOutOfRange;
    if (date.month < 1 || date.month > 12) return LineForm::noSuchMonth;
    if (!isPlainDate(date)) return LineForm::noSuchDay;
    return LineForm::wellFormed;
}

// The date's fields read as digits; false when one holds anything else.
bool readDateDigits(std::string_view line, CalendarDate& date) {
    int year = 0;
    int month = 0;
    int day = 0;
    if (!fieldDigits(line, yearField, year) || !fieldDigits(line, monthField, month) ||
        !fieldDigits(line, dayField, day))
        return false;
    date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day)};
    return true;
}

// What each departure is called, in the order of LineForm after wellFormed.
constexpr LineFormWords formWords[] = {
    // 日付が数字のYYYY/MM/DDではありません
    {"the date is not YYYY/MM/DD in digits",
     "\x93\xFA\x95\x74\x82\xAA\x90\x94\x8E\x9A\x82\xCC"
     "YYYY/MM/DD"
     "\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
    // 年が1000年より前です
    {"the year is before 1000",
     "\x94\x4E\x82\xAA"
     "1000"
     "\x94\x4E\x82\xE6\x82\xE8\x91\x4F\x82\xC5\x82\xB7"},
    // 月が01～12ではありません
    {"the month is not 01 to 12",
     "\x8C\x8E\x82\xAA"
     "01"
     "\x81\x60"
     "12"
     "\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
    // その月にない日です
    {"the month has no such day",
     "\x82\xBB\x82\xCC\x8C\x8E\x82\xC9\x82\xC8\x82\xA2\x93\xFA\x82\xC5\x82\xB7"},
    // 11バイト目が空白ではありません
    {"byte 11 is not a blank",
     "11"
     "\x83\x6F\x83\x43\x83\x67\x96\xDA\x82\xAA\x8B\xF3\x94\x92\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82"
     "\xDC\x82\xB9\x82\xF1"},
    // 時刻がHH:MMではありません
    {"the time is not HH:MM",
     "\x8E\x9E\x8D\x8F\x82\xAA"
     "HH:MM"
     "\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"},
    // 17バイト目が空白ではありません
    {"byte 17 is not a blank",
     "17"
     "\x83\x6F\x83\x43\x83\x67\x96\xDA\x82\xAA\x8B\xF3\x94\x92\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82"
     "\xDC\x82\xB9\x82\xF1"},
};

}  // namespace

LineFormWords lineFormWords(LineForm form) {
    if (form == LineForm::wellFormed) return {};
    return formWords[static_cast<std::size_t>(form) - 1];
}

LineForm dateForm(std::string_view line) {
    CalendarDate date;
    const bool digits = readDateDigits(line, date);
    return formOfDate(digits, date);
}

// The departures of bytes 11-17, in their order.
// A time field holding a word instead of a time (終日, "all day") is the
// user's own way of writing; one with a digit or a colon in it is a time
// typed wrong.
LineForm departureAfterDate(std::string_view line) {
    if (line[dateField.length] != ' ') return LineForm::noBlankAfterDate;
    const std::string_view clock = line.substr(timeField.start - 1, timeField.length - 1);
    const bool blank = clock == blankTime.substr(0, clock.size());
    if (!blank && !isClock(clock))
        return clock.find_first_of("0123456789:") == std::string_view::npos
                   ? LineForm::wellFormed
                   : LineForm::timeNotClock;
    if (line.size() >= textStart && line[textStart - 2] != ' ') return LineForm::noBlankAfterTime;
    return LineForm::wellFormed;
}

// The converter asks this of every line: the usual " HH:MM " first, by
// its bytes.
LineForm timeForm(std::string_view line) {
    if (line.size() <= dateField.length) return LineForm::wellFormed;
    if (line.size() >= textStart - 1) {
        const char* field = line.data() + dateField.length;
        if (field[0] == ' ' && field[timeField.length] == ' ' &&
            isClock({field + 1, timeField.length - 1}))
            return LineForm::wellFormed;
    }
    return departureAfterDate(line);
}

ScheduleFields readScheduleLine(std::string_view line) {
    ScheduleFields fields;
    const bool digits = readDateDigits(line, fields.date);
    fields.form = formOfDate(digits, fields.date);
    fields.dated = fields.form == LineForm::wellFormed;
    fields.time = bytesAt(line, timeField.start, timeField.length);
    fields.text = restOf(line, textStart);
    fields.startMinute = clockMinute(fields.time);
    if (fields.dated) fields.form = timeForm(line);
    return fields;
}

// The date alone, as readScheduleLine reads it: the time and the text are
// not looked at.
bool readScheduleDate(std::string_view line, CalendarDate& date) {
    CalendarDate read;
    if (!readDateDigits(line, read) || formOfDate(true, read) != LineForm::wellFormed) return false;
    date = read;
    return true;
}

std::string writeScheduleLine(CalendarDate date, int startMinute, std::string_view text) {
    std::string line;
    line.reserve(textStart - 1 + text.size());
    appendDigits(line, date.year, yearField.length);
    line += '/';
    appendDigits(line, date.month, monthField.length);
    line += '/';
    appendDigits(line, date.day, dayField.length);
    line += ' ';
    if (startMinute == untimed) {
        line += blankTime;
    } else {
        appendDigits(line, startMinute / minutesPerHour, 2);
        line += ':';
        appendDigits(line, startMinute % minutesPerHour, 2);
        line += ' ';
    }
    line += text;
    line.resize(cutToCapacity(line, lineCapacity).size());
    return line;
}

}  // namespace tovak
