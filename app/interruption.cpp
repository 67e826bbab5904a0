#include "interruption.h"

#include <signal.h>

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void onInterrupt(int)
{
    interrupted.store(true);
}

void catchSignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void Interruption::catchSignals(bool terminate)
{
    catchSignal(SIGINT);
    if (terminate)
        catchSignal(SIGTERM);
}

const std::atomic<bool>* Interruption::flag()
{
    return &interrupted;
}

bool Interruption::raised()
{
    return interrupted.load();
}
