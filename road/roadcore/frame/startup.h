// What the road library's start-up leaves for the rest of it.
#pragma once
#pragma GCC visibility push(default)

// The vertical-curve formula switch of the settings file ("竖曲线公式"),
// read at start-up; 1 unless the file says otherwise.
extern int g_nVerticalCurveFormula;

#pragma GCC visibility pop
