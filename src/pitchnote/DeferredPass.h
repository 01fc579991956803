#pragma once

#include <functional>

namespace pitchnote {

// A deferred pass: requests set a flag and schedule one queued flush, so many requests run the
// pass once before the next screen update. Passes of a lower phase run before higher ones.
class DeferredPass
{
public:
    enum Phase { Properties = 0, Layout = 1, Draw = 2 };

    DeferredPass(Phase phase, std::function<void()> run);
    DeferredPass(const DeferredPass &) = delete;
    DeferredPass &operator=(const DeferredPass &) = delete;
    ~DeferredPass();

    void request();
    bool pending() const { return _pending; }
    // Runs this pass now if it is pending.
    void runNow();

    // Runs every pending pass, including those that running passes request.
    static void validateNow();

private:
    static void scheduleFlush();

    Phase _phase;
    std::function<void()> _run;
    bool _pending = false;
};

} // namespace pitchnote
