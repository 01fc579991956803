#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pitchnote::service {

class BoardStore;

// The threads that serve connections, one connection each at a time. Each closes its own
// database connection before it ends, which a connection of QtSql needs from its own thread.
class WorkerPool : public httplib::TaskQueue
{
public:
    WorkerPool(int threads, BoardStore &store);
    ~WorkerPool() override;

    void enqueue(std::function<void()> task) override;
    // Serves what is queued, then lets every thread end.
    void shutdown() override;

private:
    void work();

    BoardStore &_store;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace pitchnote::service
