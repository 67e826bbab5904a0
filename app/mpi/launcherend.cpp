/*
 * Tells a SIGCONT sent to a running process from one that wakes a stopped process, by the age of a
 * beat that a thread keeps renewing.
 */
#include "launcherend.h"

#include "app/interruption.h"

#include <signal.h>
#include <time.h>

#include <chrono>

namespace {

// A stopped process's threads all stand still: a beat older than this means it was stopped.
constexpr int64_t BeatEvery = 20'000'000;  // ns
// About twelve beats missed, which leaves room for a late thread.
constexpr int64_t StoppedAfter = 250'000'000;  // ns

std::atomic<int64_t> lastBeat{0};
static_assert(std::atomic<int64_t>::is_always_lock_free, "read from a signal handler");

int64_t monotonicNow()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

extern "C" void onContinue(int)
{
    if (monotonicNow() - lastBeat.load() < StoppedAfter)
        Interruption::interrupt();
}

}  // namespace

LauncherEnd::LauncherEnd()
{
    // Set before the handler is installed, so an early SIGCONT finds a fresh beat.
    lastBeat.store(monotonicNow());
    beat_ = std::jthread([this] {
        while (!stopping_.load()) {
            lastBeat.store(monotonicNow());
            std::this_thread::sleep_for(std::chrono::nanoseconds(BeatEvery));
        }
    });
    struct sigaction action {};
    action.sa_handler = onContinue;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCONT, &action, nullptr);
}

LauncherEnd::~LauncherEnd()
{
    // The handler goes before the beat stops. beat_ is declared after stopping_, so it is joined
    // while that flag still exists.
    signal(SIGCONT, SIG_DFL);
    stopping_.store(true);
}
