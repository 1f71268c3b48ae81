// A road's text data files renumbered after its broken chains changed: each
// written stake is read with the old chains (to its continuous station) and
// written with the new ones, so that it keeps its place on the road. Only
// the stake fields change; everything else on a line stays as it was, even
// a value that happens to read like the old stake.
#pragma once
#pragma GCC visibility push(default)

class CBrokenChain;
class CString;
class CStringArray;

namespace roadupdate {

// One written stake text renumbered; a text the old chains cannot read as a
// stake comes back unchanged.
CString RenumberStake(const CString& written, const CBrokenChain& oldChains, const CBrokenChain& newChains);

// A stake list ("sl"): each line is one written stake.
void RenumberStakeList(CStringArray& lines, const CBrokenChain& oldChains, const CBrokenChain& newChains);
// Profile drawing settings ("zdm"): the stakes after "=" on the lines of
// the stake keys (split at blanks, joined with one blank), and the first
// comma-separated field after "=" on the lines between "[表格开始]" and
// "[表格结束]". Other lines are kept.
void RenumberProfileSettings(CStringArray& lines, const CBrokenChain& oldChains,
                             const CBrokenChain& newChains);
// Superelevation diagram ("cgt"): the first item of each line of at least
// four blank-separated items, except the tag line ("VORL&").
void RenumberSuperelevation(CStringArray& lines, const CBrokenChain& oldChains,
                            const CBrokenChain& newChains);

// File types of the project (CProjManager's numbering) that are text files
// renumbered by the rules above.
enum class StakeTextFile { kStakeList = 1, kProfileSettings = 6, kSuperelevation = 11 };
// Reads the file, renumbers it by its kind and writes it back through a
// temporary file. False with `failure` "读取%s%s失败" or "保存%s%s失败"
// (filled with `typeName` and the path); a file that cannot be read is left
// untouched.
bool RenumberTextFile(const CString& path, StakeTextFile kind, const CString& typeName,
                      const CBrokenChain& oldChains, const CBrokenChain& newChains, CString& failure);

} // namespace roadupdate

#pragma GCC visibility pop
