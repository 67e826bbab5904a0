#pragma once
// mpirun told to end a job (SIGINT or SIGTERM to mpirun itself) sends every rank SIGCONT, a
// second later SIGTERM and another second later SIGKILL; in that second a nearly finished
// table would still replace the output. A SIGCONT that reaches a rank that was running, not
// stopped, is taken for that first word and cancels as SIGTERM does. A rank that was stopped
// (the job suspended and resumed, or frozen and now being ended) goes on until SIGTERM.

#include <atomic>
#include <cstdint>
#include <thread>

class LauncherEnd {
public:
    // Catches SIGCONT for as long as it lives.
    LauncherEnd();
    ~LauncherEnd();
    LauncherEnd(const LauncherEnd&) = delete;
    LauncherEnd& operator=(const LauncherEnd&) = delete;

private:
    std::atomic<bool> stopping_{false};
    std::jthread beat_;
};
