// The road design files: superelevation (.cg), widening (.jk), soil
// replacement (.hthn text, .hth archive) and profile composite data
// (.ZdData). The first byte picks the kind; the rest is the file. A text or
// archive file that reads writes to a file that reads back and writes to the
// same bytes; a composite data file that reads writes to one that reads back
// with the same entries.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/zddata.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

enum Kind { kSup, kWiden, kHthn, kHth, kZd, kKinds };
const char* const kExt[kKinds] = {".cg", ".jk", ".hthn", ".hth", ".ZdData"};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

// Writes with `write`, reads back with `read`, writes again: both writes
// give the same bytes.
template <class Write, class Read>
void CheckRoundTrip(const std::string& dir, const char* ext, Write write, Read read) {
    const std::string first = dir + "/first" + ext, second = dir + "/second" + ext;
    if (!write(first)) std::abort();
    if (!read(first)) std::abort();
    if (!write(second)) std::abort();
    const std::string a = Bytes(first), b = Bytes(second);
    if (a != b) {
        fuzzseeds::Dump(std::string("first") + ext, a);
        fuzzseeds::Dump(std::string("second") + ext, b);
        std::abort();
    }
}

void Seed(const std::string& dir, Kind kind, bool written) {
    const std::string path = dir + "/a" + kExt[kind];
    if (written) fuzzseeds::Write(std::string("a") + kExt[kind], std::string(1, char(kind)) + Bytes(path));
    std::remove(path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("roaddesign_seed");
    const std::string dir = seeds.Path();
    CgJk::RoadSuperArray sup;
    CgJk::RoadSuper curve;
    curve.m_jdNo = 2;
    curve.m_axisPos = 1;
    CgJk::Superelevation row;
    row.m_stake = 120.5;
    row.m_leftSlopes.Add(2);
    row.m_leftSlopes.Add(1.5);
    row.m_rightSlopes.Add(-2);
    curve.m_rows.Add(row);
    sup.Add(curve);
    Seed(dir, kSup, CgJk::WriteSupFile(Wide(dir + "/a.cg"), L"R1", sup, nullptr));
    CgJk::RoadWidenArray widen;
    CgJk::RoadWiden w;
    w.m_jdNo = 3;
    w.m_table.m_radius = 300;
    CgJk::HdmWiden wrow;
    wrow.m_stake = 90;
    wrow.m_leftWidths.Add(3.5);
    wrow.m_rightWidths.Add(3.75);
    w.m_rows.Add(wrow);
    widen.Add(w);
    Seed(dir, kWiden, CgJk::WriteWidenFile(Wide(dir + "/a.jk"), L"R1", widen, nullptr));
    CBrokenChain chain;
    HDM::CHthnDataArray hthn;
    HDM::CHthnData soil;
    soil.m_dEndStake = 100;
    soil.m_dThick = 0.8;
    hthn.Add(soil);
    soil.m_bUniform = false;
    soil.m_left.Add(HDM::CDist_High(3, 0.5));
    soil.m_right.Add(HDM::CDist_High(2, 0.3));
    hthn.Add(soil);
    Seed(dir, kHthn, HDM::WriteHthnFile(Wide(dir + "/a.hthn"), hthn, &chain));
    HDM::CHthDataArray hth;
    hth.Add(HDM::CHthData(0, 100, 0.5));
    Seed(dir, kHth, HDM::WriteHthFile(Wide(dir + "/a.hth"), hth));
    ZDM::CXMLReadDZGZ zd;
    zd.m_stakeCode = L"R1";
    zd.m_geology.Add({10, 20, L"粉土"});
    ZDM::FormationData bridge;
    bridge.m_type = ZDM::FormationData::kBridge;
    bridge.m_centerStake = 500;
    bridge.SeprateStrToSpanArr(L"3*20*1.5");
    zd.m_formations.Add(bridge);
    zd.m_joins.Add({L"接路", true});
    zd.m_stakeNotes.Add(ZDM::ZHInfo(30, L"注"));
    Seed(dir, kZd, zd.WriteFile(Wide(dir + "/a.ZdData"), &chain));
    ::rmdir(dir.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const fuzzscratch::Folder scratch("roaddesign_fuzz");
    const std::string& dir = scratch.Path();
    const Kind kind = static_cast<Kind>(data[0] % kKinds);
    const char* ext = kExt[kind];
    const std::string input = dir + "/in" + ext;
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    CBrokenChain chain;
    CString header;
    switch (kind) {
    case kSup: {
        CgJk::RoadSuperArray curves;
        if (!CgJk::ReadSupFile(Wide(input), header, curves, nullptr) || curves.GetSize() == 0) return 0;
        CheckRoundTrip(
            dir, ext,
            [&](const std::string& p) { return CgJk::WriteSupFile(Wide(p), header, curves, nullptr); },
            [&](const std::string& p) { return CgJk::ReadSupFile(Wide(p), header, curves, nullptr); });
        break;
    }
    case kWiden: {
        CgJk::RoadWidenArray curves;
        if (!CgJk::ReadWidenFile(Wide(input), header, curves, nullptr) || curves.GetSize() == 0) return 0;
        // One pass first: a width under half a millimetre is written as
        // 0.000, which is no width: that file is refused.
        const std::string once = dir + "/once.jk";
        if (!CgJk::WriteWidenFile(Wide(once), header, curves, nullptr)) std::abort();
        if (!CgJk::ReadWidenFile(Wide(once), header, curves, nullptr)) return 0;
        if (curves.GetSize() == 0) return 0;
        CheckRoundTrip(
            dir, ext,
            [&](const std::string& p) { return CgJk::WriteWidenFile(Wide(p), header, curves, nullptr); },
            [&](const std::string& p) { return CgJk::ReadWidenFile(Wide(p), header, curves, nullptr); });
        break;
    }
    case kHthn: {
        HDM::CHthnDataArray records;
        CString error;
        if (!HDM::ReadHthnFile(Wide(input), records, &chain, error) || records.GetSize() == 0) return 0;
        CheckRoundTrip(
            dir, ext, [&](const std::string& p) { return HDM::WriteHthnFile(Wide(p), records, &chain); },
            [&](const std::string& p) {
                HDM::CHthnDataArray back;
                if (!HDM::ReadHthnFile(Wide(p), back, &chain, error)) return false;
                records.Copy(back);
                return true;
            });
        break;
    }
    case kHth: {
        HDM::CHthDataArray records;
        if (!HDM::ReadHthFile(Wide(input), records)) return 0;
        CheckRoundTrip(
            dir, ext, [&](const std::string& p) { return HDM::WriteHthFile(Wide(p), records); },
            [&](const std::string& p) {
                HDM::CHthDataArray back;
                if (!HDM::ReadHthFile(Wide(p), back)) return false;
                records.Copy(back);
                return true;
            });
        break;
    }
    default: {
        ZDM::CXMLReadDZGZ read;
        if (!read.ReadFile(Wide(input), &chain)) return 0;
        const std::string out = dir + "/out.ZdData";
        if (!read.WriteFile(Wide(out), &chain)) std::abort();
        ZDM::CXMLReadDZGZ back;
        if (!back.ReadFile(Wide(out), &chain)) std::abort();
        if (back.m_stakeCode != read.m_stakeCode || back.m_roadName != read.m_roadName ||
            back.m_geology.GetSize() != read.m_geology.GetSize() ||
            back.m_junctions.GetSize() != read.m_junctions.GetSize() ||
            back.m_formations.GetSize() != read.m_formations.GetSize() ||
            back.m_joins.GetSize() != read.m_joins.GetSize() ||
            back.m_stakeNotes.GetSize() != read.m_stakeNotes.GetSize())
            std::abort();
        break;
    }
    }
    return 0;
}
