// The LISP entry of the rule editor: (addcgjkrule) opens CRuleDlg on the
// installation's criteria database with grade "主干路" and speed 60.
#pragma once
#pragma GCC visibility push(default)

int AddCgJkRuleFn();

#pragma GCC visibility pop
