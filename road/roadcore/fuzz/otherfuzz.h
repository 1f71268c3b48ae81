// What the fuzz targets of other programs' alignment files share: the input
// written to a file, a chooser that takes the last alignment, the check that
// a refused file leaves the caller's array as it was, and (RunSaved) that
// what reads holds only finite records and saves as an IP file that reads
// back as the same road.
#pragma once

#include "alignfuzz.h"
#include "base/interaction.h"
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadcore/curves/alignchoice.h"
#include "roadcore/curves/curvedata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace otherfuzz {

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

inline CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

inline int TakeLast(const CStringArray& names) {
    return static_cast<int>(names.GetSize()) - 1;
}

// Writes the input to a file of that extension in a folder of its own and
// runs the reader on it with one record already in the array: a refusal
// keeps that record alone, a success keeps it first.
template <class Read>
void Run(const char* extension, const std::uint8_t* data, std::size_t size, Read read, bool saved = false) {
    static const fuzzscratch::Folder scratch("otheralign_fuzz");
    static const std::string dir = [] {
        HhQx::SetAlignmentChooser(&TakeLast);
        return scratch.Path();
    }();
    // A refused file shows a message box no one answers: the record of them
    // starts empty for each input.
    platform::Interaction::Instance().Reset();
    const std::string input = dir + "/in" + extension;
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Curves curves;
    HhQx::CQxData mark;
    mark.dStartStk = -12345;
    curves.Add(mark);
    const bool ok = read(Wide(input), curves);
    if (curves.GetSize() < 1 || curves[0].dStartStk != -12345) std::abort();
    if (!ok && curves.GetSize() != 1) std::abort();
    if (!ok || !saved) return;
    curves.RemoveAt(0);
    alignfuzz::CheckRecords(curves);
    alignfuzz::CheckIpFileSave(curves, L"", input);
}

template <class Read> void RunSaved(const char* extension, const std::uint8_t* data, std::size_t size, Read read) {
    Run(extension, data, size, read, true);
}

// Seeds of a target: valid files written when the run names a corpus.
inline void Seed(const char* name, const std::string& text) {
    fuzzseeds::Write(name, text);
}

} // namespace otherfuzz
