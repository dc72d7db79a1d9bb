/*
 * Runs the prefs command line inside the test process and compares its exit status, standard
 * output and standard error with what is expected. Most tests go through the fixture's run, which
 * builds a fresh CLI11 parser for each invocation, so the test code carries nothing from one step
 * to the next except the files under the data directory. A table of scenarios plays sequences of
 * steps against one store. The float test instead calls runPrefs directly with its own streams.
 */
#include "app/prefs_command.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// What a command gave back, as a program run would: its status and what it wrote.
using Outcome = support::ProcessRun;

// Swaps a standard stream's buffer for a string while in scope.
class Capture {
  public:
    // Members are initialised in declaration order, so text_ is already built, though it is
    // missing from this list, when its buffer is handed to the stream. Moving old_ above text_
    // would install the buffer of an unconstructed string stream.
    explicit Capture(std::ostream& stream) : stream_(stream), old_(stream.rdbuf(text_.rdbuf())) {}
    // Runs before text_ is destroyed, so the stream gets its own buffer back while the temporary
    // one still exists.
    ~Capture() { stream_.rdbuf(old_); }
    std::string text() const { return text_.str(); }

  private:
    std::ostream& stream_;
    std::ostringstream text_;
    std::streambuf* old_;
};

class PrefsCommandTest : public ::testing::Test {
  protected:
    // Parses `prefs ARGS...` as the program's command line does (global options accepted after
    // the subcommand too), with a --data-dir that does not exist yet.
    Outcome run(std::vector<std::string> args) {
        CLI::App root("offroad-bus");
        GlobalOptions options;
        root.add_option("--data-dir", options.dataDir);
        // CLI11 subcommands copy this setting from their parent when they are created, so it has
        // to be set before addPrefsCommand.
        root.fallthrough();
        Outcome outcome;
        addPrefsCommand(root, options, outcome.status);

        std::vector<std::string> words = {"offroad-bus", "--data-dir", dataDir().string(), "prefs"};
        words.insert(words.end(), args.begin(), args.end());
        // The pointers refer to the strings in words, so they are collected after the insert,
        // which may reallocate, and words must stay unchanged until parse returns.
        std::vector<const char*> argv;
        for (const std::string& word : words)
            argv.push_back(word.c_str());

        // Both captures are in place before parse and outlive the catch block, so the message that
        // root.exit prints for a parse error is caught as well.
        Capture out(std::cout);
        Capture err(std::cerr);
        try {
            root.parse(int(argv.size()), argv.data());
        } catch (const CLI::ParseError& e) {
            outcome.status = root.exit(e);
        }
        outcome.out = out.text();
        outcome.err = err.text();
        return outcome;
    }

    fs::path dataDir() const { return dir_ / "data"; }

    support::TempDir temp_{"prefs-cli"};
    const std::filesystem::path dir_ = temp_.path();
};

// One step and its expected result: out must equal the whole of standard output, while errHas only
// has to occur somewhere in standard error.
struct Invocation {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string errHas;  // empty: stderr must be empty
};

void expectOutcome(const Invocation& step, const Outcome& got) {
    std::string shown;
    for (const std::string& a : step.args)
        shown += a + " ";
    SCOPED_TRACE("prefs " + shown);
    EXPECT_EQ(got.status, step.exitCode) << got.err;
    EXPECT_EQ(got.out, step.out);
    if (step.errHas.empty()) {
        EXPECT_EQ(got.err, "");
    } else {
        EXPECT_NE(got.err.find(step.errHas), std::string::npos) << got.err;
    }
}

struct Scenario {
    const char* name;
    std::vector<Invocation> steps;
};

