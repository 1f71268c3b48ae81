// What the parts of the drawing benchmark share: the clock, the figures
// printed as "name: value unit", the n and 4n pair with its ratio, and the
// ways a part gives up.
#pragma once

#include "db/dbid.h"
#include "ge/point3d.h"

#include <chrono>
#include <string>

class AcDbEntity;

namespace drawingbench {

using Clock = std::chrono::steady_clock;

// Survey coordinates: every drawing of the benchmark lies about here.
inline constexpr double kEast = 500000.0, kNorth = 3000000.0;

double Seconds(Clock::time_point a, Clock::time_point b);
// Prints "name: value unit" with the decimals.
void Figure(const std::string& name, double value, const char* unit, int decimals = 1);
// The times of the same work at n and 4n: "<name> <n>: <time> <unit>" for
// both (seconds multiplied by `scale`) and "<name> 4n/n: <ratio> ratio".
void Pair(const std::string& name, int n, double seconds, double seconds4n, const char* unit, double scale);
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
