// The real tovak-ics keeps the user's files: no --replace empties the
// schedule unless asked, the backups keep the file as it was before the last
// two imports, two imports at once both land, a killed run's lock blocks no
// one, an output that is an input is refused, and modes, read-only files and
// links are kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support.h"

namespace tovak::ics {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::Result;
using testing::scheduleOf;
using testing::writeFile;

// A calendar of `count` events in 2026, each on a day and at a minute of
// its own, their summaries starting with `tag`.
std::string calendarOf(const std::string& tag, int count) {
    std::string bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    // Month and minute together give i modulo 336, and the hour counts the blocks of 336, so the
    // starts stay distinct up to 8064 events, well above the 3000 used here. Days stop at 28, so
    // that February has them too. For i = 100 the start is 20260517T000800: 100 % 12 + 1 = 5, 100
    // % 28 + 1 = 17, 100 / 12 = 8.
    for (int i = 0; i < count; ++i) {
        char start[32];
        std::snprintf(start, sizeof start, "2026%02d%02dT%02d%02d00", i % 12 + 1, i % 28 + 1,
                      i / 336 % 24, i / 12 % 28);
        // The tag is in the UID as well as the summary, so calendars with different tags share no
        // event, and the same tag and count give the same bytes again.
        bytes += "BEGIN:VEVENT\r\nUID:" + tag + std::to_string(i) + "\r\nDTSTART:" + start +
                 "\r\nSUMMARY:" + tag + std::to_string(i) + "\r\nEND:VEVENT\r\n";
    }
    return bytes + "END:VCALENDAR\r\n";
}

// The second line has a month 13 and a day 40, so it cannot be read as a date. Tests that compare
// the whole text, or look for it in a backup, thus also check that a line the program cannot date
// comes through byte for byte.
const std::string handTyped =
    scheduleOf({"2026/01/01 10:00 hand-typed", "2026/13/40 no real date"});

class Safety : public testing::ScratchTest {
  public:
    // The window is the whole of 2026, which holds every event of calendarOf. The test's own words
    // come after it, so a test may give --from and --to again and counts on the later pair being
    // the one used.
    std::vector<std::string> importWords(const std::vector<std::string>& arguments) const {
        std::vector<std::string> words{TOVAK_ICS_BINARY, "import", "--from",
                                       "2026-01-01",     "--to",   "2026-12-31"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }
    // Runs an import to its end and returns its exit code and output. With ordinaryUser set the
    // run is asked for without root's rights, as root would pass over the permission bits that
    // some tests set; those tests must then check the exit code for a run that could not be had.
    Result import(const std::vector<std::string>& arguments, bool ordinaryUser = false) {
        tovak::testing::RunOptions options = testing::optionsOf({}, {});
        options.ordinaryUser = ordinaryUser;
        return runProgram(importWords(arguments), options);
    }
    std::string schedule() const { return readFile(work / "ZT_SCHED.DAT"); }
};

// Moves on by one character after each find, so overlapping matches count too: "aa" is found twice
// in "aaa". The tests look for a space and the tag, such as " A", which matches the start of a
// summary in a schedule line and nothing in the hand-typed lines.
std::size_t countOf(const std::string& bytes, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1))
        ++count;
    return count;
}

