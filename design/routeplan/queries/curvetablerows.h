// The rows of a road's table of straights, curves and turning angles, made
// from its curve records (one per intersection point, in road order): the
// start row "QD", a row per curve or bend point ("JD" and its number; a
// double IP takes two numbers, "JD2:JD3"), the end row "ZD". A row is 28
// texts; a column of several values joins them with ":". Numbers carry the
// drawing's dimension decimals (3 without), angles its angle format (1
// without) and precision (6 without), stakes the stake label settings;
// coordinates are survey coordinates.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <array>
#include <vector>

template <class TYPE, class ARG_TYPE> class CArray;
namespace HhQx {
class CQxData;
}

using CurveTableRow = std::array<CString, 28>;

// The rows, replacing `rows`. False, rows empty, without records or when the
// last record has no element.
bool BuildCurveTableRows(const CArray<HhQx::CQxData, const HhQx::CQxData&>& curves,
                         std::vector<CurveTableRow>& rows);

#pragma GCC visibility pop
