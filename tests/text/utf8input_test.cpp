// A UTF-8 input read as code page 932: the lines the reader hands out are
// those of the same text in Shift-JIS, byte for byte.
#include "text/utf8input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/files.h"
#include "support.h"
#include "text/linereader.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace tovak {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::sjis;
using Lines = std::vector<std::string>;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

Lines allLines(LineReader& reader) {
    Lines lines;
    Line line;
    while (readLine(reader, line)) lines.emplace_back(line.text);
    return lines;
}

Lines shiftJisLines(const std::string& sjisText) {
    LineReader reader = memoryInput(sjisText);
    return allLines(reader);
}

// The text in UTF-16 with its byte-order mark, as Notepad and PowerShell
// write it.
std::string utf16File(std::string_view utf8, Utf16Order order) {
    if (utf8.starts_with(utf8ByteOrderMark)) utf8.remove_prefix(utf8ByteOrderMark.size());
    return std::string(utf16Mark(order)) + utf8ToUtf16(utf8, order);
}

class Utf8Input : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!charsetConversionAvailable())
            GTEST_SKIP() << "the C library here converts no code page 932";
    }
};

TEST_F(Utf8Input, ReadsAsTheSameTextInShiftJis) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string sjisText;
        InputCharset charset;
    };
    const std::string kanji300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "予";
        return s;
    }();
    const std::string kana300 = [] {
        std::string s;
        for (int i = 0; i < 300; ++i) s += "ｱ";
        return s;
    }();
    const std::vector<Case> cases = {
        {"kanji and kana", "1995/04/01 10:00 会議\r\n1995/04/02 歯医者ｶﾅ\r\n",
         sjis("1995/04/01 10:00 会議\r\n1995/04/02 歯医者ｶﾅ\r\n"), InputCharset::utf8},
        {"a byte-order mark is dropped",
         "\xEF\xBB\xBF"
         "1995/04/01 a\r\n",
         "1995/04/01 a\r\n", InputCharset::utf8},
        {"a byte-order mark alone", "\xEF\xBB\xBF", "", InputCharset::utf8},
        {"every line end", "会\r\n議\r予\n定\n\r", sjis("会\r\n議\r予\n定\n\r"),
         InputCharset::utf8},
        {"a long line is cut after the conversion, as in Shift-JIS",
         "1995/04/01 " + kanji300 + "\r\nx\r\n", sjis("1995/04/01 " + kanji300 + "\r\nx\r\n"),
         InputCharset::utf8},
        {"255 half-width kana are 765 bytes of UTF-8", kana300 + "\r\n", sjis(kana300 + "\r\n"),
         InputCharset::utf8},
        {"a Ctrl-Z ends the text",
         "会議\r\n予定\x1A"
         "後\r\n",
         sjis("会議\r\n予定"), InputCharset::utf8},
        {"the signs of two forms take code page 932's", "〜−\r\n", sjis("～－\r\n"),
         InputCharset::utf8},
        {"ASCII stays as it is", "1995/04/01 a\r\n", "1995/04/01 a\r\n", InputCharset::shiftJis},
        {"Shift-JIS stays as it is", sjis("1995/04/01 会議\r\n"), sjis("1995/04/01 会議\r\n"),
         InputCharset::shiftJis},
    };
    for (const Case& c : cases) {
        LineReader reader = memoryInput(c.utf8);
        EXPECT_EQ(chooseInputCharset(reader), c.charset) << c.what;
        EXPECT_EQ(allLines(reader), shiftJisLines(c.sjisText)) << c.what;
        EXPECT_EQ(missingCharacters(reader).count, 0u) << c.what;
        const bool beyondAscii = std::any_of(c.utf8.begin(), c.utf8.end(), [](char b) {
            return static_cast<unsigned char>(b) >= 0x80;
        });
        if (c.charset == InputCharset::shiftJis && beyondAscii) continue;  // no UTF-8 to take
        // The same text in UTF-16, either order, reads as the same lines.
        for (const Utf16Order order : {Utf16Order::littleEndian, Utf16Order::bigEndian}) {
            const std::string utf16 = utf16File(c.utf8, order);
            LineReader wide = memoryInput(utf16);
            EXPECT_EQ(chooseInputCharset(wide), InputCharset::utf16) << c.what;
            EXPECT_EQ(allLines(wide), shiftJisLines(c.sjisText)) << c.what << " in UTF-16";
            EXPECT_EQ(missingCharacters(wide).count, 0u) << c.what << " in UTF-16";
        }
    }
}

