// The console texts of the program, as Shift-JIS bytes.
#pragma once

#include <array>
#include <string_view>

namespace tovak {

// ファイルがみつからないか、何か別にエラーが発生しました。
inline constexpr std::string_view openFailedMessage =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x82\xDD\x82\xC2\x82\xA9\x82\xE7\x82\xC8\x82\xA2"
    "\x82\xA9\x81\x41\x89\xBD\x82\xA9\x95\xCA\x82\xC9\x83\x47\x83\x89\x81\x5B\x82\xAA\x94\xAD"
    "\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";

// プログラムの実行を中止します。
inline constexpr std::string_view runStoppedMessage =
    "\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80\x82\xCC\x8E\xC0\x8D\x73\x82\xF0\x92\x86\x8E\x7E"
    "\x82\xB5\x82\xDC\x82\xB7\x81\x42";

inline constexpr std::string_view completedMessage =
    "CONVERTING FROM Zeltrin SCHEDULE DATA TO REFILL NOTE DATA IS COMPLETED !!";

inline constexpr std::array<std::string_view, 14> usageLines = {
    "",
    "USAGE",
    "",
    "     TOVAK /Hnn /Lnn /Syyyy/mm/dd",
    "     ~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "",
    // /Hnn        ：行幅  １行の桁数....半角を１とカウント
    "/Hnn        \x81\x46\x8D\x73\x95\x9D  \x82\x50\x8D\x73\x82\xCC\x8C\x85\x90\x94....\x94\xBC"
    "\x8A\x70\x82\xF0\x82\x50\x82\xC6\x83\x4A\x83\x45\x83\x93\x83\x67",
    // (20 blanks)最小は４０とする
    "                    \x8D\xC5\x8F\xAC\x82\xCD\x82\x53\x82\x4F\x82\xC6\x82\xB7\x82\xE9",
    // /Lnn        ：行数
    "/Lnn        \x81\x46\x8D\x73\x90\x94",
    // /Syyyy/mm/dd：印字開始日....年は４桁、月と日は２桁とする
    "/Syyyy/mm/dd\x81\x46\x88\xF3\x8E\x9A\x8A\x4A\x8E\x6E\x93\xFA....\x94\x4E\x82\xCD\x82\x53"
    "\x8C\x85\x81\x41\x8C\x8E\x82\xC6\x93\xFA\x82\xCD\x82\x51\x8C\x85\x82\xC6\x82\xB7\x82\xE9",
    // /J          ：祝日....現行の祝日法による（振替休日・国民の休日を含む）
    "/J          "
    "\x81\x46\x8F\x6A\x93\xFA....\x8C\xBB\x8D\x73\x82\xCC\x8F\x6A\x93\xFA\x96\x40\x82\xC9\x82"
    "\xE6\x82\xE9\x81\x69\x90\x55\x91\xD6\x8B\x78\x93\xFA\x81\x45\x8D\x91\x96\xAF\x82\xCC\x8B\x78"
    "\x93\xFA"
    "\x82\xF0\x8A\xDC\x82\xDE\x81\x6A",
    "",
    // DEFAULT....行幅：５８  行数：５２  開始日：本日
    "DEFAULT....\x8D\x73\x95\x9D\x81\x46\x82\x54\x82\x57  \x8D\x73\x90\x94\x81\x46\x82\x54\x82"
    "\x51  \x8A\x4A\x8E\x6E\x93\xFA\x81\x46\x96\x7B\x93\xFA",
    "",
};

// The line after the usage text that names the bad argument: the argument,
// "：" and the reason; numbers are ASCII digits between these pieces
// (run/options.cpp puts the line together):
//   -J：オプションは/で始まります
//   /x：知らないオプションです（使えるのは/H、/L、/S、/J）
//   /H41：オプションが多すぎます（3個まで、ほかに/J）
//   /J：/Jが2回あります（ほかのオプションは3個まで）
//   /J1：/Jのあとには何も付けません
//   /H：数がありません
//   /H40x：数ではありません（10進、または$と16進）
//   /H300：範囲外です（40～255）
//   /S95/04/01：年（3～6文字目）が数ではありません
//   /S1995/04：日（11～12文字目）がありません
//   /S0999/01/01：年が範囲外です（1000～9999）
//   /S2026/02/30：日が範囲外です（2026年2月は1～28）

// ：
inline constexpr std::string_view reasonColonText = "\x81\x46";

// オプションは/で始まります
inline constexpr std::string_view notAnOptionText =
    "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xCD/"
    "\x82\xC5\x8E\x6E\x82\xDC\x82\xE8\x82\xDC\x82\xB7";

// 知らないオプションです（使えるのは/H、/L、/S、/J）
inline constexpr std::string_view unknownOptionText =
    "\x92\x6D\x82\xE7\x82\xC8\x82\xA2\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xC5\x82\xB7\x81"
    "\x69"
    "\x8E\x67\x82\xA6\x82\xE9\x82\xCC\x82\xCD/H\x81\x41/L\x81\x41/S\x81\x41/J\x81\x6A";

// オプションが多すぎます（3個まで、ほかに/J）
inline constexpr std::string_view oneTooManyText =
    "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81"
    "\x69"
    "3\x8C\xC2\x82\xDC\x82\xC5\x81\x41\x82\xD9\x82\xA9\x82\xC9/J\x81\x6A";

// /Jが2回あります（ほかのオプションは3個まで）
inline constexpr std::string_view lawTwiceText =
    "/J\x82\xAA"
    "2\x89\xF1\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x69\x82\xD9\x82\xA9\x82\xCC\x83\x49\x83\x76"
    "\x83\x56\x83\x87\x83\x93\x82\xCD"
    "3\x8C\xC2\x82\xDC\x82\xC5\x81\x6A";

// /Jのあとには何も付けません
inline constexpr std::string_view valueAfterLawText =
    "/J\x82\xCC\x82\xA0\x82\xC6\x82\xC9\x82\xCD\x89\xBD\x82\xE0\x95\x74\x82\xAF\x82\xDC\x82\xB9\x82"
    "\xF1";

// 数がありません
inline constexpr std::string_view noNumberText =
    "\x90\x94\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// 数ではありません
inline constexpr std::string_view notANumberText =
    "\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// （10進、または$と16進）
inline constexpr std::string_view numberFormsText =
    "\x81\x69"
    "10\x90\x69\x81\x41\x82\xDC\x82\xBD\x82\xCD$\x82\xC6"
    "16\x90\x69\x81\x6A";

// 範囲外です（
inline constexpr std::string_view outOfRangeText =
    "\x94\xCD\x88\xCD\x8A\x4F\x82\xC5\x82\xB7\x81\x69";

// ～
inline constexpr std::string_view rangeDashText = "\x81\x60";

// （
inline constexpr std::string_view openParenText = "\x81\x69";

// ）
inline constexpr std::string_view closeParenText = "\x81\x6A";

// 文字目）
inline constexpr std::string_view positionsCloseText = "\x95\xB6\x8E\x9A\x96\xDA\x81\x6A";

// が
inline constexpr std::string_view subjectText = "\x82\xAA";

// は
inline constexpr std::string_view topicText = "\x82\xCD";

// ありません
inline constexpr std::string_view missingText = "\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

// 年, 月, 日: the fields of the start date
inline constexpr std::string_view yearText = "\x94\x4E";
inline constexpr std::string_view monthText = "\x8C\x8E";
inline constexpr std::string_view dayText = "\x93\xFA";

// What the conversion left out, shown after it and before the completion
// message, one line for each kind; the numbers are ASCII digits between
// these pieces (run/report.cpp puts the lines together):
//   開始日より前の日付の行を省きました：3行（最初は1行目）
//   前の行より前の日付の行を省きました：19行（最初は4行目、3行目の2062/04/05より前）
//   書き出した予定はありません。最初の行の日付から始めるには：/S1995/04/04
//   予定のない日が10年を超えて続きます：13149日（3行目の2062/04/05まで）
//   同じ日に重なった祝日・行事を省きました：2件（最初は1995/05/03、
//   憲法記念日を表示し創立記念日を省略） (one line)
// the line after the completion message for a diary without /J that
// reaches the year the built-in holidays stopped matching the law:
//   組み込みの祝日は2000年からの祝日法と合いません。祝日法どおりにするには：/J
// the lines after those, naming the lines that are not in the organiser's
// form, the first five by their number, first 16 bytes and what is wrong
// (the reasons are the schedule line's, formats/scheduleline.h), the rest
// counted:
//   日付・時刻の書き方が正しくない行：7行（最初は5行目）
//     5行目「2027/02/30 10:00 」：その月にない日です
//     ...
//     ほかに2行
// the note for an input file read as UTF-8, and the count of its characters
// that Shift-JIS lacks, after its name:
//   ZT_SCHED.DATはUTF-8で書かれています。Shift-JISに直して読みました
//   ZT_SCHED.DATのShift-JISにない文字を〓にしました：3文字（最初は5行目）
// and the warning for an input file that looks like UTF-8 where the system
// cannot convert it, after its name:
//   ZT_SCHED.DATはUTF-8で書かれているようです。Shift-JISに直してください：iconv -f UTF-8 -t CP932

// 開始日より前の日付の行を省きました：
inline constexpr std::string_view beforeStartText =
    "\x8A\x4A\x8E\x6E\x93\xFA\x82\xE6\x82\xE8\x91\x4F\x82\xCC\x93\xFA\x95\x74\x82\xCC\x8D\x73"
    "\x82\xF0\x8F\xC8\x82\xAB\x82\xDC\x82\xB5\x82\xBD\x81\x46";

// 前の行より前の日付の行を省きました：
inline constexpr std::string_view backInTimeText =
    "\x91\x4F\x82\xCC\x8D\x73\x82\xE6\x82\xE8\x91\x4F\x82\xCC\x93\xFA\x95\x74\x82\xCC\x8D\x73"
    "\x82\xF0\x8F\xC8\x82\xAB\x82\xDC\x82\xB5\x82\xBD\x81\x46";

// 行（最初は
inline constexpr std::string_view linesFirstText = "\x8D\x73\x81\x69\x8D\xC5\x8F\x89\x82\xCD";

// 行目）
inline constexpr std::string_view lineCloseText = "\x8D\x73\x96\xDA\x81\x6A";

// 行目、
inline constexpr std::string_view lineCommaText = "\x8D\x73\x96\xDA\x81\x41";

// 行目の
inline constexpr std::string_view lineOfText = "\x8D\x73\x96\xDA\x82\xCC";

// より前）
inline constexpr std::string_view earlierCloseText = "\x82\xE6\x82\xE8\x91\x4F\x81\x6A";

// 書き出した予定はありません。
inline constexpr std::string_view nothingWrittenText =
    "\x8F\x91\x82\xAB\x8F\x6F\x82\xB5\x82\xBD\x97\x5C\x92\xE8\x82\xCD\x82\xA0\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1\x81\x42";

// 最初の行の日付から始めるには：
inline constexpr std::string_view startHintText =
    "\x8D\xC5\x8F\x89\x82\xCC\x8D\x73\x82\xCC\x93\xFA\x95\x74\x82\xA9\x82\xE7\x8E\x6E\x82\xDF"
    "\x82\xE9\x82\xC9\x82\xCD\x81\x46";

// 予定のない日が10年を超えて続きます：
inline constexpr std::string_view longEmptyRunText =
    "\x97\x5C\x92\xE8\x82\xCC\x82\xC8\x82\xA2\x93\xFA\x82\xAA"
    "10\x94\x4E\x82\xF0\x92\xB4"
    "\x82\xA6\x82\xC4\x91\xB1\x82\xAB\x82\xDC\x82\xB7\x81\x46";

// 日（
inline constexpr std::string_view daysOpenText = "\x93\xFA\x81\x69";

// まで）
inline constexpr std::string_view untilCloseText = "\x82\xDC\x82\xC5\x81\x6A";

// 同じ日に重なった祝日・行事を省きました：
inline constexpr std::string_view hiddenNotesText =
    "\x93\xAF\x82\xB6\x93\xFA\x82\xC9\x8F\x64\x82\xC8\x82\xC1\x82\xBD\x8F\x6A\x93\xFA\x81\x45\x8D"
    "\x73"
    "\x8E\x96\x82\xF0\x8F\xC8\x82\xAB\x82\xDC\x82\xB5\x82\xBD\x81\x46";

// 件（最初は
inline constexpr std::string_view notesFirstText = "\x8C\x8F\x81\x69\x8D\xC5\x8F\x89\x82\xCD";

// 、
inline constexpr std::string_view commaText = "\x81\x41";

// を表示し
inline constexpr std::string_view shownNoteText = "\x82\xF0\x95\x5C\x8E\xA6\x82\xB5";

// を省略）
inline constexpr std::string_view hiddenNoteCloseText = "\x82\xF0\x8F\xC8\x97\xAA\x81\x6A";

// 組み込みの祝日は
inline constexpr std::string_view builtInHolidaysText =
    "\x91\x67\x82\xDD\x8D\x9E\x82\xDD\x82\xCC\x8F\x6A\x93\xFA\x82\xCD";

// 年からの祝日法と合いません。祝日法どおりにするには：/J
inline constexpr std::string_view lawHolidaysHintText =
    "\x94\x4E\x82\xA9\x82\xE7\x82\xCC\x8F\x6A\x93\xFA\x96\x40\x82\xC6\x8D\x87\x82\xA2\x82\xDC\x82"
    "\xB9"
    "\x82\xF1\x81\x42\x8F\x6A\x93\xFA\x96\x40\x82\xC7\x82\xA8\x82\xE8\x82\xC9\x82\xB7\x82\xE9\x82"
    "\xC9"
    "\x82\xCD\x81\x46/J";

// はUTF-8で書かれています。Shift-JISに直して読みました
inline constexpr std::string_view utf8ReadText =
    "\x82\xCDUTF-8\x82\xC5\x8F\x91\x82\xA9\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42Shift-"
    "JIS\x82\xC9"
    "\x92\xBC\x82\xB5\x82\xC4\x93\xC7\x82\xDD\x82\xDC\x82\xB5\x82\xBD";

// はUTF-16で書かれています。Shift-JISに直して読みました
inline constexpr std::string_view utf16ReadText =
    "\x82\xCDUTF-16\x82\xC5\x8F\x91\x82\xA9\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42Shift-"
    "JIS\x82\xC9"
    "\x92\xBC\x82\xB5\x82\xC4\x93\xC7\x82\xDD\x82\xDC\x82\xB5\x82\xBD";

// のShift-JISにない文字を〓にしました：
inline constexpr std::string_view missingCharactersText =
    "\x82\xCCShift-"
    "JIS\x82\xC9\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xF0\x81\xAC\x82\xC9\x82\xB5\x82\xDC\x82"
    "\xB5\x82\xBD\x81\x46";

// 文字（最初は
inline constexpr std::string_view charactersFirstText =
    "\x95\xB6\x8E\x9A\x81\x69\x8D\xC5\x8F\x89\x82\xCD";

// はUTF-8で書かれているようです。Shift-JISに直してください：iconv -f UTF-8 -t CP932
inline constexpr std::string_view utf8InputText =
    "\x82\xCDUTF-8\x82\xC5\x8F\x91\x82\xA9\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x82\xE6\x82\xA4"
    "\x82\xC5\x82\xB7\x81\x42Shift-JIS\x82\xC9\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82"
    "\xB3\x82\xA2\x81\x46iconv -f UTF-8 -t CP932";

// はUTF-16で書かれているようです。Shift-JISに直してください：iconv -f UTF-16 -t CP932
inline constexpr std::string_view utf16InputText =
    "\x82\xCDUTF-16\x82\xC5\x8F\x91\x82\xA9\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x82\xE6\x82\xA4"
    "\x82\xC5\x82\xB7\x81\x42Shift-JIS\x82\xC9\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82"
    "\xB3\x82\xA2\x81\x46iconv -f UTF-16 -t CP932";

// と同じファイルなので書きません
inline constexpr std::string_view sameFileText =
    "\x82\xC6\x93\xAF\x82\xB6\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xC8\x82\xCC\x82\xC5"
    "\x8F\x91\x82\xAB\x82\xDC\x82\xB9\x82\xF1";

// 日付・時刻の書き方が正しくない行：
inline constexpr std::string_view slipsText =
    "\x93\xFA\x95\x74\x81\x45\x8E\x9E\x8D\x8F\x82\xCC\x8F\x91\x82\xAB\x95\xFB\x82\xAA\x90\xB3"
    "\x82\xB5\x82\xAD\x82\xC8\x82\xA2\x8D\x73\x81\x46";

// 行目「
inline constexpr std::string_view slipLineOpenText = "\x8D\x73\x96\xDA\x81\x75";

// 」：
inline constexpr std::string_view slipLineCloseText = "\x81\x76\x81\x46";

// ほかに
inline constexpr std::string_view moreSlipsText = "\x82\xD9\x82\xA9\x82\xC9";

// 行
inline constexpr std::string_view linesText = "\x8D\x73";

}  // namespace tovak
