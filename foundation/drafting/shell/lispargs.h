// Argument reading and result helpers shared by the module's LISP functions.
#pragma once

#include "ed/aced.h"

#include <initializer_list>

namespace drafting::shell {

// Prints each line with acutPrintf, in order.
void PrintLines(std::initializer_list<const wchar_t*> lines);
// Prints that the running function is not available in this module yet.
void PrintUnavailable();
// The name of the running function ("" outside a call).
const wchar_t* CurrentFunctionName();

// The type of the argument at position n (0-based), or RTNONE.
int ArgType(const resbuf* args, int n);
const resbuf* ArgAt(const resbuf* args, int n);
int ArgCount(const resbuf* args);
bool IsNumber(const resbuf* rb);
double NumberOf(const resbuf* rb);
// Returns a chain as the result list and releases it.
void RetListAndFree(resbuf* list);

} // namespace drafting::shell
