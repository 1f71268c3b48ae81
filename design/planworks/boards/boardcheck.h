// The one rule set for board layouts that may be drawn, which the standard
// cross-section designer's check runs on its section and the road drawing
// and line-to-road checks run on their own layouts. In this order, the
// first breach ending it:
//  1. either side empty: "左、右侧板块都不能为空!";
//  2. a side without a lane: "错误:左侧或者右侧没有车道!!!(每侧都至少有一个车道)";
//  3. a left board (and, when not symmetric, a right board) of width 0 or
//     less: "错误:板块宽度必须 > 0 !";
//  4. not symmetric, one first board a green belt and the other's not:
//     "左边的第一条线是绿化带线而右边的第一条不是!!!" (row 0 of the right side)
//     or "右边的第一条线是绿化带线而左边的第一条不是!!!" (row 0 of the left);
//  5. along the left side (and the right one when not symmetric), a board
//     and the one outside it: two green belts "绿化带不能连续出现!!!", a
//     sidewalk followed by anything but a green belt
//     "人行道外侧如果有板块.则只能是绿化带!!!", two lanes
//     "车道之间必须有分隔带!!!" (the row of the inner board).
// A symmetric layout is checked on its left side only.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

// True when the layout passes. Otherwise false with the row and side (true
// left) of the board at fault where the breach names one (row -1 where it
// does not); the message, a plain box with an OK button, only when
// `showMessages`.
bool CheckBoards(const CRdSesData& layout, bool symmetric, int& row, bool& left, bool showMessages);

#pragma GCC visibility pop
