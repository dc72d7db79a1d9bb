/*
 * Writes test results as numbered lines; the counter goes up before the line is written, so the
 * sum of both counters numbers the tests from 1.
 */
#include "app/scenario/report.h"

#include <ostream>

namespace app::scenario {

void Report::pass(const std::string& where, const std::string& text) {
    ++passed_;
    out_ << "ok " << passed_ + failed_ << " - " << where << " " << text << "\n";
}

void Report::fail(const std::string& where, const std::string& text, const std::string& reason) {
    ++failed_;
    out_ << "not ok " << passed_ + failed_ << " - " << where << " " << text << ": " << reason
         << "\n";
}

void Report::close() {
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
}

}  // namespace app::scenario