// Characters code page 932 lacks, and bytes that are no UTF-8 (past the
// start the choice looked at), become 〓 and are counted by their first line,
// whatever ends the lines.
TEST_F(Utf8Input, CountsWhatBecameTheGetaMark) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string sjisText;
        MissingCharacters missing;
    };
    // Past the start that the choice looks at.
    std::string start;
    while (start.size() <= utf8SampleSize) start += "会議\r\n";
    const std::string sjisStart = sjis(start);
    const std::uint64_t startLines = start.size() / 8;
    const std::vector<Case> cases = {
        {"emoji and a rare kanji",
         "a\r\nb \U0001F600\r\nc \U00020BB7\U0001F600\r\n",
         sjis("a\r\nb 〓\r\nc 〓〓\r\n"),
         {3, 2}},
        {"a CR LF is one line end, a lone CR and LF each one",
         "会\r\n\r議\n\n\ré\r\n",
         sjis("会\r\n\r議\n\n\r〓\r\n"),
         {1, 6}},
        {"a malformed byte",
         start + "\xFF"
                 "x\r\n",
         sjisStart + sjis("〓x\r\n"),
         {1, startLines + 1}},
        {"a character cut off by the end of the file",
         "会議\r\n\xE4\xBC",
         sjis("会議\r\n〓"),
         {1, 2}},
        {"none after a Ctrl-Z", "会議\x1A\U0001F600\r\n", sjis("会議"), {0, 0}},
    };
    for (const Case& c : cases) {
        LineReader reader = memoryInput(c.utf8);
        ASSERT_EQ(chooseInputCharset(reader), InputCharset::utf8) << c.what;
        EXPECT_EQ(allLines(reader), shiftJisLines(c.sjisText)) << c.what;
        const MissingCharacters missing = missingCharacters(reader);
        EXPECT_EQ(missing.count, c.missing.count) << c.what;
        EXPECT_EQ(missing.firstLine, c.missing.firstLine) << c.what;
        // In UTF-16 the malformed UTF-8 becomes U+FFFD, which code page 932
        // lacks too: the same 〓 on the same lines.
        for (const Utf16Order order : {Utf16Order::littleEndian, Utf16Order::bigEndian}) {
            const std::string utf16 = utf16File(c.utf8, order);
            LineReader wide = memoryInput(utf16);
            ASSERT_EQ(chooseInputCharset(wide), InputCharset::utf16) << c.what;
            EXPECT_EQ(allLines(wide), shiftJisLines(c.sjisText)) << c.what << " in UTF-16";
            EXPECT_EQ(missingCharacters(wide).count, c.missing.count) << c.what << " in UTF-16";
            EXPECT_EQ(missingCharacters(wide).firstLine, c.missing.firstLine)
                << c.what << " in UTF-16";
        }
    }
}

