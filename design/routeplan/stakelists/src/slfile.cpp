/*
 * Turns stakes into the lines of a stake list file and back, and works out the file's default name
 * and path. Both directions go through the same broken chain, so a list must be read with the
 * chain it was written with to give the same stakes. Reading a file is a thin layer over
 * ParseStakeList, which works on bytes alone and needs no disk.
 */
#include "routeplan/stakelists/slfile.h"

#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "setupdesk/project/newproject.h"

#include "base/pathmap.h"
#include "base/textlines.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace routeplan {

void StakeListLines(const StakeArray& stakes, const CBrokenChain& chain, CStringArray& lines) {
    lines.RemoveAll();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        lines.Add(DL::SetBCStakePrec(chain.GetBCStake(stakes[i], false), -1, false));
}

bool WriteStakeListFile(const wchar_t* path, const CStringArray& lines) {
    // The result is narrowed to yes or no: anything but FO_OK counts as failure.
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

int ParseStakeList(const char* bytes, std::size_t size, const CBrokenChain& chain, StakeArray& stakes) {
    int skipped = 0;
    KV::RowLayout layout;
    // A stake of the chains' form whose number is plain, that a chain
    // carries.
    layout.words = {{L"桩号", [&chain](const CString& word, double& stake) {
                         // ReadRowStake only checks the word's form and its number in `plain` is
                         // dropped; the stake kept is the one GetRealStake converts. The order
                         // matters, as a word that is not plain never reaches the conversion.
                         double plain = 0;
                         return chain.ReadRowStake(word, plain, false) && chain.GetRealStake(word, stake, false);
                     }}};
    layout.least = 1;
    for (platform::TextLine& raw : platform::SplitTextLines(std::string_view(bytes, size))) {
        CString line(raw.text.c_str()); // up to a NUL byte, as the list's texts are read
        line.Trim(platform::kBlankCharacters);
        // Blank and ";" lines leave before the count, so the lines "; note", "" and "a10 a20" give
        // one skipped line, not three.
        if (line.IsEmpty() || line[0] == L';') continue;
        // One word a line, a stake of the road by the plain row rule.
        KV::RowRead row;
        if (KV::ReadRow(line, layout, row))
            stakes.Add(row.values[0]);
        else
            ++skipped;
    }
    return skipped;
}

bool ReadStakeListFile(const wchar_t* path, const CBrokenChain& chain, StakeArray& stakes, int& skipped) {
    // Set before the first return, so the caller gets 0 and not an old count when the file cannot
    // be read.
    skipped = 0;
    if (!path || !*path) return false;
    std::ifstream in(platform::MapPath(path), std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    skipped = ParseStakeList(bytes.data(), bytes.size(), chain, stakes);
    return true;
}

CString StakeCodeFileName(const CString& stakeCode) {
    if (stakeCode == L"." || !setupdesk::IsPlainFileName(stakeCode)) return CString();
    return stakeCode;
}

CString DefaultStakeListPath(const CString& projectFolder, const CString& stakeCode) {
    const CString name = StakeCodeFileName(stakeCode);
    if (projectFolder.IsEmpty() || name.IsEmpty()) return CString();
    CString folder = projectFolder;
    // Trailing separators go first, so "D:\road\" and "D:\road" with the code "R1" both give
    // "D:\road\R1.sl".
    folder.TrimRight(L'\\');
    return folder + L"\\" + name + L".sl";
}

} // namespace routeplan
