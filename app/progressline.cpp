#include "progressline.h"

#include <unistd.h>

#include <cstdio>
#include <string>

ProgressLine::ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1) {}

void ProgressLine::show(int32_t rowsDone, int32_t rows)
{
    if (!terminal_)
        return;
    written_ = true;
    const std::string line = "\r" + std::to_string(rowsDone) + " / " + std::to_string(rows);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void ProgressLine::finish()
{
    if (written_)
        std::fputc('\n', stderr);
    written_ = false;
}