// What UTF-16 alone can hold wrongly: a surrogate without its pair, and a
// byte left over at the end, each become one 〓 and are counted.
TEST_F(Utf8Input, BrokenUtf16BecomesTheGetaMark) {
    const struct {
        const char* what;
        std::string utf16le;
        std::string sjisText;
        std::uint64_t count;
    } cases[] = {
        {"a high surrogate before a letter",
         "\xFF\xFE"
         "a\0\r\0\n\0\x3D\xD8x\0\r\0\n\0"s,
         sjis("a\r\n〓x\r\n"), 1},
        {"a low surrogate alone",
         "\xFF\xFE"
         "\x00\xDC\r\0\n\0"s,
         sjis("〓\r\n"), 1},
        {"a high surrogate at the end",
         "\xFF\xFE"
         "a\0\x3D\xD8"s,
         sjis("a〓"), 1},
        {"a byte left over",
         "\xFF\xFE"
         "a\0b"s,
         sjis("a〓"), 1},
        {"a high surrogate and a byte left over",
         "\xFF\xFE"
         "\x3D\xD8z"s,
         sjis("〓〓"), 2},
        {"a pair",
         "\xFF\xFE"
         "\x3D\xD8\x00\xDE\r\0\n\0"s,
         sjis("〓\r\n"), 1},  // 😀
    };
    for (const auto& c : cases) {
        LineReader reader = memoryInput(c.utf16le);
        ASSERT_EQ(chooseInputCharset(reader), InputCharset::utf16) << c.what;
        EXPECT_EQ(allLines(reader), shiftJisLines(c.sjisText)) << c.what;
        EXPECT_EQ(missingCharacters(reader).count, c.count) << c.what;
    }
}

// The event file's section ends before its end: only the lines read count.
TEST_F(Utf8Input, CountsOnlyTheLinesRead) {
    LineReader reader = memoryInput("H 01/01'95 a\r\nE rest\r\nH \U0001F600\r\n");
    ASSERT_EQ(chooseInputCharset(reader), InputCharset::utf8);
    Line line;
    ASSERT_TRUE(readLine(reader, line));
    ASSERT_TRUE(readLine(reader, line));
    EXPECT_EQ(missingCharacters(reader).count, 0u);
    ASSERT_TRUE(readLine(reader, line));
    EXPECT_EQ(missingCharacters(reader).count, 1u);
    EXPECT_EQ(missingCharacters(reader).firstLine, 3u);
}

