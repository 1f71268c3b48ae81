// The LISP functions that put a road's curves into tables of the drawing:
// "draw_dyysb", the line unit element table of the main road or of a
// block-method file at a picked point, and "ljsjb_qlt", the curvature band
// of a subgrade design sheet (the band's right-edge point as result).
#pragma once
#pragma GCC visibility push(default)

int DrawDyysbFn();
int LjsjbQltFn();

#pragma GCC visibility pop
