/*
 * Collects requested passes in one queue per phase and runs them from a single call posted to the
 * Qt event loop, or at once through validateNow(). The queues hold plain pointers, so the
 * destructor takes a pending pass out before it goes.
 */
#include "pitchnote/DeferredPass.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <deque>

namespace pitchnote {

namespace {

struct Queue
{
    std::array<std::deque<DeferredPass *>, 3> phases;
    bool flushPosted = false;
};

Queue &queue()
{
    static Queue instance;
    return instance;
}

void forget(DeferredPass *pass)
{
    for (auto &phase : queue().phases)
        phase.erase(std::remove(phase.begin(), phase.end(), pass), phase.end());
}

} // namespace

DeferredPass::DeferredPass(Phase phase, std::function<void()> run)
    : _phase(phase)
    , _run(std::move(run))
{
}

DeferredPass::~DeferredPass()
{
    if (_pending)
        forget(this);
}

void DeferredPass::request()
{
    if (_pending)
        return;
    _pending = true;
    queue().phases[_phase].push_back(this);
    scheduleFlush();
}

void DeferredPass::runNow()
{
    if (!_pending)
        return;
    _pending = false;
    forget(this);
    _run();
}

void DeferredPass::validateNow()
{
    Queue &pending = queue();
    for (;;) {
        auto phase = std::find_if(pending.phases.begin(), pending.phases.end(),
                                  [](const auto &passes) { return !passes.empty(); });
        if (phase == pending.phases.end())
            return;
        DeferredPass *pass = phase->front();
        phase->pop_front();
        // Cleared before the run, so a pass may request itself again while running. The search
        // then restarts at the lowest phase: a Properties pass requested by a Layout pass runs
        // before the next Layout one.
        pass->_pending = false;
        pass->_run();
    }
}

void DeferredPass::scheduleFlush()
{
    Queue &pending = queue();
    // Without an application object the pass stays queued until validateNow() or a later flush.
    if (pending.flushPosted || !QCoreApplication::instance())
        return;
    pending.flushPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            queue().flushPosted = false;
            validateNow();
        },
        Qt::QueuedConnection);
}

} // namespace pitchnote
