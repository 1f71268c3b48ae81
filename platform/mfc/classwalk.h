// A walk over the run-time classes registered for lookup by name
// (IMPLEMENT_DYNCREATE, IMPLEMENT_SERIAL) by the modules loaded.
#pragma once
#pragma GCC visibility push(default)

struct CRuntimeClass;

// Calls fn for each class, in registration order; fn may create objects.
void AfxForEachRuntimeClass(void (*fn)(CRuntimeClass* pClass, void* context), void* context);

#pragma GCC visibility pop
