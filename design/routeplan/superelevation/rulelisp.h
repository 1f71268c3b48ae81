// The LISP entry of the rule editor: (addcgjkrule) opens CRuleDlg on the
// installation's criteria database with grade "主干路" and speed 60.
#pragma once

int AddCgJkRuleFn();
