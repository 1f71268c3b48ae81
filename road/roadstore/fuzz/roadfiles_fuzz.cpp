// The road data archives: slope results (.hdr records), slope parameters
// (.spd in the old and new layouts) and retaining walls (.dtq records). The
// first byte picks the kind; the rest is read as the file's version, count
// and records are read. A damaged stream throws CArchiveException and leaks
// nothing; an accepted one, stored in the newest form, loads again and stores
// to the same bytes.
#include "fuzzseeds.h"
#include "roadstore/dtq.h"
#include "roadstore/hdrfile.h"
#include "roadstore/slpdata.h"
#include "roadstore/spdfile.h"

#include "mfc/archive.h"
#include "mfc/file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Bytes(CMemFile& mem) {
    return std::string(reinterpret_cast<const char*>(mem.GetData()),
                       static_cast<std::size_t>(mem.GetLength()));
}

// Objects of one kind as read from a stream and stored in the newest form.
struct Kind {
    virtual ~Kind() = default;
    // Reads the stream as the file reader does; false for a version it
    // refuses.
    virtual bool Load(CArchive& ar) = 0;
    virtual void Store(CArchive& ar) = 0;
};

struct Hdr : Kind {
    HDM::CHdrDataArray records;
    bool Load(CArchive& ar) override {
        int version = 0;
        ar >> version;
        if (HDM::CHdrUnit::SlopeVersionOf(version) == 0) return false;
        int n = ar.ReadIntCount(16);
        for (int i = 0; i < n; ++i) {
            HDM::CHdrData r;
            r.m_nVersion = version;
            r.Serialize(ar);
            records.Add(r);
        }
        return true;
    }
    void Store(CArchive& ar) override {
        ar << 900 << static_cast<int>(records.GetSize());
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            records[i].m_nVersion = 900;
            records[i].Serialize(ar);
        }
    }
};

struct Spd : Kind {
    HDM::CNewRoadSpd road;
    int option = 1;
    bool Load(CArchive& ar) override {
        int version = 0;
        ar >> version;
        if (version < 900 || version > 904) return false;
        if (version >= 903) ar >> option;
        road.m_nVersion = version;
        road.Serialize(ar);
        return true;
    }
    void Store(CArchive& ar) override {
        ar << 904 << option;
        road.m_nVersion = 904;
        road.Serialize(ar);
    }
};

struct OldSpd : Kind {
    HDM::CRoadSpdArray sets;
    bool Load(CArchive& ar) override {
        int version = 0;
        ar >> version;
        if (version < 200 || version > 802) return false;
        int n = ar.ReadIntCount(48);
        for (int i = 0; i < n; ++i) {
            HDM::CRoadSpd set;
            set.m_nVersion = version;
            set.Serialize(ar);
            sets.Add(set);
        }
        return true;
    }
    void Store(CArchive& ar) override {
        HDM::CNewRoadSpd road;
        HDM::ConvertToNewSpdData(sets, road);
        ar << 904 << 1;
        road.m_nVersion = 904;
        road.Serialize(ar);
    }
};

struct Walls : Kind {
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray records;
    bool Load(CArchive& ar) override {
        int version = 0;
        ar >> version;
        if (version < 100 || version > 110) return false;
        int n = ar.ReadIntCount(40);
        header.m_nVersion = version;
        header.Serialize(ar);
        for (int i = 0; i < n; ++i) {
            Dtq::CDtqFileData r;
            r.m_nVersion = version;
            r.Serialize(ar);
            records.Add(r);
        }
        return true;
    }
    void Store(CArchive& ar) override {
        ar << 110 << static_cast<int>(records.GetSize());
        header.m_nVersion = 110;
        header.Serialize(ar);
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            records[i].m_nVersion = 110;
            records[i].Serialize(ar);
        }
    }
};

Kind* Make(unsigned char selector) {
    switch (selector % 4) {
    case 0:
        return new Hdr;
    case 1:
        return new Spd;
    case 2:
        return new OldSpd;
    default:
        return new Walls;
    }
}

std::string Stored(Kind& kind) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    kind.Store(ar);
    ar.Close();
    return Bytes(mem);
}

// Loads `bytes` into a fresh object of the kind; false when refused.
bool Loaded(unsigned char selector, const std::string& bytes, Kind*& out) {
    out = Make(selector);
    CMemFile mem(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&mem, CArchive::load);
        bool ok = out->Load(ar);
        ar.Close();
        return ok;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

void Seed(const char* name, unsigned char selector, const std::string& stream) {
    fuzzseeds::Write(name, std::string(1, static_cast<char>(selector)) + stream);
}

} // namespace

// One stream of each kind, made by the library's own writers.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    Hdr hdr;
    HDM::CHdrData rec;
    rec.m_dStake = 120;
    HDM::CHdrUnit unit;
    unit.m_outline.Add(HDM::CDist_High(2, -1));
    unit.m_slpData.m_steps.Add(HDM::CStepSlpData());
    unit.m_dtq.m_nType = Dtq::kCustom;
    unit.m_dtq.m_ptArr.Add(DL::Point2d(300, 2000));
    unit.m_dtq.m_strName = L"墙";
    rec.m_leftUnits.Add(unit);
    hdr.records.Add(rec);
    Seed("hdr.bin", 0, Stored(hdr));

    Spd spd;
    spd.road = HDM::CNewRoadSpd(0, 500);
    HDM::CFillDigSpdData band;
    band.m_fillSlopes.Add(unit.m_slpData);
    spd.road.m_left[0].m_bands.Add(band);
    Seed("spd.bin", 1, Stored(spd));

    Walls walls;
    Dtq::CDtqFileData wall;
    Dtq::CDtqSetData set;
    set.m_fillData.m_sizeArr.Add(Dtq::DtqSizeNoN());
    wall.m_setArr.Add(set);
    walls.records.Add(wall);
    Seed("dtq.bin", 3, Stored(walls));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned char selector = data[0];
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    Kind* first = nullptr;
    if (!Loaded(selector, input, first)) {
        delete first;
        return 0;
    }
    const std::string once = Stored(*first);
    delete first;
    // The newest form of the old layout is the new layout.
    const unsigned char again = selector % 4 == 2 ? 1 : selector;
    Kind* second = nullptr;
    const bool ok = Loaded(again, once, second);
    const std::string twice = ok ? Stored(*second) : std::string();
    delete second;
    if (!ok || twice != once) {
        fuzzseeds::Dump("once.bin", once);
        fuzzseeds::Dump("twice.bin", twice);
        std::abort();
    }
    return 0;
}