// The one event of the calendar is on 2026-01-01, outside the window of June to December 2027, so
// the replacement has no line at all. The same import runs twice, and only --allow-empty makes the
// difference.
TEST_F(Safety, ReplaceWithNothingIsRefusedUnlessAskedInSoManyWords) {
    writeFile(work / "ZT_SCHED.DAT", handTyped);
    writeFile(work / "next-year.ics", calendarOf("N", 1));
    const Result refused =
        import({"--replace", "--from", "2027-06-01", "--to", "2027-12-31", "next-year.ics"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              "tovak-ics: ZT_SCHED.DAT: the calendars give no line in the window: --replace would "
              "leave the file empty (--allow-empty empties it)\n");
    EXPECT_EQ(schedule(), handTyped);
    // The exact list of names shows that the refusal came before any backup, state or lock file
    // was left in the folder.
    EXPECT_EQ(names(), (std::vector<std::string>{"ZT_SCHED.DAT", "next-year.ics"}));

    const Result emptied = import({"--replace", "--allow-empty", "--from", "2027-06-01", "--to",
                                   "2027-12-31", "next-year.ics"});
    EXPECT_EQ(emptied.exitCode, 0) << emptied.err;
    EXPECT_EQ(schedule(), "");
    // Even an emptying that was asked for can be undone, as the former file is in the backup.
    EXPECT_EQ(readFile(work / "ZT_SCHED.BAK"), handTyped);
}

// Whatever two imports follow each other, the file as it was before them is
// one of the backups; a third that changes nothing moves no backup.
TEST_F(Safety, NoTwoImportsLoseTheFileAsItWas) {
    writeFile(work / "a.ics", calendarOf("A", 2));
    writeFile(work / "b.ics", calendarOf("B", 2));
    const std::vector<std::string> merge{"a.ics"};
    const std::vector<std::string> replaceA{"--replace", "a.ics"};
    const std::vector<std::string> replaceB{"--replace", "b.ics"};
    const std::vector<std::string> emptyIt{"--replace", "--allow-empty", "--from", "2027-01-01",
                                           "--to",      "2027-12-31",    "a.ics"};
    // Each of the four is paired with each, itself included, which makes 16 pairs. Between them
    // they add lines, put others in their place, empty the file, or change nothing the second
    // time.
    const std::vector<std::string> runs[] = {merge, replaceA, replaceB, emptyIt};
    for (const auto& first : runs) {
        for (const auto& second : runs) {
            // Only the calendars outlive a pair. A backup left by the pair before would hold the
            // hand-typed file and let this pair pass without having kept it.
            for (const auto& entry : fs::directory_iterator(work))
                if (entry.path().extension() != ".ics") fs::remove(entry.path());
            writeFile(work / "ZT_SCHED.DAT", handTyped);
            ASSERT_EQ(import(first).exitCode, 0);
            ASSERT_EQ(import(second).exitCode, 0);
            // Where the file is found depends on the pair. After one import that changes it, it is
            // the .BAK; a second change moves it on to .BK2; a second import that changes nothing,
            // such as the same merge again, leaves it in .BAK.
            const bool kept = readFile(work / "ZT_SCHED.BAK") == handTyped ||
                              readFile(work / "ZT_SCHED.BK2") == handTyped ||
                              schedule() == handTyped;
            EXPECT_TRUE(kept) << first.back() << " " << first.front() << ", then " << second.back()
                              << " " << second.front();
        }
    }
    // A run that changes nothing writes nothing, backups included.
    writeFile(work / "ZT_SCHED.DAT", handTyped);
    // Both backups of the last pair go, so that what is found below comes from the next two runs
    // alone.
    fs::remove(work / "ZT_SCHED.BAK");
    fs::remove(work / "ZT_SCHED.BK2");
    ASSERT_EQ(import(merge).exitCode, 0);
    ASSERT_EQ(import(merge).exitCode, 0);
    // Had the second merge made a backup, the .BAK would hold the merged schedule and the
    // hand-typed file would have moved to .BK2.
    EXPECT_EQ(readFile(work / "ZT_SCHED.BAK"), handTyped);
    EXPECT_FALSE(fs::exists(work / "ZT_SCHED.BK2"));
}

// Two imports at once into one schedule both land, round after round: each
// reads, merges and writes back under the lock.
TEST_F(Safety, TwoImportsAtOnceBothLand) {
    // Many events make each run long enough for the two to overlap, and the rounds give a race
    // more chances to show.
    constexpr int events = 3000;
    constexpr int rounds = 12;
    writeFile(work / "a.ics", calendarOf("A", events));
    writeFile(work / "b.ics", calendarOf("B", events));
    // Each run has a folder of its own for its outputs, and both are outside work, so that the
    // list of names below has only the schedule's files and the calendars.
    const fs::path outputsA = root / "a";
    const fs::path outputsB = root / "b";
    fs::create_directory(outputsA);
    fs::create_directory(outputsB);
    const auto options = testing::optionsOf({}, {});
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        // The state goes with the schedule it was written for, so each round starts as a first
        // import. The backups stay from round to round.
        fs::remove(work / "ZT_SCHED.IMP");
        writeFile(work / "ZT_SCHED.DAT", handTyped);
        // Both are started before either is waited for; finishing the first before starting the
        // second would leave nothing to race.
        const auto a =
            tovak::testing::startProgram(work, outputsA, importWords({"a.ics"}), options);
        const auto b =
            tovak::testing::startProgram(work, outputsB, importWords({"b.ics"}), options);
        const Result first = tovak::testing::finishProgram(work, outputsA, a);
        const Result second = tovak::testing::finishProgram(work, outputsB, b);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(second.exitCode, 0) << second.err;
        const std::string merged = schedule();
        // If both had read the hand-typed file before either wrote, the later write would drop the
        // other's lines and one of the two counts would be 0 instead of 3000.
        ASSERT_EQ(countOf(merged, " A"), std::size_t{events}) << "round " << round;
        ASSERT_EQ(countOf(merged, " B"), std::size_t{events}) << "round " << round;
        ASSERT_EQ(countOf(merged, "hand-typed"), 1U);
        // Both backups are there because both imports changed the file. The list is exact, so a
        // lock or temporary file left behind fails the round.
        ASSERT_EQ(names(), (std::vector<std::string>{"ZT_SCHED.BAK", "ZT_SCHED.BK2", "ZT_SCHED.DAT",
                                                     "ZT_SCHED.IMP", "a.ics", "b.ics"}));
    }
    // A bound on all 12 rounds together, about 10 seconds a round, so that runs which do land but
    // wait far too long for each other are noticed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
}

