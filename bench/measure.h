// What the benchmarks measure with. A busy machine only ever adds time, so they go by CPU time
// where they can, and keep the best of several runs.
#pragma once

#include <functional>

// The CPU time that the calling thread spends on the action, in seconds.
double cpu_seconds(const std::function<void()>& action);

// Keeps the allocator from giving memory back to the kernel, as the command does up to a limit.
// Otherwise a text above some size would pay for fresh pages, and a shorter one would not.
void keep_freed_memory();

enum class bound { at_most, at_least };

// Prints a figure beside its target, and answers whether that is met.
bool print_figure(const char* name, double figure, bound kind, double target);

enum bench_status { BENCH_MET = 0, BENCH_MISSED = 1, BENCH_ERROR = 2 };

// The exit status of a program whose body answers whether its targets were met, or throws.
bench_status bench_main(const std::function<bool()>& body);
