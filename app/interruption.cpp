/*
 * Keeps the signal state in process-wide atomic flags that the handler and the program share. The
 * handler either ends the process or raises the flag, depending on endAtOnce(), and keeps to calls
 * allowed in a signal handler: write and _exit, no stdio.
 */
#include "interruption.h"

#include <signal.h>
#include <unistd.h>

namespace {

std::atomic<bool> interrupted{false};
std::atomic<bool> endingAtOnce{false};
std::atomic<bool> progressOnLine{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read and set from a signal handler");

void interruptNow()
{
    if (endingAtOnce.load()) {
        // The progress count stays on its line, as after a finished run.
        if (progressOnLine.load())
            (void)!::write(STDERR_FILENO, "\n", 1);
        ::_exit(Interruption::Status);
    }
    interrupted.store(true);
}

extern "C" void onInterrupt(int)
{
    interruptNow();
}

void catchSignal(int signal)
{
    // Zeroed, so SA_RESTART is off: a blocking system call that the signal interrupts can return
    // with EINTR.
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

void Interruption::endAtOnce(bool on)
{
    endingAtOnce.store(on);
}

void Interruption::lineOpen(bool open)
{
    progressOnLine.store(open);
}

void Interruption::interrupt()
{
    interruptNow();
}
