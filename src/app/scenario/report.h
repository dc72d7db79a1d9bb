#pragma once

#include <iosfwd>
#include <string>

namespace app::scenario {

// The runner's output: one numbered line per test, then the closing count.
//   ok N - FILE:LINE TEXT
//   not ok N - FILE:LINE TEXT: REASON
//   N passed, N failed
class Report {
  public:
    explicit Report(std::ostream& out) : out_(out) {}

    void pass(const std::string& where, const std::string& text);
    void fail(const std::string& where, const std::string& text, const std::string& reason);
    void close();

    [[nodiscard]] int passed() const { return passed_; }
    [[nodiscard]] int failed() const { return failed_; }

  private:
    std::ostream& out_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace app::scenario
