// The two tools of the plan module that work on texts holding numbers:
// `planworks_cutzeros` rewrites numeric texts without their trailing zeros,
// with a chosen prefix and suffix, and the command "ZHWZ" turns elevation
// texts that begin with a dot into natural terrain points ("ZRBG") on
// "PP-DX-PT" with a plain number text beside each.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace planworks {

// (planworks_cutzeros): the texts of a picked text's layer, or all texts of
// the drawing, rewritten as prefix + number + suffix. nil; RTERROR (which
// the shell discards) when no text is there to change.
int CutZerosFn();

// "ZHWZ": the texts on the layer of a sample text that begin with "." made
// terrain points at their elevation, each with its number text; prints how
// many were converted.
void ConvertElevationTexts();

// The new text of a numeric text: the prefix stripped from the front and the
// suffix from the back as whole strings, as often as they repeat; when the
// rest reads wholly as a number, prefix + the number with "%.4f" and without
// its trailing zeros + suffix. False (result untouched) when the rest is no
// number.
bool CutZerosText(const CString& text, const CString& prefix, const CString& suffix, CString& result);

// Whether a prefix or suffix leaves the number it is put around intact: no
// digit, sign or decimal point in it (a suffix "0" would eat the zeros of
// "100").
bool IsPlainAffix(const CString& affix);

// The number of an elevation text: the text without its leading dots and its
// trailing blanks, when the text begins with "." and that rest reads wholly
// as a number; false otherwise.
bool ElevationTextNumber(const CString& text, CString& number);

} // namespace planworks

#pragma GCC visibility pop
