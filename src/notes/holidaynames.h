// The names of the national holidays that both the built-in table and the
// holiday law give, Shift-JIS, spelt once.
#pragma once

#include <string_view>

namespace tovak::holidayNames {

inline constexpr std::string_view comingOfAgeDay = "\x90\xAC\x90\x6C\x82\xCC\x93\xFA";  // 成人の日
inline constexpr std::string_view foundationDay =
    "\x8C\x9A\x8D\x91\x8B\x4C\x94\x4F\x82\xCC\x93\xFA";  // 建国記念の日
inline constexpr std::string_view greeneryDay =
    "\x82\xDD\x82\xC7\x82\xE8\x82\xCC\x93\xFA";  // みどりの日
inline constexpr std::string_view constitutionDay =
    "\x8C\x9B\x96\x40\x8B\x4C\x94\x4F\x93\xFA";  // 憲法記念日
inline constexpr std::string_view citizensHoliday =
    "\x8D\x91\x96\xAF\x82\xCC\x8B\x78\x93\xFA";  // 国民の休日
inline constexpr std::string_view childrensDay =
    "\x82\xB1\x82\xC7\x82\xE0\x82\xCC\x93\xFA";  // こどもの日
inline constexpr std::string_view respectForTheAgedDay =
    "\x8C\x68\x98\x56\x82\xCC\x93\xFA";  // 敬老の日
inline constexpr std::string_view healthAndSportsDay =
    "\x91\xCC\x88\xE7\x82\xCC\x93\xFA";                                             // 体育の日
inline constexpr std::string_view cultureDay = "\x95\xB6\x89\xBB\x82\xCC\x93\xFA";  // 文化の日
inline constexpr std::string_view laborThanksgivingDay =
    "\x8B\xCE\x98\x4A\x8A\xB4\x8E\xD3\x82\xCC\x93\xFA";  // 勤労感謝の日
inline constexpr std::string_view emperorsBirthday =
    "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA";  // 天皇誕生日

}  // namespace tovak::holidayNames
