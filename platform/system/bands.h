// Work on a picture that a few threads share, each taking a band of its rows.
#pragma once

#include <functional>

namespace vidomir {

// How many threads one picture's work may keep busy.
int BandThreads();

// Calls work(top, bottom) for bands of rows that together cover 0 to rows, one of them on the calling thread,
// and returns when all are done. The bands start on multiples of step. The work must not throw.
void InBands(int rows, int step, const std::function<void(int top, int bottom)>& work);

}  // namespace vidomir
