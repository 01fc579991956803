#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace pitchnote::service {

// The connections open now, in all and for each client address, so that one address cannot
// hold them all. A trusted proxy speaks for many clients and is not capped.
class ConnectionTally
{
public:
    // 0 sets no cap.
    ConnectionTally(int perClient, std::string exempt);

    // True, and the connection counted, while the address is under its cap.
    bool admit(const std::string &address);
    void release(const std::string &address);
    int open() const;

private:
    const int _perClient;
    const std::string _exempt;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, int> _byAddress;
    int _open = 0;
};

} // namespace pitchnote::service
