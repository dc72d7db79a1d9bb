/*
 * Tallies the names in the analytics journal for the `analytics` subcommand. Once the command line
 * is parsed, the callback resolves the data directory and hands the journal to countEvents(),
 * which reads it whole under a size limit and passes it to readLine() one line at a time. Good
 * lines feed the tally, bad ones are reported without stopping the count, and the totals are
 * printed after the last line. The exit status travels back through a reference.
 */
#include "app/analytics_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include "engine/platform/device_clock.h"
#include "engine/platform/outside_file.h"
#include "engine/reflect/json_parse.h"
#include "engine/reflect/quoted_text.h"

namespace app {

namespace {

// The event name of one journal line, or why the line is not one the journal writes.
struct ReadLine {
    std::string name;
    // Decides whether the line counted: an event may legally be named "", so callers test this
    // text and not `name`.
    std::string error;
};

ReadLine readLine(const std::string& text) {
    if (text.empty()) return {{}, "an empty line"};
    engine::JsonParse parsed = engine::parseJson(text);
    if (parsed.error)
        return {{},
                fmt::format("not JSON: column {}: {}", parsed.error->column, parsed.error->reason)};
    const engine::Json& line = parsed.value;
    if (!line.is_object()) return {{}, "not a JSON object"};
    // Checked before the required keys, so a misspelt "Name" is reported as an unknown key and not
    // as a missing "name".
    for (const auto& [key, value] : line.items())
        if (key != "time" && key != "name") return {{}, "unknown key " + engine::quotedText(key)};
    const auto time = line.find("time");
    if (time == line.end() || !time->is_string()) return {{}, "no \"time\" text"};
    if (!engine::parseLocalTime(time->get<std::string>()))
        return {{},
                fmt::format("\"time\": {} is not a local time such as 2026-01-01T12:00:00",
                            time->dump())};
    const auto name = line.find("name");
    if (name == line.end() || !name->is_string()) return {{}, "no \"name\" text"};
    return {name->get<std::string>(), {}};
}

// A name is printed as it is unless it holds what could end its line or look quoted.
std::string shownName(const std::string& name) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there,
    // fall below 0x20 and get every accented name quoted.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '"' || c == '\\')
            return engine::quotedText(name);
    return name;
}

}  // namespace

int countEvents(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        err << "analytics: no events recorded: " << file.string() << " does not exist\n";
        return kAnalyticsOk;
    }
    engine::OutsideFile read = engine::readOutsideFile(file, kAnalyticsJournalLimit);
    if (!read.problem.empty()) {
        err << "analytics: " << file.string() << ": " << read.problem << "\n";
        return kAnalyticsUnreadable;
    }
    std::istringstream in(std::move(read.bytes));
    // The map sorts by name, so the order of first appearance needs a list of its own.
    std::vector<std::string> order;
    std::map<std::string, long long> counts;
    int status = kAnalyticsOk;
    std::string text;
    // The number also advances on `continue`, so reported numbers match the file. A newline at the
    // very end yields no extra line, but a blank line in between is read and reported.
    for (int number = 1; std::getline(in, text); ++number) {
        const ReadLine line = readLine(text);
        if (!line.error.empty()) {
            err << fmt::format("{}:{}: {}\n", file.string(), number, line.error);
            status = kAnalyticsBadLine;
            continue;
        }
        // A new name starts at 0, and only that first sight adds it to the order: a, b, a gives
        // the order a, b with counts 2 and 1.
        if (counts[line.name]++ == 0) order.push_back(line.name);
    }
    for (const std::string& name : order)
        out << shownName(name) << ' ' << counts[name] << '\n';
    return status;
}

void addAnalyticsCommand(CLI::App& root, const GlobalOptions& options, int& exitCode) {
    CLI::App* cmd =
        root.add_subcommand("analytics", "count the analytics events the game recorded, by name");
    cmd->footer(
        "Reads DATA_DIR/analytics.jsonl and prints one line per event name: NAME COUNT, "
        "in the order the names first appear.");
    // Both captures are references, so the options and the status must outlive the parsing of
    // `root`.
    cmd->callback([&options, &exitCode] {
        exitCode = countEvents(resolvedDataDir(options) / kAnalyticsFileName, std::cout, std::cerr);
    });
}

}  // namespace app
