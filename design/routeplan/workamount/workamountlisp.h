// The LISP functions of the plan work amount: routeplan_calcworkamount
// (settings from the count dialog, a quantity table drawn) and
// routeplan_calcworkamount_fordz (settings on the command line, the totals
// handed to the kerb stone kinds dialog). Both take no argument and return
// nothing to LISP; the status is RTNORM, RTERROR or RTCAN.
#pragma once
#pragma GCC visibility push(default)

int CalcWorkAmountFn();
int CalcWorkAmountForDzFn();

#pragma GCC visibility pop
