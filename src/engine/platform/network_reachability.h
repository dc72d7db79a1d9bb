#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How the device can reach the internet, if at all.
enum class NetworkReachability { None, CarrierData, LocalAreaNetwork };

// "none", "carrier" or "lan": the names scenarios and the log use.
[[nodiscard]] std::string_view reachabilityName(NetworkReachability reachability);
[[nodiscard]] std::optional<NetworkReachability> parseReachabilityName(std::string_view name);

class ReachabilitySource {
  public:
    virtual ~ReachabilitySource() = default;
    [[nodiscard]] virtual NetworkReachability current() const = 0;
};

// A desktop has no carrier network: it is reachable through the local network while any
// interface other than loopback is up and has an address, and not reachable otherwise.
class SystemReachability final : public ReachabilitySource {
  public:
    [[nodiscard]] NetworkReachability current() const override;
};

// Reachability chosen by a headless run or a test; reachable through a local network until set.
class SettableReachability final : public ReachabilitySource {
  public:
    [[nodiscard]] NetworkReachability current() const override { return value_; }
    void set(NetworkReachability value) { value_ = value; }

  private:
    NetworkReachability value_ = NetworkReachability::LocalAreaNetwork;
};

}  // namespace engine
