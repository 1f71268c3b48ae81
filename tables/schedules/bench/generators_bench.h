// The generators' figures of the schedules benchmark (generators_bench.cpp),
// printed one a line; the table module loaded and a drawing open.
#pragma once
#pragma GCC visibility push(default)

void BenchScheduleGenerators();

#pragma GCC visibility pop
