/*
 * Runs scenario files one after another and turns the outcomes of their lines into a report and an
 * exit code. For each file, runFile parses the script, settles on a data directory, points the log
 * and journal into it, builds a fresh ScenarioRun and hands script and run to runLines, which
 * executes the steps in order. The report is shared by the files, while the run, the open log
 * files and a temporary directory belong to one file and are torn down in reverse order of
 * creation.
 */
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <ostream>

#include <fmt/format.h>

#include "app/analytics_command.h"
#include "app/assets.h"
#include "app/scenario/parser.h"
#include "app/scenario/report.h"
#include "app/scenario/scenario_command.h"
#include "app/scenario/scenario_run.h"
#include "engine/core/builtin_types.h"
#include "engine/core/log.h"
#include "game/register_types.h"
#include "kits/analytics/analytics.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using scenario::Outcome;

// A data directory of its own for one file, removed with everything in it afterwards.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "offroad-scenario-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in pattern, so path_ gets the real
        // directory. On failure path_ stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        else
            error_ = fmt::format("cannot create a data directory from {}: {}", pattern,
                                 std::strerror(errno));
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }

    [[nodiscard]] const fs::path& path() const { return path_; }
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    fs::path path_;
    std::string error_;
};

// Verbose mode: the game's log lines as "#   level: text", each once, in order.
class LogEcho {
  public:
    explicit LogEcho(std::ostream& out) : out_(out) {}
    // With 5 lines shown and 2 new ones, this prints indexes 5 and 6 and leaves next_ at 7. If the
    // log is then emptied, clearing has to be true, or the next 7 lines would count as already
    // shown.
    void flush(bool clearing) {
        const auto& lines = engine::log().lines();
        for (; next_ < lines.size(); ++next_)
            out_ << "#   " << engine::levelName(lines[next_].level) << ": " << lines[next_].text
                 << "\n";
        if (clearing) next_ = 0;
    }

  private:
    std::ostream& out_;
    size_t next_ = 0;
};

// A run's log and analytics journal also go to its data directory, as the game's do.
class LogFileScope {
  public:
    explicit LogFileScope(const fs::path& dataDir) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        engine::log().openFile(dataDir / kLogFileName);
        kits::analytics::openJournal(dataDir / kAnalyticsFileName);
    }
    ~LogFileScope() {
        kits::analytics::closeJournal();
        engine::log().closeFile();
    }
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;
};

// The file's lines in order, until one cannot be run.
void runLines(const scenario::Script& script, const std::string& name, scenario::ScenarioRun& run,
              const ScenarioOptions& options, scenario::Report& report, std::ostream& out,
              LogEcho& echo) {
    auto where = [&](int line) { return fmt::format("{}:{}", name, line); };
    for (const scenario::ScriptLine& line : script.lines) {
        if (options.verbose) out << "# " << where(line.number) << " " << line.text << "\n";
        // A malformed line is reported only when its turn comes, so the lines before it have
        // already run; those after it are skipped.
        if (!line.step) {
            report.fail(where(line.number), line.text, line.error);
            return;
        }
        Outcome outcome;
        try {
            outcome = line.step->run(run);
        } catch (const std::exception& e) {
            // Counts as unrunnable and so ends this file, while the files after it still run.
            outcome = Outcome::unrunnable(fmt::format("stopped by an error: {}", e.what()));
        }
        // Comes before the verdict, so the log lines a step caused stand above its result.
        if (options.verbose) echo.flush(false);
        switch (outcome.kind) {
            case Outcome::Kind::Done:
                break;
            case Outcome::Kind::Passed:
                report.pass(where(line.number), line.text);
                break;
            case Outcome::Kind::Failed:
                // A failed test does not end the file; the next line still runs.
                report.fail(where(line.number), line.text, outcome.reason);
                break;
            case Outcome::Kind::Unrunnable:
                report.fail(where(line.number), line.text, outcome.reason);
                return;
        }
    }
}

void runFile(const fs::path& file, const ScenarioOptions& options, scenario::Report& report,
             std::ostream& out, std::ostream& err) {
    const std::string name = file.string();
    auto where = [&](int line) { return fmt::format("{}:{}", name, line); };
    scenario::Script script = scenario::readScript(file);
    if (!script.error.empty()) {
        report.fail(where(0), "scenario file", script.error);
        return;
    }
    // Declared ahead of logFile and run so that the directory is removed only after both are gone
    // and the log files are closed. It stays null when the options name a directory, which is then
    // used for each file and kept.
    std::unique_ptr<TemporaryDirectory> temporary;
    fs::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        temporary = std::make_unique<TemporaryDirectory>();
        if (!temporary->error().empty()) {
            err << "scenario: " << temporary->error() << "\n";
            report.fail(where(0), "data directory", temporary->error());
            return;
        }
        dataDir = temporary->path();
    }
    LogFileScope logFile(dataDir);
    // Each file starts with an empty log: what an earlier file left there is not this one's.
    engine::log().clearCapture();
    std::error_code ec;
    // Made absolute first: x.txt given from within /w yields /w, so its own scenes are looked for
    // in /w/scenes.
    const fs::path folder = fs::absolute(file, ec).parent_path();
    scenario::ScenarioRun run(dataDir, {sceneDirectory(), folder / "scenes"}, adUnitCatalogue());
    LogEcho echo(out);
    if (options.verbose) run.setLogWatcher([&echo](bool clearing) { echo.flush(clearing); });

    if (options.prepare) options.prepare(run);
    runLines(script, name, run, options, report, out, echo);
    if (options.finish) options.finish(run);
    // Reached even when runLines stopped early. A nonzero count adds a failure, so a file whose
    // tests passed can still turn the exit code to 1.
    if (const size_t lost = run.finish())
        report.fail(where(0), "saved game", fmt::format("{} change(s) were not saved", lost));
}

}  // namespace

int runScenarios(const std::vector<std::filesystem::path>& files, const ScenarioOptions& options,
                 std::ostream& out, std::ostream& err) {
    engine::registerBuiltinTypes();
    game::registerTypes();
    // The log reaches the report through expectations (and the verbose echo), not stderr.
    engine::log().setEcho(false);
    scenario::Report report(out);
    for (const fs::path& file : files)
        runFile(file, options, report, out, err);
    report.close();
    engine::log().setEcho(true);
    return report.failed() == 0 ? 0 : 1;
}

}  // namespace app