// Files read in chunks (256 KiB) and through mapped windows (1 MiB), and the
// same bytes in memory, all converted a slice at a time, with characters of
// two, three and four bytes cut at every place by the chunks' and slices'
// ends: the lines are those of the same text in Shift-JIS, and the 〓 of
// every 1000th line is counted from its own line.
TEST_F(Utf8Input, CharactersCutByTheReadsAreWhole) {
    // Files are opened by name in the current directory.
    const fs::path dir =
        fs::temp_directory_path() / ("tovak-utf8-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    for (const std::size_t size : {std::size_t{600} * 1024, std::size_t{2500} * 1024}) {
        for (const std::size_t padding : {0u, 1u, 2u, 3u}) {
            std::string utf8(padding, 'x');
            std::string expected(padding, 'x');
            std::uint64_t lines = 0;
            while (utf8.size() < size) {
                ++lines;
                const bool missing = lines % 1000 == 0;
                utf8 +=
                    "1995/04/01 10:00 会議§ｶﾅ" + std::string(missing ? "\U0001F600" : "") + "\r\n";
                expected += sjis("1995/04/01 10:00 会議§ｶﾅ") + (missing ? sjis("〓") : "") + "\r\n";
            }
            writeBytes(dir / "ZT_SCHED.DAT", utf8);
            LineReader reader;
            ASSERT_EQ(openInputFile("ZT_SCHED.DAT", reader.file), openedFine);
            ASSERT_EQ(chooseInputCharset(reader), InputCharset::utf8);
            EXPECT_TRUE(allLines(reader) == shiftJisLines(expected)) << size << " " << padding;
            const MissingCharacters missing = missingCharacters(reader);
            EXPECT_EQ(missing.count, lines / 1000) << size << " " << padding;
            EXPECT_EQ(missing.firstLine, 1000u) << size << " " << padding;
            closeInputFile(reader.file);
            // In UTF-16 the pairs of the emoji are cut by the chunks too,
            // and with an odd padding every unit lies across them.
            for (const Utf16Order order : {Utf16Order::littleEndian, Utf16Order::bigEndian}) {
                writeBytes(dir / "ZT_EVENT.DAT", utf16File(utf8, order));
                LineReader wide;
                ASSERT_EQ(openInputFile("ZT_EVENT.DAT", wide.file), openedFine);
                ASSERT_EQ(chooseInputCharset(wide), InputCharset::utf16);
                EXPECT_TRUE(allLines(wide) == shiftJisLines(expected))
                    << "UTF-16 " << size << " " << padding;
                EXPECT_EQ(missingCharacters(wide).count, lines / 1000)
                    << "UTF-16 " << size << " " << padding;
                closeInputFile(wide.file);
            }
            LineReader inMemory = memoryInput(utf8);
            ASSERT_EQ(chooseInputCharset(inMemory), InputCharset::utf8);
            EXPECT_TRUE(allLines(inMemory) == shiftJisLines(expected))
                << "in memory " << size << " " << padding;
            EXPECT_EQ(missingCharacters(inMemory).count, lines / 1000)
                << "in memory " << size << " " << padding;
        }
    }
    fs::current_path(before);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// Line ends of every kind, across 64-byte blocks, slices and reads, in
// chunks with no 〓 (counted whole) before the one line that has one: that
// line's number is the one the Shift-JIS text gives it.
TEST_F(Utf8Input, TheLineOfAGetaMarkAfterLinesOfEveryEnd) {
    std::string utf8;
    std::string sjisText;
    const std::vector<std::string> units = {"会\r\n", "b\n", "c\r", "\r\n", "\n", "予定 x\r", "\r"};
    for (std::size_t i = 0; utf8.size() < std::size_t{700} * 1024; ++i) {
        const std::string& unit = units[(i * 5 + i / 7) % units.size()];
        utf8 += unit;
        sjisText += sjis(unit);
    }
    utf8 += "\n\U0001F600\r\n";
    sjisText += sjis("\n〓\r\n");
    const std::uint64_t line = shiftJisLines(sjisText).size();
    LineReader reader = memoryInput(utf8);
    ASSERT_EQ(chooseInputCharset(reader), InputCharset::utf8);
    EXPECT_TRUE(allLines(reader) == shiftJisLines(sjisText));
    EXPECT_EQ(missingCharacters(reader).count, 1u);
    EXPECT_EQ(missingCharacters(reader).firstLine, line);
}

// A scratch folder made the current one, for files opened by name.
struct ScratchFolder {
    fs::path dir =
        fs::temp_directory_path() / ("tovak-utf8-" + std::to_string(std::random_device{}()));
    fs::path before = fs::current_path();
    ScratchFolder() {
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~ScratchFolder() {
        fs::current_path(before);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// What the reader has handed out so far: its lines, and at every 4000th
// the characters that became 〓 in the lines read up to there.
struct ReadSoFar {
    Lines lines;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> missing;  // count, first line
    std::vector<MissingInLine> missingWhere;  // every line's 〓s, where they were converted
    bool convertedAhead = false;
    bool operator==(const ReadSoFar& other) const {
        const auto same = [](const MissingInLine& a, const MissingInLine& b) {
            return a.offset == b.offset && a.line == b.line && a.count == b.count;
        };
        return lines == other.lines && missing == other.missing &&
               std::equal(missingWhere.begin(), missingWhere.end(), other.missingWhere.begin(),
                          other.missingWhere.end(), same);
    }
};

ReadSoFar readWithWorkers(LineReader& reader, std::size_t workers, std::size_t mostLines) {
    ReadSoFar read;
    if (reader.utf8 != nullptr) reader.utf8->workers = workers;
    Line line;
    while (read.lines.size() < mostLines && readLine(reader, line)) {
        read.lines.emplace_back(line.text);
        if (read.lines.size() % 4000 == 0) {
            const MissingCharacters missing = missingCharacters(reader);
            read.missing.emplace_back(missing.count, missing.firstLine);
        }
    }
    const MissingCharacters missing = missingCharacters(reader);
    read.missing.emplace_back(missing.count, missing.firstLine);
    if (reader.utf8 != nullptr) read.missingWhere = reader.utf8->tally.missing;
    read.convertedAhead = reader.utf8 != nullptr && reader.utf8->ahead != nullptr;
    return read;
}

// A file of a few megabytes, its lines ending every way, with emoji that
// code page 932 lacks on lines here and there and characters cut by every
// piece's end, read with workers converting ahead and without: the same
// lines, and the same 〓s counted from the same lines at every point of the
// reading; a Ctrl-Z ends both readings at the same line, and a reading left
// half-way stops its workers.
TEST_F(Utf8Input, TheWorkersConvertAsTheReadingThreadDoes) {
    const ScratchFolder folder;
    std::mt19937 random(1995);
    const std::vector<std::string> texts = {
        "1995/04/01 10:00 会議§ｶﾅ", "b", "", "予定 x", "\U0001F600 ok", "ab\U0001F4C5"};
    const std::vector<std::string> ends = {"\r\n", "\n", "\r"};
    // The pieces are a quarter of a megabyte: a CR ends each, and its LF
    // begins the next.
    constexpr std::size_t piece = std::size_t{256} * 1024;
    std::string utf8;
    while (utf8.size() < 12 * piece) {
        std::string line = texts[random() % texts.size()] + ends[random() % ends.size()];
        const std::size_t nextPiece = (utf8.size() / piece + 1) * piece;
        if (utf8.size() + line.size() + 1 >= nextPiece) {
            utf8.append(nextPiece - 1 - utf8.size(), 'x');
            line = "\r\n";
        }
        utf8 += line;
    }
    struct Case {
        const char* what;
        std::string bytes;
        InputCharset charset;
        std::size_t mostLines;
    };
    std::string stopped = utf8.substr(0, utf8.size() / 2) + "\x1A\xFF\xFE\xF0\U0001F600\r\n";
    const std::vector<Case> cases = {
        {"to its end", utf8, InputCharset::utf8, std::string::npos},
        {"left half-way", utf8, InputCharset::utf8, 50000},
        {"to a Ctrl-Z", stopped, InputCharset::utf8, std::string::npos},
        {"in UTF-16", utf16File(utf8, Utf16Order::littleEndian), InputCharset::utf16,
         std::string::npos},
    };
    for (const Case& c : cases) {
        writeBytes(folder.dir / "ZT_SCHED.DAT", c.bytes);
        std::vector<ReadSoFar> readings;
        for (const std::size_t workers : {0u, 1u, 3u}) {
            LineReader reader;
            ASSERT_EQ(openInputFile("ZT_SCHED.DAT", reader.file), openedFine);
            ASSERT_EQ(chooseInputCharset(reader), c.charset) << c.what;
            readings.push_back(readWithWorkers(reader, workers, c.mostLines));
            EXPECT_EQ(readings.back().convertedAhead, workers > 0 && fastPaths)
                << c.what << " " << workers;
            closeInputFile(reader.file);
        }
        EXPECT_GT(readings[0].missing.back().first, 100u) << c.what;
        EXPECT_TRUE(readings[1] == readings[0]) << c.what << ": one worker";
        EXPECT_TRUE(readings[2] == readings[0]) << c.what << ": three workers";
    }
    // Read from memory, the whole text is converted ahead as well.
    LineReader inMemory = memoryInput(utf8);
    ASSERT_EQ(chooseInputCharset(inMemory), InputCharset::utf8);
    LineReader inFile;
    writeBytes(folder.dir / "ZT_SCHED.DAT", utf8);
    ASSERT_EQ(openInputFile("ZT_SCHED.DAT", inFile.file), openedFine);
    ASSERT_EQ(chooseInputCharset(inFile), InputCharset::utf8);
    EXPECT_TRUE(readWithWorkers(inMemory, 3, std::string::npos) ==
                readWithWorkers(inFile, 0, std::string::npos));
    closeInputFile(inFile.file);
}

// ASCII lines ending every way, the last CR's LF at the start of what
// follows, of at least size bytes.
std::string asciiLines(std::size_t size, std::uint64_t& lineEnds) {
    std::string ascii;
    lineEnds = 0;
    while (ascii.size() < size) {
        ascii += "1995/04/01 a\r\nb\nc\r\r\n";
        lineEnds += 4;
    }
    ascii += "x\r";
    return ascii;
}

// How a file is read, judged where the reading comes to its first byte
// beyond ASCII: 70 KiB into the first chunk, past the first read (256 KiB),
// and past the first mapped window (1 MiB). What follows the ASCII is UTF-8
// (with an emoji that code page 932 lacks on the third line after it) or
// Shift-JIS; either way the lines are those of the same text in Shift-JIS.
TEST_F(Utf8Input, TheChoiceIsMadeAtTheFirstByteBeyondAscii) {
    const ScratchFolder folder;
    const std::string tail = "\n1995/04/02 10:00 会議\r\n1995/04/02 予定\r\n\U0001F600ｶﾅ\r\n";
    const std::string sjisTail = sjis("\n1995/04/02 10:00 会議\r\n1995/04/02 予定\r\n〓ｶﾅ\r\n");
    for (const std::size_t kib : {70u, 300u, 1500u}) {
        std::uint64_t asciiLineEnds = 0;
        const std::string ascii = asciiLines(kib * 1024, asciiLineEnds);
        const bool inFirstChunk = kib < 256;
        for (const bool utf8 : {true, false}) {
            const std::string bytes = ascii + (utf8 ? tail : sjisTail);
            const Lines expected = shiftJisLines(ascii + sjisTail);
            const std::string what =
                std::to_string(kib) + " KiB of ASCII, then " + (utf8 ? "UTF-8" : "Shift-JIS");
            const InputCharset chosen = utf8 ? InputCharset::utf8 : InputCharset::shiftJis;
            writeBytes(folder.dir / "ZT_SCHED.DAT", bytes);
            LineReader reader;
            ASSERT_EQ(openInputFile("ZT_SCHED.DAT", reader.file), openedFine);
            EXPECT_EQ(chooseInputCharset(reader), inFirstChunk ? chosen : InputCharset::asciiSoFar)
                << what;
            EXPECT_TRUE(allLines(reader) == expected) << what;
            EXPECT_EQ(chosenInputCharset(reader), chosen) << what;
            const MissingCharacters missing = missingCharacters(reader);
            EXPECT_EQ(missing.count, utf8 ? 1u : 0u) << what;
            EXPECT_EQ(missing.firstLine, utf8 ? asciiLineEnds + 4 : 0u) << what;
            closeInputFile(reader.file);
            LineReader inMemory = memoryInput(bytes);
            EXPECT_EQ(chooseInputCharset(inMemory), chosen) << what << " in memory";
            EXPECT_TRUE(allLines(inMemory) == expected) << what << " in memory";
            EXPECT_EQ(missingCharacters(inMemory).count, utf8 ? 1u : 0u) << what << " in memory";
        }
    }
}

// The first character beyond ASCII begins one, two or three bytes before
// the end of a read (the second of 256 KiB) or of a mapped window (the
// second of 1 MiB): it is judged whole, with the next chunk, and read whole,
// in UTF-8 and in Shift-JIS (whose lead bytes and half-width kana begin
// UTF-8 characters too).
TEST_F(Utf8Input, ACharacterCutByAChunkEndIsJudgedWhole) {
    const ScratchFolder folder;
    struct Case {
        const char* what;
        std::string bytes;
        std::string sjisText;
        InputCharset chosen;
    };
    const std::vector<Case> cases = {
        {"a kanji in UTF-8", "会議\r\n", sjis("会議\r\n"), InputCharset::utf8},
        {"an accent in UTF-8", "é\r\n", sjis("〓\r\n"), InputCharset::utf8},
        {"an emoji in UTF-8", "\U0001F600\r\n", sjis("〓\r\n"), InputCharset::utf8},
        {"a kanji of the second level in Shift-JIS", "\xE4\x40\r\n", "\xE4\x40\r\n",
         InputCharset::shiftJis},
        {"half-width kana in Shift-JIS", sjis("ﾂｶﾅ\r\n"), sjis("ﾂｶﾅ\r\n"), InputCharset::shiftJis},
    };
    for (const std::size_t chunkEnd : {std::size_t{512} * 1024, std::size_t{2048} * 1024}) {
        for (const std::size_t before : {1u, 2u, 3u}) {
            for (const Case& c : cases) {
                const std::string ascii(chunkEnd - before - 2, 'a');
                const std::string bytes = ascii + "\r\n" + c.bytes;
                const std::string what = std::string(c.what) + ", " + std::to_string(before) +
                                         " before " + std::to_string(chunkEnd);
                writeBytes(folder.dir / "ZT_SCHED.DAT", bytes);
                LineReader reader;
                ASSERT_EQ(openInputFile("ZT_SCHED.DAT", reader.file), openedFine);
                EXPECT_EQ(chooseInputCharset(reader), InputCharset::asciiSoFar) << what;
                const Lines lines = allLines(reader);
                EXPECT_TRUE(lines == shiftJisLines(ascii + "\r\n" + c.sjisText)) << what;
                EXPECT_EQ(chosenInputCharset(reader), c.chosen) << what;
                if (c.chosen == InputCharset::utf8 && c.sjisText.starts_with(sjis("〓"))) {
                    EXPECT_EQ(missingCharacters(reader).firstLine, 2u) << what;
                }
                closeInputFile(reader.file);
            }
        }
    }
}

// A file that one read holds is judged at its start, as the same bytes in
// memory are, however near its end its first byte beyond ASCII lies.
TEST_F(Utf8Input, AFileInOneReadIsJudgedAtItsStart) {
    const ScratchFolder folder;
    const std::vector<std::pair<std::string, InputCharset>> cases = {
        {"abc\xE4", InputCharset::shiftJis},
        {"\xE4\xBC", InputCharset::shiftJis},
        {"\xEF\xBB\xBF", InputCharset::utf8},
        {"abc\xC3\xA9", InputCharset::utf8},
        {"H 01/01'95 元日\r\n", InputCharset::utf8},
        {sjis("H 01/01'95 元日\r\n"), InputCharset::shiftJis},
        {"abc", InputCharset::shiftJis},
    };
    for (const auto& [bytes, charset] : cases) {
        writeBytes(folder.dir / "ZT_SCHED.DAT", bytes);
        LineReader reader;
        ASSERT_EQ(openInputFile("ZT_SCHED.DAT", reader.file), openedFine);
        LineReader inMemory = memoryInput(bytes);
        // ASCII alone leaves the choice to a next chunk, which never comes.
        const bool ascii = firstByteBeyondAscii(bytes) == bytes.size();
        EXPECT_EQ(chooseInputCharset(reader), ascii ? InputCharset::asciiSoFar : charset) << bytes;
        EXPECT_EQ(chooseInputCharset(inMemory), charset) << bytes;
        EXPECT_EQ(allLines(reader), allLines(inMemory)) << bytes;
        if (!ascii) {
            EXPECT_EQ(chosenInputCharset(reader), charset) << bytes;
        }
        closeInputFile(reader.file);
    }
}

}  // namespace
}  // namespace tovak
