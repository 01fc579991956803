#pragma once

#include <QByteArray>

#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace pitchnote::service {

// Board documents kept in memory, the newest kept, up to a total size. A stored document never
// changes, so what is kept is never stale, whichever process stored it.
class DocumentCache
{
public:
    static constexpr qsizetype DEFAULT_BYTES = 64 * 1024 * 1024;

    explicit DocumentCache(qsizetype bytes = DEFAULT_BYTES);

    std::optional<QByteArray> find(qint64 number) const;
    void keep(qint64 number, const QByteArray &document);

private:
    const qsizetype _bytes;
    mutable std::mutex _mutex;
    std::unordered_map<qint64, QByteArray> _documents;
    std::deque<qint64> _order;
    qsizetype _kept = 0;
};

} // namespace pitchnote::service
