#pragma once

// Where the start's time goes, for the start-up benchmark (tests/bench/bench_startup). With
// VANTREL_START_PHASES set to the moment the program was launched (nanoseconds on the
// monotonic clock), the program notes the end of each phase of its start and, once its first
// window is on the screen and painted, and the work that waited for that has run, prints
// them on stderr as one line, "phase=ms ..." counted from the launch, and ends. Without it,
// noting a phase costs one test of a flag.

#include <functional>

class QWidget;

namespace vantrel::startPhases {

// Runs then once the window has first been exposed: for start-up work the first window
// does not need.
void afterFirstExpose(QWidget *window, std::function<void()> then);

void note(const char *phase);
// Notes "shown" when the window is first exposed and "painted" once it has been drawn;
// then, after the work queued by afterFirstExpose, prints and ends the program.
void reportOnFirstExpose(QWidget *window);
bool enabled();

} // namespace vantrel::startPhases
