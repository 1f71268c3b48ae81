// The LISP handlers of the spiral identification (modulekit handler form):
// "AlignmentIdentify" and "ModifySperialParam". Both run with the drawing's
// system variables kept and given back, and return nil.
#pragma once
#pragma GCC visibility push(default)

int AlignmentIdentifyFn();
int ModifySperialParamFn();

#pragma GCC visibility pop
