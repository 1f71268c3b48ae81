// LISP text to a result-buffer list: parenthesised numbers, quoted texts,
// symbols and dotted pairs such as (62 . 1), as extended data often stores
// several values in one string.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

// The list for the text, owned by the caller (acutRelRb); null for a null
// text or one that gives no node. Tokens: "(" and ")" (list begin and end),
// a quoted text (RTSTR, no escapes; a text ending inside the quotes ends the
// string there), a number (RTREAL with a full stop, else RTSHORT; a real the
// host's conversion rejects stays as its text), nil in any case (RTNIL),
// another symbol (RTSTR), and a dotted pair "code . value" (a node of the
// group code; 0 is typed RTDXF0). Tokens of any length are kept whole.
// With balanced parentheses the first pair of each code loses its markers
// and the outer parentheses go; unbalanced ones and pairs of unsupported
// codes are reported on the command line ("\n[STR2LST]: ...") and never
// stop the parse. Each call keeps its own state.
resbuf* OZMStr2Lst(const wchar_t* text);

#pragma GCC visibility pop
