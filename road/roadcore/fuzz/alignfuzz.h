// What the alignment file fuzz targets share: a scratch folder, the input
// written there as a file, the interaction record emptied for each input
// (a refused file shows a message box that no one answers), and the checks
// of what a reader accepted: every record finite and made of elements a road
// can have, and a save that reads back as the same road.
#pragma once

#include "base/codepage.h"
#include "base/interaction.h"
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "mfc/cstring.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/ipwriter.h"
#include "roadcore/curves/recordcheck.h"
#include "sameroad.h"

#include <cstdlib>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace alignfuzz {

inline const std::string& Folder() {
    static const fuzzscratch::Folder dir("alignfiles_fuzz");
    return dir.Path();
}

inline CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The input as the file `name` in the scratch folder; its path.
inline std::string Input(const char* name, const std::uint8_t* data, std::size_t size) {
    platform::Interaction::Instance().Reset();
    const std::string path = Folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// No accepted record holds a number that is not finite or an element no
// road has.
inline void CheckRecords(const Curves& curves) {
    for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
        CString reason;
        if (!HhQx::CheckReadRecord(curves[i], reason)) std::abort();
    }
}

// A failed comparison leaves both sides, and the messages the readers
// showed, in FUZZ_DUMP for the one who reproduces it, then stops the run.
[[noreturn]] inline void Differs(const std::string& what, const std::string& first, const std::string& saved) {
    fuzzseeds::Dump("difference.txt", what);
    std::string messages;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        messages += platform::WideToUtf8(line) + "\n";
    fuzzseeds::Dump("messages.txt", messages);
    fuzzseeds::Dump("first", first);
    fuzzseeds::Dump("saved", saved);
    std::abort();
}

// What an alignment file reader accepted, saved as an IP file (.tjd): the
// save may refuse (records the file cannot hold), but what it writes reads
// back as the same road.
inline void CheckIpFileSave(const Curves& curves, const CString& code, const std::string& input) {
    const std::string saved = Folder() + "/saved.tjd";
    if (!HhQx::WriteJdFile(Wide(saved), curves, code)) return;
    Curves back;
    CString backCode;
    if (!HhQx::ReadJdFile(Wide(saved), back, true, backCode))
        Differs("the saved IP file does not read", Bytes(input), Bytes(saved));
    CheckRecords(back);
    std::string difference;
    if (!sameroad::Same(curves, back, &difference)) Differs(difference, Bytes(input), Bytes(saved));
}

} // namespace alignfuzz
