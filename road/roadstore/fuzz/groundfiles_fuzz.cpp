// The ground data readers. The first byte picks the form, the rest is the
// file: the ground elevation text (.bghn), the old archive (.bgh), the survey
// text, the field survey form, the outside cross-section file (.hdx) and the
// user-described form (the second byte gives separator, mode, prefix and
// layout). Nothing may crash or leak. What a text form reads is saved as the
// ground elevation file and opened again: it holds the sections read, in
// order, with their stakes, centre elevations and side points (in any order
// of points) at the file's decimals; a field survey file
// read is written in its own form, read and written again to the same
// bytes; an accepted archive stores and reloads to the same bytes.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/roadtol.h"

#include "base/interaction.h"
#include "mfc/archive.h"
#include "mfc/file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

const std::string& Dir() {
    static const fuzzscratch::Folder dir("groundfiles");
    return dir.Path();
}

// One side as the ground elevation file keeps it: by distance from the
// centre, without the points at the centre (an offset written as 0, which
// the file holds on the stake line or as an empty side's pair).
std::vector<Bghn::PingJu_GaoChen> Kept(const Bghn::PingJuArray& side) {
    std::vector<Bghn::PingJu_GaoChen> points;
    for (const Bghn::PingJu_GaoChen& p : side)
        if (std::fabs(p.PingJu) >= road::kSameLength) points.emplace_back(std::fabs(p.PingJu), p.GaoCheng);
    std::stable_sort(points.begin(), points.end(),
                     [](const Bghn::PingJu_GaoChen& a, const Bghn::PingJu_GaoChen& b) { return a.PingJu < b.PingJu; });
    return points;
}

bool Same(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance;
}

bool SameSide(const Bghn::PingJuArray& read, const Bghn::PingJuArray& back) {
    const std::vector<Bghn::PingJu_GaoChen> a = Kept(read), b = Kept(back);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i].PingJu, b[i].PingJu, road::kSameLength) ||
            !Same(a[i].GaoCheng, b[i].GaoCheng, road::kSameElevation))
            return false;
    return true;
}

// Saves what a reader read as the ground elevation file and opens it: the
// sections read back are those read, in order, stake by stake, centre
// elevations and the points of each side (in any order), at the file's
// decimals.
void CheckGroundFile(const Bghn::HDMDataArray& read, CBrokenChain& chain) {
    const CString first = Wide(Dir() + "/first.bghn");
    if (!read.SaveDataToFile(Bghn::JueDuiGaoCheng, first, &chain)) std::abort();
    Bghn::HDMDataArray back;
    if (!back.InitFromBghnFile(first, &chain)) std::abort();
    bool same = back.GetSize() == read.GetSize();
    for (INT_PTR i = 0; same && i < read.GetSize(); ++i) {
        const Bghn::OneHDMData& a = read[i];
        const Bghn::OneHDMData& b = back[i];
        same = Same(a.Zh, b.Zh, road::kSameStake) && Same(a.MidElev1, b.MidElev1, road::kSameElevation) &&
               Same(a.RightCentreElev(), b.RightCentreElev(), road::kSameElevation) &&
               SameSide(a.LeftArr, b.LeftArr) && SameSide(a.RightArr, b.RightArr);
    }
    if (!same) {
        fuzzseeds::Dump("first.bghn", Bytes(Dir() + "/first.bghn"));
        std::abort();
    }
}

// The field survey form written, read and written again: the same bytes.
void CheckSurveyFile(Bghn::HDMDataArray& read) {
    const std::string first = Dir() + "/first.sjy", second = Dir() + "/second.sjy";
    if (!read.SaveWhsjyFile(Wide(first))) std::abort();
    Bghn::HDMDataArray back;
    back.InitFromWhsjyFile(Wide(first));
    if (!back.SaveWhsjyFile(Wide(second))) std::abort();
    if (Bytes(first) != Bytes(second)) {
        fuzzseeds::Dump("first.sjy", Bytes(first));
        fuzzseeds::Dump("second.sjy", Bytes(second));
        std::abort();
    }
}

