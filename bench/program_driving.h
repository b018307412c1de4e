#pragma once

// What the benchmarks that drive the program in a process of its own share.

// Kibibytes of the process's memory in RAM now.
double resident_kib();
// The part of it that is the process's own (heap, stacks, written pages of libraries), not
// shared with the files it maps.
double anonymous_kib();
// Lets the event loop run until it has nothing left to do.
void run_until_idle();
