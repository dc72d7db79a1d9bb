/*
 * Translates reachability values to names and back, and works out the current value from the
 * system's interface list, stopping at the first usable interface.
 */
#include "engine/platform/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

std::string_view reachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::None:
            return "none";
        case NetworkReachability::CarrierData:
            return "carrier";
        case NetworkReachability::LocalAreaNetwork:
            return "lan";
    }
    // Reached only by a value outside the enumerators.
    return "none";
}

std::optional<NetworkReachability> parseReachabilityName(std::string_view name) {
    // Searching through reachabilityName keeps both directions in step. The match is exact, so
    // "LAN" yields nullopt.
    for (NetworkReachability r : {NetworkReachability::None, NetworkReachability::CarrierData,
                                  NetworkReachability::LocalAreaNetwork})
        if (reachabilityName(r) == name) return r;
    return std::nullopt;
}

NetworkReachability SystemReachability::current() const {
    ifaddrs* list = nullptr;
    // When the interfaces cannot be listed the platform says nothing against the network.
    if (getifaddrs(&list) != 0) return NetworkReachability::LocalAreaNetwork;
    bool connected = false;
    for (const ifaddrs* a = list; a && !connected; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is checked before
        // its family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        const int family = a->ifa_addr->sa_family;
        // Other families, such as link-layer entries, do not count as connected.
        connected = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return connected ? NetworkReachability::LocalAreaNetwork : NetworkReachability::None;
}

}  // namespace engine
