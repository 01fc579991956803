#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pitchnote::service {

class BoardStore;

// The threads that do database work, apart from the connections: as many as there are
// database connections to hold, each holding one. Tasks wait in a bounded queue; beyond it
// they are refused, so a flood costs an answer of 503 instead of memory.
class DatabasePool
{
public:
    static constexpr size_t DEFAULT_QUEUE = 4096;

    DatabasePool(int threads, BoardStore &store, size_t queueLimit = DEFAULT_QUEUE);
    ~DatabasePool();
    DatabasePool(const DatabasePool &) = delete;
    DatabasePool &operator=(const DatabasePool &) = delete;

    // False when the queue is full or the pool stopping: the task will not run.
    bool submit(std::function<void()> task);
    // Runs what is queued, then lets every thread end.
    void shutdown();

    int queued() const;
    unsigned long long waits() const { return _waits.load(); }

private:
    void work();

    BoardStore &_store;
    const size_t _queueLimit;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    int _idle = 0;
    bool _stopping = false;
    std::atomic<unsigned long long> _waits { 0 };
    std::vector<std::thread> _threads;
};

} // namespace pitchnote::service
