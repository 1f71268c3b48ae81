// The LISP handlers that split, merge and label the curve groups of the
// drawing: the element entities (arcs, spiral polylines) of one curve
// carrying its record under "KVVRHHQX-" and a number, and the links
// "ICDIM_INTERPT" and "DIM-CUR" to its labels.
#pragma once
#pragma GCC visibility push(default)

// splitcurve: splits the curve group of a picked element into single
// elements after a yes/no question (yes by default); the old labels go.
int SplitCurveFn();
// combinecurve: merges up to five picked single arcs and spirals, picked in
// the order they join, into one curve group; the old labels go.
int CombineCurveFn();
// dim_curve: (dim_curve ... ent) erases the old parameter label of the
// entity's curve and gives (("text" ...) (x y z)) for the new one.
int DimCurveFn();

#pragma GCC visibility pop