// get prints a value raw, while list prints one line per key, sorted by key, with keys and texts
// quoted and escaped, so a line break inside a key cannot start a new line. Floats are listed in a
// short form: 1e-3 comes back as 0.001. Status 1 means an absent key, and 2 a rejected value, an
// unknown kind or an empty key. The -- argument ends option parsing, so that a text such as -hello
// is taken as a value.
const std::vector<Scenario> kScenarios = {
    {"fresh store lists nothing", {{{"list"}, 0, "", ""}}},
    {"each kind round-trips",
     {{{"set", "Cash", "int", "1000"}, 0, "", ""},
      {{"set", "soundvolume", "float", "0.1"}, 0, "", ""},
      {{"set", "LastClaimed", "text", "12/23/2026 08:15:00"}, 0, "", ""},
      {{"get", "Cash"}, 0, "1000\n", ""},
      {{"get", "soundvolume"}, 0, "0.1\n", ""},
      {{"get", "LastClaimed"}, 0, "12/23/2026 08:15:00\n", ""},
      {{"list"},
       0,
       "\"Cash\" int 1000\n\"LastClaimed\" text \"12/23/2026 08:15:00\"\n"
       "\"soundvolume\" float 0.1\n",
       ""}}},
    {"edge values",
     {{{"set", "max", "int", "2147483647"}, 0, "", ""},
      {{"set", "min", "int", "--", "-2147483648"}, 0, "", ""},
      {{"set", "negative", "int", "-25"}, 0, "", ""},
      {{"set", "zero", "float", "-0"}, 0, "", ""},
      {{"set", "small", "float", "1e-3"}, 0, "", ""},
      {{"set", "big", "float", "3.4028235e38"}, 0, "", ""},
      {{"set", "empty", "text", ""}, 0, "", ""},
      {{"set", "sql", "text", "'; DROP TABLE prefs; --"}, 0, "", ""},
      {{"set", "dash", "text", "--", "-hello"}, 0, "", ""},
      {{"list"},
       0,
       "\"big\" float 3.4028235e+38\n\"dash\" text \"-hello\"\n\"empty\" text \"\"\n"
       "\"max\" int 2147483647\n\"min\" int -2147483648\n\"negative\" int -25\n"
       "\"small\" float 0.001\n\"sql\" text \"'; DROP TABLE prefs; --\"\n\"zero\" float -0\n",
       ""}}},
    {"another kind replaces the key",
     {{{"set", "Mode", "int", "1"}, 0, "", ""},
      {{"set", "Mode", "text", "level"}, 0, "", ""},
      {{"list"}, 0, "\"Mode\" text \"level\"\n", ""}}},
    {"absent key",
     {{{"get", "Cash"}, 1, "", "prefs: no key \"Cash\"\n"},
      {{"delete", "Cash"}, 1, "", "prefs: no key \"Cash\"\n"}}},
    {"delete and reset",
     {{{"set", "Cash", "int", "5"}, 0, "", ""},
      {{"set", "Policy", "int", "1"}, 0, "", ""},
      {{"delete", "Cash"}, 0, "", ""},
      {{"get", "Cash"}, 1, "", "no key \"Cash\""},
      {{"list"}, 0, "\"Policy\" int 1\n", ""},
      {{"reset"}, 0, "", ""},
      {{"list"}, 0, "", ""}}},
    {"bad values leave the store unchanged",
     {{{"set", "Cash", "int", "7"}, 0, "", ""},
      {{"set", "Cash", "int", "abc"}, 2, "", "\"abc\" is not a valid int"},
      {{"set", "Cash", "int", "1.5"}, 2, "", "\"1.5\" is not a valid int"},
      {{"set", "Cash", "int", "2147483648"}, 2, "", "\"2147483648\" is not a valid int"},
      {{"set", "Cash", "int", "--", "-2147483649"}, 2, "", "\"-2147483649\" is not a valid int"},
      {{"set", "Cash", "int", ""}, 2, "", "\"\" is not a valid int"},
      {{"set", "Cash", "int", " 5"}, 2, "", "\" 5\" is not a valid int"},
      {{"set", "Cash", "int", "5 "}, 2, "", "\"5 \" is not a valid int"},
      {{"set", "Cash", "int", "0x10"}, 2, "", "\"0x10\" is not a valid int"},
      {{"set", "Cash", "float", "loud"}, 2, "", "\"loud\" is not a valid float"},
      {{"set", "Cash", "float", "inf"}, 2, "", "\"inf\" is not a valid float"},
      {{"set", "Cash", "float", "nan"}, 2, "", "\"nan\" is not a valid float"},
      {{"set", "Cash", "float", "1e39"}, 2, "", "\"1e39\" is not a valid float"},
      {{"set", "Cash", "float", "0.5x"}, 2, "", "\"0.5x\" is not a valid float"},
      {{"set", "Cash", "float", ""}, 2, "", "\"\" is not a valid float"},
      {{"set", "Cash", "bool", "1"}, 2, "", "unknown kind \"bool\""},
      {{"set", "", "int", "1"}, 2, "", "prefs: a key cannot be empty\n"},
      {{"set", "", "text", "x"}, 2, "", "prefs: a key cannot be empty\n"},
      {{"list"}, 0, "\"Cash\" int 7\n", ""}}},
    {"keys and texts cannot forge a line",
     {{{"set", "a\nb int 1", "text", "x\n\"y\" text z"}, 0, "", ""},
      {{"set", "tab\there", "int", "2"}, 0, "", ""},
      {{"set", "esc", "text", "\x1b[2Jback\\slash"}, 0, "", ""},
      {{"set", "caf\xc3\xa9", "text", "\xe2\x82\xac"}, 0, "", ""},
      {{"list"},
       0,
       "\"a\\nb int 1\" text \"x\\n\\\"y\\\" text z\"\n\"caf\xc3\xa9\" text \"\xe2\x82\xac\"\n"
       "\"esc\" text \"\\u001b[2Jback\\\\slash\"\n\"tab\\there\" int 2\n",
       ""},
      {{"get", "a\nb int 1"}, 0, "x\n\"y\" text z\n", ""},
      {{"get", "no\nsuch"}, 1, "", "prefs: no key \"no\\nsuch\"\n"},
      {{"set", "k\n", "int", "x\ny"},
       2,
       "",
       "prefs: \"x\\ny\" is not a valid int value for \"k\\n\""},
      {{"set", "k", "in\nt", "1"}, 2, "", "prefs: unknown kind \"in\\nt\" for \"k\""}}},
};

