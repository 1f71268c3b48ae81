// Argument reading and result helpers shared by the module's LISP functions.
#pragma once

#include "ed/aced.h"

#include <initializer_list>

namespace drafting::shell {

// Prints each line with acutPrintf, in order.
void PrintLines(std::initializer_list<const wchar_t*> lines);
// The name of the running function ("" outside a call).
const wchar_t* CurrentFunctionName();

// The type of the argument at position n (0-based), or RTNONE.
int ArgType(const resbuf* args, int n);
const resbuf* ArgAt(const resbuf* args, int n);
int ArgCount(const resbuf* args);
bool IsNumber(const resbuf* rb);
double NumberOf(const resbuf* rb);
// A 2d or 3d point argument, and its coordinates (z = 0 for a 2d point).
bool IsPoint(const resbuf* rb);
void PointOf(const resbuf* rb, double out[3]);
// Reports the message as the host reports a failing function; RTNORM (the
// function's result is what it set before).
int Fail(const wchar_t* message);
// Returns a chain as the result list and releases it.
void RetListAndFree(resbuf* list);

} // namespace drafting::shell
