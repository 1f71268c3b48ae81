// Stake list files (".sl"): one stake a line in the road's broken-chain
// notation (chain letter, then the stake within the chain, no "K"), rounded to
// the drawing's dimension precision with trailing zeros removed. The file is
// 8-bit text in the ANSI code page with CR LF line ends, written through a
// temporary file renamed over the old one, so a failed save keeps the old
// file. Readers also take LF line ends, a UTF-8 byte-order mark and lines
// beginning with ";" (skipped, as are blank lines).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <cstddef>

class CBrokenChain;

namespace routeplan {

using StakeArray = CArray<double, double>;

// The file's lines for the stakes in list order: each converted with the
// chain (`CBrokenChain::GetBCStake`, no "K") and rounded to the drawing's
// dimension precision. `lines` is replaced.
void StakeListLines(const StakeArray& stakes, const CBrokenChain& chain, CStringArray& lines);
// Writes the lines as the whole file; false when it cannot be written (an
// existing file then stays as it was).
bool WriteStakeListFile(const wchar_t* path, const CStringArray& lines);

// The stakes of a stake list file's bytes, converted with the chain
// (`CBrokenChain::GetRealStake`), appended to `stakes` in file order. A line
// that is no stake of the road (no chain carries it, its number is not
// plain (`CBrokenChain::ReadRowStake`: "a1e2"), more than one word) is
// skipped; the number skipped is returned.
int ParseStakeList(const char* bytes, std::size_t size, const CBrokenChain& chain, StakeArray& stakes);
// The same for a file; false (nothing appended) when it cannot be read.
bool ReadStakeListFile(const wchar_t* path, const CBrokenChain& chain, StakeArray& stakes, int& skipped);

// The file name a stake code may preset: the code when it is a plain
// file-name component (no folder separators, no wildcards, no "." or ".."),
// else "".
CString StakeCodeFileName(const CString& stakeCode);
// The default path of the road's stake list file: the project folder and
// "<code>.sl"; "" without a folder or a usable code.
CString DefaultStakeListPath(const CString& projectFolder, const CString& stakeCode);

} // namespace routeplan

#pragma GCC visibility pop
