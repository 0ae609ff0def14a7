// How far long work has come, told to whoever shows it, and whether the work
// is to go on: importing, calculating, exporting, laying out and painting a
// report. Nothing here knows how it is shown.
#pragma once

#include <cstddef>
#include <functional>

// Long work tells how far it has come: steps done of the total. It stops,
// keeping what it had done, as soon as this returns false (the user
// cancelled). Work handed none goes on to its end.
using S_Progress = std::function<bool(size_t done, size_t total)>;

// True when the work is to go on after `done` of `total` steps.
inline bool go_on(const S_Progress& progress, size_t done, size_t total) {
  return !progress || progress(done, total);
}

// Work done in stages one after the other, each counting its own steps: the
// progress of stage `stage` (from 0) of `stages`, told to the whole as that
// stage's equal share of it, so that the whole only ever moves on. None when
// the whole is none.
inline S_Progress stage_progress(const S_Progress& whole, size_t stage, size_t stages) {
  if (!whole) return {};
  return [whole, stage, stages](size_t done, size_t total) {
    constexpr size_t SHARE = 1000;  // a stage's steps, as the whole counts them
    const size_t part = total == 0 || done >= total ? SHARE : done * SHARE / total;
    return whole(stage * SHARE + part, stages * SHARE);
  };
}
