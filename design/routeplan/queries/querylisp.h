// The LISP functions that give LISP programs the horizontal curves of the
// drawing: a curve's design parameters (getqxcs), its intersection points in
// survey coordinates (routeplan_getqxjd), the feature stakes of a staked
// centre line (get_pqxtzd) and the rows of the table of straights, curves
// and turning angles (pqxb_list). Handlers of the module's LISP table: they
// read their arguments through modulekit::LispArgs and set their own results.
#pragma once
#pragma GCC visibility push(default)

// (getqxcs ent): the ten-item parameter list of the curve the element
// belongs to, or nil for an entity that is no curve element of kinds 1 to 5.
int GetQxcsFn();
// (routeplan_getqxjd ent): (("X") ("Y")) or (("X1" "X2") ("Y1" "Y2")), the
// curve's or a lone arc's intersection point(s) as survey coordinate texts.
int GetQxjdFn();
// (get_pqxtzd "code"): the feature stakes of the curves of the road of that
// stake code, as a flat list of reals.
int GetPqxtzdFn();
// (pqxb_list): the table rows from a staked centre line picked in the
// drawing or from an IP file, a list of 28-item rows.
int PqxbListFn();

#pragma GCC visibility pop