// A run killed while it holds the lock leaves the lock file, which blocks
// no one: the import waiting for it goes on once the run is gone.
TEST_F(Safety, ARunKilledWithTheLockHeldBlocksNoOne) {
    writeFile(work / "ZT_SCHED.DAT", handTyped);
    writeFile(work / "a.ics", calendarOf("A", 3));
    // The pipe tells the parent when the child has the lock. Without it the import might start
    // first and never have to wait.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    // The child must not return into the test, or it would run the rest of it a second time. It
    // leaves by _exit, which skips the exit handlers and buffers copied from the parent, or stays
    // in the loop until it is killed; pause returns after a handled signal, hence the loop.
    if (holder == 0) {
        FileLock lock;
        if (lockFile((work / "ZT_SCHED.DAT").string(), lock, 0) != 0) _exit(1);
        static_cast<void>(write(ready[1], "L", 1));
        for (;;) pause();
    }
    // The parent's copy of the write end has to be closed before the read. If the child fails to
    // take the lock and exits, the read then gives 0 and the assertion fails; with the copy open
    // it would wait for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    const fs::path outputs = root / "import";
    fs::create_directory(outputs);
    const auto start = std::chrono::steady_clock::now();
    const auto waiting = tovak::testing::startProgram(work, outputs, importWords({"a.ics"}),
                                                      testing::optionsOf({}, {}));
    // Gives the import time to start and meet the lock. The half second is far below the 30
    // seconds it is ready to wait.
    usleep(500 * 1000);
    EXPECT_EQ(schedule(), handTyped);  // still waiting
    EXPECT_TRUE(fs::exists(work / ".ZT_SCHED.DAT.lock"));
    kill(holder, SIGKILL);  // its lock file stays, for the import to take
    // Returns once the child is gone for good, and leaves no zombie behind.
    waitpid(holder, nullptr, 0);
    const Result result = tovak::testing::finishProgram(work, outputs, waiting);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Only the beginning is compared, as the import may report more once it goes on.
    EXPECT_TRUE(
        result.err.starts_with("tovak-ics: ZT_SCHED.DAT: another import is writing it: "
                               "waiting for it (30 s at most)\n"))
        << result.err;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
    EXPECT_EQ(countOf(schedule(), " A"), 3U);
    // One import changed the file once, so there is a .BAK but no .BK2.
    EXPECT_EQ(names(), (std::vector<std::string>{"ZT_SCHED.BAK", "ZT_SCHED.DAT", "ZT_SCHED.IMP",
                                                 "a.ics"}));  // the lock file gone
}

