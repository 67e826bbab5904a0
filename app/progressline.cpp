/*
 * Keeps one line on standard error up to date by returning to its start and writing over it. Both
 * kinds of progress pass through write(), which notes the length for the next call and tells
 * Interruption that a line is open; finish() ends the line and resets that state.
 */
#include "progressline.h"

#include "interruption.h"
#include "timeleft.h"

#include <unistd.h>

#include <cstdio>

ProgressLine::ProgressLine(bool always) : shown_(always || isatty(STDERR_FILENO) == 1) {}

std::string ProgressLine::rowsText(int32_t rowsDone, int32_t rows, std::chrono::milliseconds elapsed)
{
    std::string text = std::to_string(rowsDone) + " / " + std::to_string(rows);
    // Without an estimate the text stays bare, as in "5 / 500".
    if (const auto left = TimeLeft::estimate(rowsDone, rows, elapsed))
        text += " Zeilen, " + TimeLeft::text(*left);
    return text;
}

void ProgressLine::show(int32_t rowsDone, int32_t rows)
{
    if (!shown_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!rowsBegan_)
        rowsBegan_ = now;
    write(rowsText(rowsDone, rows, std::chrono::duration_cast<std::chrono::milliseconds>(now - *rowsBegan_)));
}

bool ProgressLine::showLayout(std::chrono::milliseconds elapsed)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    // Redraws once per whole second: after a call at 2100 ms, one at 2900 ms also gives 2 and is
    // skipped.
    if (!shown_ || seconds < 1 || seconds == layoutSeconds_)
        return true;
    layoutSeconds_ = seconds;
    write("Anordnen des Netzes ohne Positionen: " + std::to_string(seconds) + " s");
    return true;
}

void ProgressLine::write(const std::string& text)
{
    written_ = true;
    Interruption::lineOpen(true);
    // A shorter text blanks what is left of the one before it.
    std::string line = "\r" + text;
    if (text.size() < lastLength_)
        line.append(lastLength_ - text.size(), ' ');
    lastLength_ = text.size();
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void ProgressLine::finish()
{
    // No line break if nothing was written, so a repeated call adds no empty line.
    if (written_)
        std::fputc('\n', stderr);
    written_ = false;
    lastLength_ = 0;
    Interruption::lineOpen(false);
}
