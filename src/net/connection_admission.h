#pragma once
// Which connection gives way when one more arrives at a listener that bounds its connections
// not yet welcomed, per source address and overall. The oldest gives way, never the newcomer:
// a flood of idle sockets then only pushes out its own earlier sockets, and a new honest
// connection always gets its turn to say hello.

#include <QHostAddress>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WaitingConnection {
    std::string source;     // see admission_source
    std::uint64_t admitted; // grows with every connection accepted: smaller is older
};

// The address that bounds count together: an IPv4 address, or the /64 network of an IPv6
// address (one machine holds a whole /64).
std::string admission_source(const QHostAddress& address);

// The index in `waiting` of the connection to close so that one more from `source` fits:
// the oldest of the same source when that source is at `per_source`; else, when all of them
// are at `overall`, the oldest of the source holding the most. None while it fits.
std::optional<std::size_t> admission_victim(const std::vector<WaitingConnection>& waiting,
                                            const std::string& source, int per_source,
                                            int overall);