TEST_F(PrefsCommandTest, InvocationsGiveTheirOutputAndStatus) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        std::error_code ec;
        // All scenarios share one fixture, so the store is wiped between them: without this, the
        // Cash set by the round-trip scenario would still be there when the absent-key scenario
        // expects none.
        fs::remove_all(dataDir(), ec);
        for (const Invocation& step : scenario.steps)
            expectOutcome(step, run(step.args));
    }
}

TEST_F(PrefsCommandTest, NegativeNumberNeedsNoSeparator) {
    expectOutcome({{"set", "Cash", "int", "-25"}, 0, "", ""}, run({"set", "Cash", "int", "-25"}));
    expectOutcome({{"get", "Cash"}, 0, "-25\n", ""}, run({"get", "Cash"}));
}

// The exact status is left open; what matters is that it is nonzero, that something is written to
// standard error, and that parsing stops before a store file is created.
TEST_F(PrefsCommandTest, MissingArgumentsAreParseErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"get"}, {"set", "Cash", "int"}, {"delete"}, {"frobnicate"}}) {
        Outcome got = run(args);
        EXPECT_NE(got.status, 0) << args.size();
        EXPECT_NE(got.err, "");
        EXPECT_FALSE(fs::exists(dataDir() / kPrefsFileName));
    }
}

// Twelve digits after the point give 13 significant digits, more than the 9 that identify any
// float, so the text passed to Set parses to exactly the value. Get may print it differently, but
// its output has to parse to the same bits. The inputs include 16777217, which becomes 16777216 as
// a float, the smallest subnormal and the largest finite float.
TEST_F(PrefsCommandTest, FloatsPrintSoTheyReadBackExactly) {
    GlobalOptions options{dataDir()};
    for (float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-45f, 3.4028235e38f, -2.5e-7f}) {
        char buffer[64];
        // to_chars writes no terminating zero, so the text is built below from buffer and end.
        auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 12);
        ASSERT_EQ(ec, std::errc());
        std::ostringstream out, err;
        ASSERT_EQ(
            runPrefs({PrefsAction::Set, "f", "float", std::string(buffer, end)}, options, out, err),
            kPrefsOk)
            << err.str();
        ASSERT_EQ(runPrefs({PrefsAction::Get, "f", "", ""}, options, out, err), kPrefsOk);
        std::string printed = out.str();
        ASSERT_TRUE(printed.ends_with('\n'));
        printed.pop_back();
        float back = 0;
        std::from_chars(printed.data(), printed.data() + printed.size(), back);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << printed;
    }
}

// The unreadable file is moved aside under a .bad- name and list succeeds with an empty store. The
// later steps expect empty standard error, so the problem is reported once and the new store
// works.
TEST_F(PrefsCommandTest, BadStoreFileIsReportedAndReplaced) {
    fs::create_directories(dataDir());
    std::ofstream(dataDir() / kPrefsFileName) << "not a database at all, just some text";
    Outcome got = run({"list"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "");
    EXPECT_NE(got.err.find("error: prefs: "), std::string::npos) << got.err;
    EXPECT_NE(got.err.find("moved it to " + (dataDir() / kPrefsFileName).string() + ".bad-"),
              std::string::npos)
        << got.err;
    expectOutcome({{"set", "Cash", "int", "3"}, 0, "", ""}, run({"set", "Cash", "int", "3"}));
    expectOutcome({{"get", "Cash"}, 0, "3\n", ""}, run({"get", "Cash"}));
}

// A plain file occupies the directory's path, so the store cannot be created inside it. Even list,
// which has nothing to save, returns kPrefsNotSaved, and the message names the store's path.
TEST_F(PrefsCommandTest, UnusableDataDirFailsWithoutPretendingToSave) {
    std::ofstream(dataDir()) << "a file where the data directory should be";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"list"}, {"set", "Cash", "int", "1"}}) {
        Outcome got = run(args);
        EXPECT_EQ(got.status, kPrefsNotSaved);
        EXPECT_EQ(got.out, "");
        EXPECT_NE(got.err.find((dataDir() / kPrefsFileName).string()), std::string::npos)
            << got.err;
    }
}

}  // namespace
}  // namespace app
