/*
 * Groups waiting connections by source and picks the one to close for a newcomer. The source
 * strings must come from admission_source on both sides, or the counts will not match.
 */
#include "net/connection_admission.h"

#include <map>

std::string admission_source(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return QHostAddress(v4).toString().toStdString();
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return address.toString().toStdString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    // Clearing the last eight bytes leaves the /64 prefix, so addresses differing only there share
    // one count.
    for (int i = 8; i < 16; ++i) bytes[i] = 0;
    return QHostAddress(bytes).toString().toStdString() + "/64";
}

std::optional<std::size_t> admission_victim(const std::vector<WaitingConnection>& waiting,
                                            const std::string& source, int per_source,
                                            int overall) {
    std::map<std::string, int> counts;
    std::map<std::string, std::size_t> oldest;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const WaitingConnection& w = waiting[i];
        ++counts[w.source];
        auto [it, first] = oldest.emplace(w.source, i);
        if (!first && w.admitted < waiting[it->second].admitted) it->second = i;
    }
    // The source's own bound comes first: at its limit it loses its oldest connection even while
    // there is room overall.
    const auto own = counts.find(source);
    if (own != counts.end() && own->second >= per_source) return oldest[source];
    if (int(waiting.size()) < overall || waiting.empty()) return std::nullopt;
    // The source holding the most gives way; between equals, the one waiting longest.
    std::optional<std::size_t> victim;
    int most = 0;
    for (const auto& [name, count] : counts) {
        const std::size_t index = oldest[name];
        // Counts start at 1 and most at 0, so the first pass sets victim before the tie test can
        // read it.
        if (count > most || (count == most && waiting[index].admitted < waiting[*victim].admitted)) {
            most = count;
            victim = index;
        }
    }
    return victim;
}
