// A small diary used by several tests: a week and a half of May 1995 with
// the page length 12 and the line width 40, so that most day blocks end a page.
#pragma once

#include <string>
#include <vector>

#include "support.h"

namespace tovak::testing {

inline std::string workedExampleEvents() {
    return sjis(
        "H 05/17'95 創立記念日\r\nH 05/15 dayoff\r\nH 05/19'95 給料日\r\nE 05/20'95 and more "
        "text\r\n");
}

inline std::string workedExampleSchedule() {
    const char* lines[] = {
        "1995/05/06 18:00 同窓会",
        "1995/05/08 09:00 週次ミーティング",
        "1995/05/10 10:00 歯医者",
        "1995/05/10 15:30 Call the bank re: order #12",
        "1995/05/09 11:00 late entry",
        "1995/05/12 13:00 A東京本社で新製品の発表2会と懇親会に出席する予定です",
        "1995/05/14 07:00 ゴルフ",
        "1995/05/17 12:00 記念式典",
        "1995/05/19 19:00 Dinner",
        "1995/05/21 10:00 家族で買い物",
    };
    std::string file;
    for (const char* line : lines) file += sjis(line) + "\r\n";
    return file;
}

// The refill file of the example with /H40 /L12, starting 1995-05-08. The day
// off of 05-15 is dated in the clock's year, so it shows only when the clock
// says 1995.
inline std::vector<std::string> workedExampleOutput(bool dayOffShown) {
    const std::string rule(40, '-');
    const std::string blanks22(22, ' ');
    std::vector<std::string> out;
    auto add = [&](const std::string& utf8Line) { out.push_back(sjis(utf8Line)); };
    auto pageBreak = [&](char ruleChar) {
        out.emplace_back(40, ruleChar);
        add("《自由MEMO》");
        out.push_back("\x0C");
    };
    out.push_back(rule);
    add("1995/05/08(MON) 09:00 週次ミーティング");
    out.push_back(rule);
    add("1995-05-09(TUE)");
    pageBreak('-');
    out.push_back(rule);
    add("1995/05/10(WED) 10:00 歯医者");
    add("                15:30 Call the bank re: ");
    add(blanks22 + "order #12");
    pageBreak('-');
    out.push_back(rule);
    add("1995-05-11(THU)");
    out.push_back(rule);
    add("1995/05/12(FRI) 13:00 A東京本社で新製品");
    add(blanks22 + "の発表2会と懇親会");
    add(blanks22 + "に出席する予定です");
    pageBreak('-');
    out.push_back(rule);
    add("1995-05-13(SAT)");
    out.push_back(rule);
    add("1995/05/14(SUN) 07:00 ゴルフ");
    pageBreak('=');
    out.push_back(rule);
    add(dayOffShown ? "1995-05-15<MON> *+*+* 私の休日" : "1995-05-15(MON)");
    out.push_back(rule);
    add("1995-05-16(TUE)");
    pageBreak('-');
    out.push_back(rule);
    add("1995-05-17<WED> *+*+* 創立記念日");
    add("1995/05/17(WED) 12:00 記念式典");
    pageBreak('-');
    out.push_back(rule);
    add("1995-05-18(THU)");
    out.push_back(rule);
    add("1995-05-19<FRI> *+*+* 給料日");
    add("1995/05/19(FRI) 19:00 Dinner");
    pageBreak('-');
    out.push_back(rule);
    add("1995-05-20(SAT)");
    out.push_back(rule);
    add("1995/05/21(SUN) 10:00 家族で買い物");
    out.push_back(std::string(40, '='));
    return out;
}

}  // namespace tovak::testing
