// The run's pseudo-random generator: uniform numbers in [0, 1), reseedable from any number (RND, RANDOMIZE).
#pragma once

namespace tarnwick {

struct Interpreter;

// Restarts the sequence from `seed`; equal seeds give equal sequences. The run set-up seeds with TIMER.
void seedRandom(Interpreter& interp, double seed);
// The next number r of the sequence, 0 <= r < 1.
double nextRandom(Interpreter& interp);

}  // namespace tarnwick
