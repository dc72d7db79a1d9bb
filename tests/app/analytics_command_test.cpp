// The analytics command: counting a journal's events by name, and what it says about a journal
// it cannot read.

#include "app/analytics_command.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

// Most of the tests write a journal into a fresh temporary folder and call countEvents in this
// process, comparing status, output and error text separately. The last one runs the built program
// instead.
class AnalyticsCommandTest : public ::testing::Test {
  protected:
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on return. Writing again replaces the earlier journal, which the loop over malformed lines
    // depends on.
    fs::path write(const std::string& text) const {
        const fs::path file = dir_ / kAnalyticsFileName;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // The name goes in unescaped, so a test that wants a special character must pass its JSON
    // escape.
    static std::string line(const std::string& name) {
        return "{\"time\":\"2026-01-01T12:00:00\",\"name\":\"" + name + "\"}\n";
    }

    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };
    static Result count(const fs::path& file) {
        std::ostringstream out, err;
        Result r;
        r.status = countEvents(file, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    support::TempDir temp_{"analytics-command"};
    // Set from temp_, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::filesystem::path dir_ = temp_.path();
};

TEST_F(AnalyticsCommandTest, CountsEachNameInTheOrderItFirstAppears) {
    const fs::path file = write(line("StrtGamePlay") + line("LvlCmpltNo is 0") +
                                line("StrtGamePlay") + line("NxtLvlClkd") + line("StrtGamePlay"));
    const Result r = count(file);
    EXPECT_EQ(r.status, kAnalyticsOk);
    EXPECT_EQ(r.out, "StrtGamePlay 3\nLvlCmpltNo is 0 1\nNxtLvlClkd 1\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(AnalyticsCommandTest, ANameThatCouldForgeALineIsPrintedQuoted) {
    // The first name holds a backslash and an n, which JSON reads as a line break. Printed raw, it
    // would look like a line "A" followed by a line "B 9 1".
    const fs::path file = write(line("A\\nB 9") + line("say \\\"hi\\\"") + line("Plain name"));
    const Result r = count(file);
    EXPECT_EQ(r.status, kAnalyticsOk);
    EXPECT_EQ(r.out, "\"A\\nB 9\" 1\n\"say \\\"hi\\\"\" 1\nPlain name 1\n");
}

TEST_F(AnalyticsCommandTest, AMissingJournalIsANoteAndNoFailure) {
    const Result r = count(dir_ / kAnalyticsFileName);
    EXPECT_EQ(r.status, kAnalyticsOk);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
    // The file exists now but is empty, which also gives no counts.
    EXPECT_EQ(count(write("")).out, "");
}

TEST_F(AnalyticsCommandTest, EachMalformedLineIsReportedWhereItIsAndTheRestIsCounted) {
    // Columns count from 1: the number 1e400 starts at column 46, and of 300 opening brackets the
    // 257th is the first past 256 levels.
    const struct {
        std::string line;
        std::string reason;
    } cases[] = {
        {"", "an empty line"},
        {"{\"time\":\"2026-01-01T12:00:00\",\"name\":\"Cut", "not JSON"},
        {"{\"time\":\"2026-01-01T12:00:00\",\"name\":\"A\",\"n\":1e400}",
         "not JSON: column 46: number 1e400 is beyond the range of a double"},
        {"{\"time\":\"2026-01-01T12:00:00\",\"name\":\"A\",\"n\":[-1e400]}",
         "not JSON: column 47: number -1e400 is beyond the range of a double"},
        {std::string(300, '[') + std::string(300, ']'),
         "not JSON: column 257: JSON nested deeper than 256 levels"},
        {"[\"StrtGamePlay\"]", "not a JSON object"},
        {"{\"name\":\"A\"}", "no \"time\" text"},
        {"{\"time\":\"yesterday\",\"name\":\"A\"}", "\"time\": \"yesterday\" is not a local time"},
        {"{\"time\":\"2026-01-01T12:00:00\"}", "no \"name\" text"},
        {"{\"time\":\"2026-01-01T12:00:00\",\"name\":7}", "no \"name\" text"},
        {"{\"time\":\"2026-01-01T12:00:00\",\"name\":\"A\",\"value\":1}", "unknown key \"value\""},
        {"{\"time\":\"2026-01-01T12:00:00\",\"name\":\"A\",\"v\\nB 9\":1}",
         "unknown key \"v\\nB 9\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const fs::path file = write(line("A") + c.line + "\n" + line("B"));
        const Result r = count(file);
        EXPECT_EQ(r.status, kAnalyticsBadLine);
        EXPECT_EQ(r.out, "A 1\nB 1\n");
        const std::string head = file.string() + ":2: ";
        // Searching backwards from position 0 can only match at the very start, so this tests a
        // prefix.
        EXPECT_EQ(r.err.rfind(head + c.reason, 0), 0u) << r.err;
        // The first line break is also the last character, so the report is exactly one line, even
        // for the key with a line break in it.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST_F(AnalyticsCommandTest, AJournalThatCannotBeReadFailsWithoutCounts) {
    fs::create_directories(dir_ / "folder");
    const Result r = count(dir_ / "folder");
    EXPECT_EQ(r.status, kAnalyticsUnreadable);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("not a regular file (a folder)"), std::string::npos) << r.err;
}

TEST_F(AnalyticsCommandTest, TheCommandReadsTheJournalOfTheDataDirectory) {
    // The bad third line sets the status, yet the two good lines are still counted.
    write(line("GamePlayPaused") + line("GamePlayPaused") + "oops\n");
    const support::ProcessRun run =
        support::runProcess({OFFROAD_BINARY, "--data-dir", dir_.string(), "analytics"});
    EXPECT_EQ(run.status, kAnalyticsBadLine) << run.err;
    EXPECT_EQ(run.out, "GamePlayPaused 2\n");
}

}  // namespace
}  // namespace app
