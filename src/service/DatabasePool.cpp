#include "service/DatabasePool.h"

#include "service/BoardStore.h"

namespace pitchnote::service {

DatabasePool::DatabasePool(int threads, BoardStore &store, size_t queueLimit)
    : _store(store)
    , _queueLimit(queueLimit)
{
    for (int index = 0; index < threads; ++index)
        _threads.emplace_back([this] { work(); });
}

DatabasePool::~DatabasePool()
{
    shutdown();
}

bool DatabasePool::submit(std::function<void()> task)
{
    {
        const std::lock_guard lock(_mutex);
        if (_stopping || _tasks.size() >= _queueLimit)
            return false;
        if (_idle <= int(_tasks.size()))
            ++_waits;
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
    return true;
}

void DatabasePool::shutdown()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread &thread : _threads) {
        if (thread.joinable())
            thread.join();
    }
}

int DatabasePool::queued() const
{
    const std::lock_guard lock(_mutex);
    return int(_tasks.size());
}

void DatabasePool::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            ++_idle;
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            --_idle;
            if (_tasks.empty())
                break;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        task();
    }
    _store.releaseThreadConnection();
}

} // namespace pitchnote::service