std::string StoreSections(Bghn::BghArray& sections) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    for (Bghn::CBghData& s : sections)
        s.Serialize(ar);
    ar.Close();
    return std::string(reinterpret_cast<const char*>(mem.GetData()),
                       static_cast<std::size_t>(mem.GetLength()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    Bghn::HDMDataArray arr;
    CStringArray words;
    for (const wchar_t* w : {L"1200.5", L"105.3(105.9)", L"-10", L"104.1", L"-5", L"104.8", L"5", L"105"})
        words.Add(w);
    Bghn::OneHDMData s;
    s.InitBghnOneLine(words, Bghn::JueDuiGaoCheng, nullptr);
    arr.Add(s);
    CBrokenChain chain;
    const std::string text = Dir() + "/seed.bghn", survey = Dir() + "/seed.sjy";
    arr.SaveDataToFile(Bghn::JueDuiGaoCheng, Wide(text), &chain);
    fuzzseeds::Write("bghn.txt", std::string(1, '\0') + Bytes(text));
    arr.SaveWhsjyFile(Wide(survey));
    fuzzseeds::Write("whsjy.txt", std::string(1, '\x03') + Bytes(survey));
    fuzzseeds::Write("survey.txt", std::string(1, '\x02') + "K100\r\n-5 10.2\r\n0 10.5\r\n5 10.8 11\r\n");
    fuzzseeds::Write("hdx.txt",
                     std::string(1, '\x04') + "1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n");
    fuzzseeds::Write("custom.txt", std::string("\x05\x00", 2) + "K10,100,-5,1,5,2\r\n");
    Bghn::BghArray sections;
    Bghn::CBghData first;
    arr[0].ToBgh(first);
    sections.Add(first);
    const std::string records = StoreSections(sections);
    std::string bgh(8, '\0');
    bgh[4] = 1; // one section
    fuzzseeds::Write("bgh.bin", "\x01" + bgh + records);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    platform::Interaction::Instance().Reset(); // message boxes answer as Esc
    const int kind = data[0] % 6;
    std::size_t skip = 1;
    int options = 0;
    if (kind == 5) {
        if (size < 2) return 0;
        options = data[1];
        skip = 2;
    }
    const std::string input = Dir() + "/input";
    Put(input, std::string(reinterpret_cast<const char*>(data) + skip, size - skip));
    CBrokenChain chain;
    Bghn::HDMDataArray arr;
    switch (kind) {
    case 0:
        if (!arr.InitFromBghnFile(Wide(input), &chain)) return 0;
        CheckGroundFile(arr, chain);
        return 0;
    case 1: {
        if (!arr.InitFromBghFile(Wide(input))) return 0;
        Bghn::BghArray sections;
        for (const Bghn::OneHDMData& s : arr) {
            Bghn::CBghData b;
            s.ToBgh(b);
            sections.Add(b);
        }
        const std::string stored = StoreSections(sections);
        CMemFile mem(reinterpret_cast<BYTE*>(const_cast<char*>(stored.data())),
                     static_cast<UINT>(stored.size()));
        CArchive ar(&mem, CArchive::load);
        Bghn::BghArray again;
        again.SetSize(sections.GetSize());
        for (Bghn::CBghData& s : again)
            s.Serialize(ar);
        ar.Close();
        if (StoreSections(again) != stored) std::abort();
        return 0;
    }
    case 2:
        arr.InitFromTxtFile(Wide(input));
        break;
    case 3:
        arr.InitFromWhsjyFile(Wide(input));
        CheckSurveyFile(arr);
        break;
    case 4:
        arr.InitFromHdxFile(Wide(input));
        break;
    default: {
        const wchar_t separators[] = {L',', L' ', L';', L'\t'};
        arr.InitFromCustomFile(Wide(input), separators[options & 3],
                               static_cast<Bghn::ElevMode>((options >> 2) % 3), (options >> 4) & 1,
                               (options >> 5) & 1);
        break;
    }
    }
    CheckGroundFile(arr, chain);
    return 0;
}
