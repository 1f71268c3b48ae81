// What the parts of the drawing benchmark share: the clock, the figures
// printed as "name: value unit", the n and 4n pair with its ratio, the best
// of repeated runs, and the ways a part gives up.
#pragma once

#include "db/dbid.h"
#include "ge/point3d.h"

#include <chrono>
#include <functional>
#include <string>

class AcDbEntity;

namespace drawingbench {

using Clock = std::chrono::steady_clock;

// Survey coordinates: every drawing of the benchmark lies about here.
inline constexpr double kEast = 500000.0, kNorth = 3000000.0;

double Seconds(Clock::time_point a, Clock::time_point b);
// The benchmark runs its parts in rounds (kRounds), so that the times of
// each figure come from stretches of the machine's time far apart; a figure
// is the least it came to in any round, printed in the last.
inline constexpr int kRounds = 3;

// "name: value unit" with the decimals, the least value of the rounds (a
// figure of time or of what was taken).
void Figure(const std::string& name, double value, const char* unit, int decimals = 1);
// The times of the same work at n and 4n: "<name> <n>: <time> <unit>" for
// both (the least seconds of the rounds multiplied by `scale`) and
// "<name> 4n/n: <ratio> ratio" of those two.
void Pair(const std::string& name, int n, double seconds, double seconds4n, const char* unit, double scale);

// How often each size of a piece of work is timed in a round. A single run
// of a few milliseconds is decided by what else the machine does in it; the
// least of several is the work's own time, and the ratio of two least times
// compares like with like. Work of a few milliseconds is timed more often,
// until its runs have taken kRepeatSeconds together (at most kMostRepeats
// runs).
inline constexpr int kRepeats = 3, kMostRepeats = 10;
inline constexpr double kRepeatSeconds = 0.3;

// The least seconds of the runs of `run(count)` at n and at 4n (kRepeats or
// more, `repeats` or more when given); the two sizes are run in turn, so
// that a slow stretch of the machine falls on both. `run` builds what its
// work changes afresh and returns the seconds of the work alone.
struct BestTimes {
    double n = 0, n4 = 0;
};
BestTimes Best(int n, const std::function<double(int count)>& run, int repeats = kRepeats);
// The least of the results of `run()` (seconds of work that leaves what it
// reads as it was), as often as Best runs one size.
double Least(const std::function<double()>& run, int repeats = kRepeats);
[[noreturn]] void Fail(const std::string& what);

// A fresh document as the only one open.
void NewDocument();
// A layer of the working drawing (made when missing).
void Layer(const wchar_t* name);
// The entity appended to model space of the working drawing and closed.
AcDbObjectId Post(AcDbEntity* entity);

// The parts, each printing its figures.
void Appends();
void Erases();
void Selections();
void CurveTables();
void LayOuts();
void CrossingStakes();
void Conversions();
void StakeLists();
void DrawingFiles();
void Models();

} // namespace drawingbench
