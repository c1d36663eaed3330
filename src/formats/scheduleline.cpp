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

LineForm formOf(std::string_view line, const ScheduleFields& fields, bool digits) {
    if (!digits) return LineForm::fieldNotDigits;
    if (!fields.dated) return LineForm::noSuchDay;
    if (line.size() > dateField.length && line[dateField.length] != ' ')
        return LineForm::noBlankAfterDate;
    const std::string_view clock = fields.time.substr(0, timeField.length - 1);
    if (clockMinute(clock) == untimed && clock != blankTime.substr(0, clock.size()))
        return LineForm::timeNotClock;
    if (line.size() >= textStart && line[textStart - 2] != ' ') return LineForm::noBlankAfterTime;
    return LineForm::wellFormed;
}

}  // namespace

ScheduleFields readScheduleLine(std::string_view line) {
    ScheduleFields fields;
    int year = 0;
    int month = 0;
    int day = 0;
    const bool digits = fieldDigits(line, yearField, year) &&
                        fieldDigits(line, monthField, month) && fieldDigits(line, dayField, day);
    if (digits) {
        fields.date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                       static_cast<std::int16_t>(day)};
        fields.dated = isPlainDate(fields.date);
    }
    fields.time = bytesAt(line, timeField.start, timeField.length);
    fields.text = restOf(line, textStart);
    fields.startMinute = clockMinute(fields.time);
    fields.form = formOf(line, fields, digits);
    return fields;
}

bool readScheduleDate(std::string_view line, CalendarDate& date) {
    const ScheduleFields fields = readScheduleLine(line);
    if (fields.dated) date = fields.date;
    return fields.dated;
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
