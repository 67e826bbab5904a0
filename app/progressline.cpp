#include "progressline.h"

#include "interruption.h"

#include <unistd.h>

#include <cstdio>
#include <string>

ProgressLine::ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::show(int32_t rowsDone, int32_t rows)
{
    if (!terminal_)
        return;
    written_ = true;
    Interruption::lineOpen(true);
    const std::string line = "\r" + std::to_string(rowsDone) + " / " + std::to_string(rows);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

bool ProgressLine::showLayout(std::chrono::milliseconds elapsed)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    if (!terminal_ || seconds < 1 || seconds == layoutSeconds_)
        return true;
    layoutSeconds_ = seconds;
    written_ = true;
    Interruption::lineOpen(true);
    const std::string line = "\rAnordnen des Netzes ohne Positionen: " + std::to_string(seconds) + " s";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return true;
}

void ProgressLine::finish()
{
    if (written_)
        std::fputc('\n', stderr);
    written_ = false;
    Interruption::lineOpen(false);
}
