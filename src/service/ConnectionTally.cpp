#include "service/ConnectionTally.h"

namespace pitchnote::service {

ConnectionTally::ConnectionTally(int perClient, std::string exempt)
    : _perClient(perClient)
    , _exempt(std::move(exempt))
{
}

bool ConnectionTally::admit(const std::string &address)
{
    const std::lock_guard lock(_mutex);
    int &count = _byAddress[address];
    if (_perClient > 0 && count >= _perClient && address != _exempt) {
        if (count == 0)
            _byAddress.erase(address);
        return false;
    }
    ++count;
    ++_open;
    return true;
}

void ConnectionTally::release(const std::string &address)
{
    const std::lock_guard lock(_mutex);
    const auto entry = _byAddress.find(address);
    if (entry == _byAddress.end())
        return;
    --_open;
    if (--entry->second <= 0)
        _byAddress.erase(entry);
}

int ConnectionTally::open() const
{
    const std::lock_guard lock(_mutex);
    return _open;
}

} // namespace pitchnote::service