// Each case reaches an input under another guise: the same name, a hard link, a path with "./"
// before it, and a symbolic link. Comparing the names as typed would find only the first.
TEST_F(Safety, AnOutputThatIsAnInputIsRefused) {
    writeFile(work / "ZT_SCHED.DAT", handTyped);
    writeFile(work / "ZT_EVENT.DAT", scheduleOf({"H 05/17'95 創立記念日"}));
    writeFile(work / "cal.ics", calendarOf("A", 2));
    writeFile(work / "other.ics", calendarOf("B", 2));
    // A hard link is a second name for the same file, with no target to follow, so only the
    // identity of the file gives it away.
    fs::create_hard_link(work / "cal.ics", work / "same.ics");
    // The target is relative to the folder of the link, so it leads to the ZT_EVENT.DAT beside it.
    fs::create_symlink("ZT_EVENT.DAT", work / "events.ics");
    const std::string calendar = readFile(work / "cal.ics");
    // The messages name the output as it was typed and then the input it turned out to be. In the
    // second case that is the second calendar given, so checking the first alone would not do.
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {importWords({"-o", "cal.ics", "cal.ics"}),
         "tovak-ics: cal.ics: the output is the calendar 'cal.ics' read: writing it would lose the "
         "calendar (-o names another)\n"},
        {importWords({"-o", "same.ics", "other.ics", "cal.ics"}),
         "tovak-ics: same.ics: the output is the calendar 'cal.ics' read: writing it would lose "
         "the calendar (-o names another)\n"},
        {{TOVAK_ICS_BINARY, "export", "-o", "./ZT_SCHED.DAT"},
         "tovak-ics: ./ZT_SCHED.DAT: the output is ZT_SCHED.DAT, which is exported: writing it "
         "would lose its lines (-o names another)\n"},
        {{TOVAK_ICS_BINARY, "export", "-o", "events.ics"},
         "tovak-ics: events.ics: the output is ZT_EVENT.DAT, which is exported: writing it would "
         "lose its lines (-o names another)\n"},
    };
    for (const auto& c : cases) {
        const Result result = runProgram(c.words, testing::optionsOf({}, {}));
        EXPECT_EQ(result.exitCode, 1) << c.words.back();
        EXPECT_EQ(result.err, c.message);
    }
    EXPECT_EQ(schedule(), handTyped);
    EXPECT_EQ(readFile(work / "cal.ics"), calendar);
    // No backup, state or lock file is added, and both links are still there.
    EXPECT_EQ(names(), (std::vector<std::string>{"ZT_EVENT.DAT", "ZT_SCHED.DAT", "cal.ics",
                                                 "events.ics", "other.ics", "same.ics"}));
}

