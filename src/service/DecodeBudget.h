#pragma once

#include <QtGlobal>

#include <mutex>

namespace pitchnote::service {

// The memory all picture decodes of the process may hold at once. A decode takes its share
// before it starts and gives it back when done; one that finds too little left is refused, so
// many large pictures at once cost answers, not memory.
class DecodeBudget
{
public:
    static constexpr qint64 DEFAULT_BYTES = 96 * 1024 * 1024;

    class Share
    {
    public:
        Share(DecodeBudget &budget, qint64 bytes);
        ~Share();
        Share(const Share &) = delete;
        Share &operator=(const Share &) = delete;
        explicit operator bool() const { return _granted; }

    private:
        DecodeBudget &_budget;
        const qint64 _bytes;
        bool _granted;
    };

    explicit DecodeBudget(qint64 bytes = DEFAULT_BYTES);

private:
    bool take(qint64 bytes);
    void giveBack(qint64 bytes);

    const qint64 _bytes;
    std::mutex _mutex;
    qint64 _taken = 0;
};

} // namespace pitchnote::service
