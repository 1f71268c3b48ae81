// The LISP handlers of the curve design commands (modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

int JbxqxFn();
int TxqxFn();
int TxfqxFn();
int DjdwdyFn();
int WdyhtqxFn();
int ZyFn();
int YylFn();
int YysFn();
int YycFn();
int TraversCFn();

#pragma GCC visibility pop
