// hostsim --fork-runs: many runs of hostsim for the price of one start. A caller that plays hundreds of short runs
// (scripts/host-call-faults) spends most of each on loading hostsim's libraries; this mode loads them once and plays
// every run in a child forked before anything else happened, so each child starts as a fresh hostsim would.
#pragma once

namespace hostsim::cli {

// Reads runs from standard input, one at a time, and plays each in a forked child that calls `run` with the run's
// arguments. A run is a sequence of NUL-terminated fields: the folder it runs in, the file its standard output and
// error go to, the number of its environment's variables, each "NAME=VALUE" (the whole environment: nothing of this
// process's is kept), the number of its arguments, each argument (hostsim's own name not among them). For each run
// the child's process id is written on standard output as a line, it leads a process group of its own (a caller ends
// a run that hangs by signalling the group), and, when it ends, its exit status as a line: its exit code, or 128 and
// the signal that ended it. The child's standard input is /dev/null. Ends, answering 0, when standard input ends at a
// run's boundary; 2 when it ends inside a run or a run is past the limits (kForkRunLimits in the source).
int serveForkedRuns(int (*run)(int argc, char** argv), const char* self);

} // namespace hostsim::cli
