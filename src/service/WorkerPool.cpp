/*
 * Runs queued tasks on a fixed set of threads, which take them first in, first out under one
 * mutex.
 */
#include "service/WorkerPool.h"

#include "service/BoardStore.h"

namespace pitchnote::service {

WorkerPool::WorkerPool(int threads, BoardStore &store)
    : _store(store)
{
    for (int index = 0; index < threads; ++index)
        _threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> task)
{
    {
        const std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void WorkerPool::shutdown()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread &thread : _threads) {
        // Skips threads already joined, so the destructor can call this again after an explicit
        // shutdown.
        if (thread.joinable())
            thread.join();
    }
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            // Stopping alone does not end a thread: it leaves only once the queue is empty too.
            if (_tasks.empty())
                break;
            task = std::move(_tasks.front());
            _tasks.pop_front();
        }
        // Run without the lock, so the other threads can go on taking tasks.
        task();
    }
    _store.releaseThreadConnection();
}

} // namespace pitchnote::service