// The umask is fixed so that a file created with the usual mode would come out as 0644, readable
// by all. The schedule is 0600, and a backup or export that took the default mode would show.
TEST_F(Safety, ThePermissionsOfThePrivateScheduleAreKeptByItsBackupsAndExport) {
    ::umask(022);
    writeFile(work / "ZT_SCHED.DAT", handTyped);
    fs::permissions(work / "ZT_SCHED.DAT", fs::perms::owner_read | fs::perms::owner_write);
    // This wider backup is the trap: the import moves it on to .BK2, where it must end up as 0600
    // like the schedule and not keep its 0644.
    writeFile(work / "ZT_SCHED.BAK", "an old backup readable by all\r\n");
    fs::permissions(work / "ZT_SCHED.BAK", fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read);
    writeFile(work / "a.ics", calendarOf("A", 1));
    ASSERT_EQ(import({"a.ics"}).exitCode, 0);
    for (const char* file : {"ZT_SCHED.DAT", "ZT_SCHED.BAK", "ZT_SCHED.BK2"})
        EXPECT_EQ(fs::status(work / file).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << file;
    // The output exists before the export with a mode of 0640, which differs both from the
    // schedule's 0600 and from the 0644 of a new file, so the check tells which of the three was
    // used.
    writeFile(work / "out.ics", "");
    fs::permissions(work / "out.ics",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(runProgram({TOVAK_ICS_BINARY, "export", "-o", "out.ics"}, testing::optionsOf({}, {}))
                  .exitCode,
              0);
    EXPECT_EQ(fs::status(work / "out.ics").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Putting a new file in place of the old needs rights on the folder only, and the folder may be
// written here. The refusal therefore has to come from the mode of the schedule itself, 0444.
TEST_F(Safety, AReadOnlyScheduleIsKeptAndNamed) {
    writeFile(work / "ZT_SCHED.DAT", handTyped);
    writeFile(work / "a.ics", calendarOf("A", 1));
    fs::permissions(work / "ZT_SCHED.DAT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (tovak::testing::runsAsRoot()) {
        // The user nobody may write the folder (for the backups), not the file.
        fs::permissions(root, fs::perms::all);
        fs::permissions(work, fs::perms::all);
    }
    const Result result = import({"a.ics"}, true);
    // These two codes say that the run as an ordinary user did not come about, so they give no
    // verdict on the import and the test is skipped.
    if (result.exitCode == tovak::testing::ranAsRootOnly ||
        result.exitCode == tovak::testing::programOutOfReach)
        GTEST_SKIP() << "the test cannot run tovak-ics as an ordinary user here";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "tovak-ics: ZT_SCHED.DAT: cannot write: Permission denied (it is kept as it was)\n");
    EXPECT_EQ(schedule(), handTyped);
}

// A schedule that may be written in a folder that may not (for the file put
// in its place and the lock): the message names the folder, not the file.
TEST_F(Safety, AScheduleInAFolderThatMayNotBeWrittenNamesTheFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder's permissions on Windows are its access lists";
#endif
    struct Case {
        const char* folder;  // of the schedule, inside work ("": work itself)
        std::vector<std::string> words;
        const char* message;
    };
    const Case cases[] = {
        {"",
         {"a.ics"},
         "tovak-ics: ZT_SCHED.DAT: cannot write in its folder (the current one): Permission "
         "denied (it is kept as it was)\n"},
        {"organiser",
         {"-o", "organiser/ZT_SCHED.DAT", "a.ics"},
         "tovak-ics: organiser/ZT_SCHED.DAT: cannot write in its folder 'organiser/': Permission "
         "denied (it is kept as it was)\n"},
    };
    // Written before the loop, as the first case takes the right to write in work away.
    writeFile(work / "a.ics", calendarOf("A", 1));
    const bool asRoot = tovak::testing::runsAsRoot();
    if (asRoot) fs::permissions(root, fs::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front());
        const fs::path folder = work / c.folder;
        fs::create_directories(folder);
        writeFile(folder / "ZT_SCHED.DAT", handTyped);
        // The mode is 0666, so the file itself can be written by anyone and only the folder can be
        // the cause of the refusal.
        fs::permissions(folder / "ZT_SCHED.DAT", fs::perms::all & ~fs::perms::owner_exec &
                                                     ~fs::perms::group_exec &
                                                     ~fs::perms::others_exec);
        // Root owns the folder, which the user nobody may then read but not write.
        const fs::perms readOnly = asRoot ? fs::perms::owner_all | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read |
                                                fs::perms::others_exec
                                          : fs::perms::owner_read | fs::perms::owner_exec;
        // Has to come before the folder's own mode is set: in the first case both are the same
        // folder, and the later call must win.
        if (asRoot) fs::permissions(work, fs::perms::all);  // organiser/'s parent
        fs::permissions(folder, readOnly);
        const Result result = import(c.words, true);
        // Given back at once, before any skip or failed check can leave the test, so that the next
        // case and the clearing up can write in the folder again.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        if (result.exitCode == tovak::testing::ranAsRootOnly ||
            result.exitCode == tovak::testing::programOutOfReach)
            GTEST_SKIP() << "the test cannot run tovak-ics as an ordinary user here";
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(readFile(folder / "ZT_SCHED.DAT"), handTyped);
    }
}

// A backup or the state that may not be written refuses the whole import
// before anything is written: no generation moved on, no schedule written
// without its state (which would take its own lines for the user's next
// time). A file that no one may write is kept by root too.
TEST_F(Safety, AReadOnlyBackupOrStateRefusesTheImportBeforeAnyWrite) {
    // Each file takes its turn as the one that may not be written, with the other three left
    // writable.
    for (const char* readOnly : {"ZT_SCHED.BAK", "ZT_SCHED.BK2", "ZT_SCHED.IMP"}) {
        SCOPED_TRACE(readOnly);
        for (const char* file : {"ZT_SCHED.DAT", "ZT_SCHED.BAK", "ZT_SCHED.BK2", "ZT_SCHED.IMP"})
            fs::remove(work / file);
        // Two imports with different calendars fill both backups: after the first the .BAK is the
        // hand-typed file, after the second it has moved to .BK2 and the .BAK holds the schedule
        // with the A events.
        writeFile(work / "a.ics", calendarOf("A", 2));
        writeFile(work / "ZT_SCHED.DAT", handTyped);
        ASSERT_EQ(import({"a.ics"}).exitCode, 0);
        writeFile(work / "a.ics", calendarOf("B", 2));
        ASSERT_EQ(import({"a.ics"}).exitCode, 0);  // the .BK2 is the hand-typed file
        std::vector<std::string> before;
        for (const char* file : {"ZT_SCHED.DAT", "ZT_SCHED.BAK", "ZT_SCHED.BK2", "ZT_SCHED.IMP"})
            before.push_back(readFile(work / file));
        ASSERT_EQ(before[2], handTyped);
        fs::permissions(work / readOnly,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // A third calendar gives the import something to change. With the B events again it would
        // have nothing to write and would never meet the read-only file.
        writeFile(work / "a.ics", calendarOf("C", 2));
        const Result refused = import({"a.ics"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, std::string("tovak-ics: ") + readOnly +
                                   ": cannot write: Permission denied (it is kept as it was)\n"
                                   "tovak-ics: ZT_SCHED.DAT: nothing is written: the schedule, "
                                   "its backups and its state are as they were\n");
        std::vector<std::string> after;
        for (const char* file : {"ZT_SCHED.DAT", "ZT_SCHED.BAK", "ZT_SCHED.BK2", "ZT_SCHED.IMP"})
            after.push_back(readFile(work / file));
        // All four are compared, so a backup moved on before the refusal shows even where the
        // schedule itself is untouched.
        EXPECT_EQ(after, before);
        fs::permissions(work / readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
}

// A linked schedule stays a link: the file it leads to takes the lines, and
// the backups are beside the link, under its name.
TEST_F(Safety, ALinkedScheduleStaysALink) {
    fs::create_directory(work / "organiser");
    writeFile(work / "organiser" / "ZT_SCHED.DAT", handTyped);
    // The target is relative to work, where the link is, and not to the folder the test was
    // started from.
    fs::create_symlink("organiser/ZT_SCHED.DAT", work / "ZT_SCHED.DAT");
    writeFile(work / "a.ics", calendarOf("A", 1));
    ASSERT_EQ(import({"a.ics"}).exitCode, 0);
    // Renaming a new file over the link's own name would have replaced the link with a plain file
    // and left the one in organiser without the new line.
    EXPECT_TRUE(fs::is_symlink(work / "ZT_SCHED.DAT"));
    EXPECT_EQ(countOf(readFile(work / "organiser" / "ZT_SCHED.DAT"), " A0"), 1U);
    EXPECT_EQ(readFile(work / "ZT_SCHED.BAK"), handTyped);
    std::vector<std::string> inOrganiser;
    for (const auto& entry : fs::directory_iterator(work / "organiser"))
        inOrganiser.push_back(entry.path().filename().string());
    EXPECT_EQ(inOrganiser, std::vector<std::string>{"ZT_SCHED.DAT"});  // no lock or temporary left
}

}  // namespace
}  // namespace tovak::ics
