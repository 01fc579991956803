#include "service/DecodeBudget.h"

namespace pitchnote::service {

DecodeBudget::Share::Share(DecodeBudget &budget, qint64 bytes)
    : _budget(budget)
    , _bytes(bytes)
    , _granted(budget.take(bytes))
{
}

DecodeBudget::Share::~Share()
{
    if (_granted)
        _budget.giveBack(_bytes);
}

DecodeBudget::DecodeBudget(qint64 bytes)
    : _bytes(bytes)
{
}

bool DecodeBudget::take(qint64 bytes)
{
    const std::lock_guard lock(_mutex);
    if (bytes > _bytes - _taken)
        return false;
    _taken += bytes;
    return true;
}

void DecodeBudget::giveBack(qint64 bytes)
{
    const std::lock_guard lock(_mutex);
    _taken -= bytes;
}

} // namespace pitchnote::service
