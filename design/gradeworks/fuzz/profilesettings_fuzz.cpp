// The profile module's settings files on any bytes: the profile drawing
// settings (.zdm, the full read and the project pane's), the band table
// (kvvrzdbt.dat) and the overlay lists (.bqo, .bqn). Each reads without a
// crash or leak; what it reads is saved, and the saved file reads back as
// what was saved: the same overlay rows, the same band kinds, and written
// again the same bytes. A save the writer refuses writes nothing.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "gradeworks/elevations/bandsettings.h"
#include "gradeworks/profilenotes/overlayfiles.h"
#include "gradeworks/profilesheet/bandtable.h"
#include "gradeworks/zdmdlg/zdmfile.h"

#include "commonkit/fileutil.h"
#include "mfc/collections.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& Folder() {
    static const fuzzscratch::Folder dir("profilesettings_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh output file for each save, so that no earlier one's form counts.
std::string Output(const char* name) {
    const std::string path = Folder() + "/" + name;
    std::remove(path.c_str());
    return path;
}

void Zdm(const CString& input, bool pane) {
    const CBrokenChain chain;
    const auto read = [&](const CString& path, gradeworks::ZdmSettings& settings) {
        return pane ? gradeworks::ReadZdmFileForOpen(path, settings, chain) : gradeworks::ReadZdmFile(path, settings, chain);
    };
    gradeworks::ZdmSettings settings;
    if (!read(input, settings)) return;
    const std::string out = Output("out.zdm");
    if (!gradeworks::WriteZdmFile(Wide(out), settings, chain)) {
        if (std::ifstream(out).good()) std::abort();
        return;
    }
    const std::string saved = Bytes(out);
    gradeworks::ZdmSettings back = settings;
    if (!read(Wide(out), back)) std::abort();
    for (int i = 0; i < gradeworks::kStakeKindCount; ++i)
        if (back.KindOn(i + 1) != settings.KindOn(i + 1) && !pane) std::abort();
    if (!gradeworks::WriteZdmFile(Wide(out), back, chain)) std::abort();
    if (Bytes(out) != saved) {
        fuzzseeds::Dump("saved.zdm", saved);
        fuzzseeds::Dump("again.zdm", Bytes(out));
        std::abort();
    }
}

void Band(const CString& input) {
    gradeworks::BandTableSet table;
    gradeworks::BandRows bands;
    if (!gradeworks::ReadBandTableFile(input, table, bands)) return;
    CStringArray lines;
    CString error;
    if (!gradeworks::FormatBandTable(table, bands, lines, error)) return;
    const std::string out = Output("kvvrzdbt.dat");
    if (!gradeworks::WriteBandSettingsFile(Wide(out), lines)) {
        if (std::ifstream(out).good()) std::abort();
        return;
    }
    const std::string saved = Bytes(out);
    gradeworks::BandTableSet tableBack;
    gradeworks::BandRows bandsBack;
    if (!gradeworks::ReadBandTableFile(Wide(out), tableBack, bandsBack)) std::abort();
    if (bandsBack.size() != bands.size()) std::abort();
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bandsBack[i].nKind != bands[i].nKind || bandsBack[i].strKindName != bands[i].strKindName ||
            bandsBack[i].strName != bands[i].strName)
            std::abort();
    CStringArray again;
    if (!gradeworks::FormatBandTable(tableBack, bandsBack, again, error)) std::abort();
    if (!gradeworks::WriteBandSettingsFile(Wide(out), again) || Bytes(out) != saved) std::abort();
}

void Overlay(const CString& input) {
    std::vector<OverlayFileRow> rows;
    if (!ReadOverlayFile(input, rows)) return;
    // The lines the save writes: every row's, or none when one has none.
    CStringArray lines;
    for (const OverlayFileRow& row : rows) {
        CString line;
        if (!OverlayLineOfRow(row, line)) return;
        lines.Add(line);
    }
    const std::string out = Output("out.bqo");
    if (KV::WriteStringArrayToTextFile(Wide(out), lines, false) != KV::FO_OK) return;
    const std::string saved = Bytes(out);
    std::vector<OverlayFileRow> back;
    if (!ReadOverlayFile(Wide(out), back)) std::abort();
    if (back.size() != rows.size()) std::abort();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (back[i].stake != rows[i].stake || back[i].value != rows[i].value) std::abort();
    if (KV::WriteStringArrayToTextFile(Wide(out), lines, false) != KV::FO_OK || Bytes(out) != saved) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A settings file as the dialog writes it (GBK), cut to its stake list.
    fuzzseeds::Write("profile.zdm",
                     "[\xBB\xF9\xB1\xBE\xB2\xCE\xCA\xFD\xBF\xAA\xCA\xBC]\r\n\xD6\xF7\xD7\xAE\xB4\xFA\xBA\xC5=R1\r\n"
                     "\xB1\xEA\xD7\xBC\xCD\xBC\xB7\xF9=A3\r\n[\xBB\xF9\xB1\xBE\xB2\xCE\xCA\xFD\xBD\xE1\xCA\xF8]\r\n"
                     "[\xD7\xAE\xBA\xC5\xC1\xD0\xB1\xED\xBF\xAA\xCA\xBC]\r\n\xB8\xB4\xD1\xA1\xBF\xF2=10000101\r\n"
                     "\xBC\xD3\xD7\xAE=75.5 100\r\n[\xB1\xED\xB8\xF1\xBF\xAA\xCA\xBC]\r\n0=0,\r\n1=50,\xC7\xC5\r\n"
                     "[\xB1\xED\xB8\xF1\xBD\xE1\xCA\xF8]\r\n[\xD7\xAE\xBA\xC5\xC1\xD0\xB1\xED\xBD\xE1\xCA\xF8]\r\n");
    fuzzseeds::Write("kvvrzdbt.dat", "30.0 3.0 0 5.0 5.0 0 10.0 1 20.0 1\r\n0 10 3 \xB5\xD8\xC3\xE6\xB8\xDF\xB3\xCC "
                                     "\xB5\xD8\xC3\xE6\r\n6 10 3 \xD7\xAE\xBA\xC5 \xD7\xAE\xBA\xC5 1\r\n");
    fuzzseeds::Write("overlay.bqo", "0,12.5\r\n\"\",5\r\n\"1 2\",3\r\n100 12.8\r\n// c\r\n(1,2)\r\n\r\n\"7\",\"8.5\"\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = Folder() + "/in.txt";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Zdm(Wide(input), false);
    Zdm(Wide(input), true);
    Band(Wide(input));
    Overlay(Wide(input));
    return 0;
}
