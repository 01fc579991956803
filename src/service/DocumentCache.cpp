#include "service/DocumentCache.h"

namespace pitchnote::service {

DocumentCache::DocumentCache(qsizetype bytes)
    : _bytes(bytes)
{
}

std::optional<QByteArray> DocumentCache::find(qint64 number) const
{
    const std::lock_guard lock(_mutex);
    const auto found = _documents.find(number);
    if (found == _documents.end())
        return std::nullopt;
    return found->second;
}

void DocumentCache::keep(qint64 number, const QByteArray &document)
{
    if (document.size() > _bytes)
        return;
    const std::lock_guard lock(_mutex);
    if (!_documents.emplace(number, document).second)
        return;
    _order.push_back(number);
    _kept += document.size();
    while (_kept > _bytes && !_order.empty()) {
        const auto oldest = _documents.find(_order.front());
        _kept -= oldest->second.size();
        _documents.erase(oldest);
        _order.pop_front();
    }
}

} // namespace pitchnote::service
