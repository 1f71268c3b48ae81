// What the road model's tests share: the frame's road product fixture, and
// desktop databases made from statements by the test itself.
#pragma once

#include "curvefixture.h"
#include "frame_test.h"

#include "db/dbid.h"

#include <initializer_list>
#include <string>

namespace modeltest {

// Creates the database file at the (Windows) path and runs the statements
// in it; a failing statement fails the test.
void MakeDatabase(const std::wstring& path, std::initializer_list<const wchar_t*> statements);

// Gives a piece the stake record of the application ("DOZI_K"): its range
// as the first point (1010).
void SetStakes(AcDbObjectId piece, const wchar_t* app, double from, double to);

} // namespace modeltest
