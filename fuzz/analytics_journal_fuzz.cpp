// The analytics journal as `offroad-bus analytics` reads it (app/analytics_command.h): each line
// it refuses is reported as FILE:LINE with a reason, and the exit status says whether any was.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/analytics_command.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "analytics.jsonl";
    fuzz::writeFile(file, fuzz::bytes(data, size));
    std::ostringstream out, err;
    const int status = app::countEvents(file, out, err);

    int lines = 0;
    // Counts as getline does: "a\nb" and "a\nb\n" both give 2, and empty input gives 0, so that
    // any message about it fails.
    std::istringstream journal{std::string(fuzz::text(data, size))};
    for (std::string line; std::getline(journal, line);)
        ++lines;
    int refused = 0;
    int previous = 0;
    std::istringstream messages(err.str());
    for (std::string message; std::getline(messages, message);) {
        const std::string prefix = file.string() + ":";
        if (message.rfind(prefix, 0) != 0)
            fuzz::fail("a message does not start with the journal's name: " + message);
        // The search starts after the prefix, so a colon inside the path is not taken for the one
        // that ends the line number.
        const size_t colon = message.find(':', prefix.size());
        int number = 0;
        // Text that is not a number leaves 0, which the next check rejects because previous is
        // never below 0.
        std::istringstream(message.substr(prefix.size(), colon - prefix.size())) >> number;
        // Numbers must strictly increase, so a journal line is reported at most once: after 3,
        // another 3 fails, while 5 passes if the journal has five lines.
        if (colon == std::string::npos || number <= previous || number > lines)
            fuzz::fail(fmt::format("a message gives no line, or line {} after {} of {}: {}", number,
                                   previous, lines, message));
        previous = number;
        fuzz::requireRefusal(message, file.string());
        ++refused;
    }
    const int expected = refused == 0 ? app::kAnalyticsOk : app::kAnalyticsBadLine;
    if (status != expected)
        fuzz::fail(fmt::format("exit status {} with {} lines refused", status, refused));
    return 0;
}
