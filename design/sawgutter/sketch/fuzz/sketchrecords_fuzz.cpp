// The gutter sketch's records as an outside drawing may hold them: any chain
// of items stored under a record's key reads without a read past an item or
// the chain, and the sketch loads or refuses. What it read of its source
// files and of the kerb top line's centre-line distances is written back
// and reads again as it was. The bytes give the key, then items: a kind
// byte (16-bit, real, text, chunk) and its value.
#include "fuzzseeds.h"
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/frame/layers.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const wchar_t* const kFuzzedKeys[] = {L"ZZC_SKETCHPARAM",     L"ZZC_SEGDATA_0",   L"ZZC_DESIGNLINEAPP_0",
                                      L"ZZC_ALLOTHERARR_0",   L"ZZC_AXISDIST",    L"ZZC_FILESPATH_BGS",
                                      L"ZZC_SEGDATA_1",       L"ZZC_RULEHANDLE"};
constexpr std::size_t kFuzzedKeyCount = sizeof kFuzzedKeys / sizeof kFuzzedKeys[0];

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_at >= m_size; }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_data[m_at++]; }
    void Copy(void* out, std::size_t n) {
        auto* bytes = static_cast<std::uint8_t*>(out);
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = Byte();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

resbuf* FuzzedItem(ByteReader& in) {
    switch (in.Byte() % 4) {
    case 0: {
        std::int16_t value = 0;
        in.Copy(&value, sizeof value);
        return acutBuildList(70, static_cast<int>(value), 0);
    }
    case 1: {
        double value = 0;
        in.Copy(&value, sizeof value);
        return acutBuildList(40, value, 0);
    }
    case 2: {
        std::wstring text;
        const std::size_t length = in.Byte() % 12;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t c = in.Byte();
            text += static_cast<wchar_t>(c == 0 ? L'0' : c < 0x80 ? c : 0x4E00 + c);
        }
        return acutBuildList(1, text.c_str(), 0);
    }
    default: {
        std::vector<char> bytes(in.Byte() % 160 + 1);
        in.Copy(bytes.data(), bytes.size());
        ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
        return acutBuildList(310, &chunk, 0);
    }
    }
}

// One drawing with one ruler, made once.
AcDbObjectId FuzzedRuler() {
    static AcDbObjectId ruler = [] {
        auto* db = new AcDbDatabase(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(db);
        AcDbBlockTable* table = nullptr;
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return id;
        const bool open = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) == Acad::eOk;
        table->close();
        if (!open) return id;
        auto* line = new AcDbPolyline();
        line->addVertexAt(0, AcGePoint2d(500100.0, 3000010.0));
        line->addVertexAt(1, AcGePoint2d(500100.0, 3000050.0));
        if (space->appendAcDbEntity(id, line) == Acad::eOk)
            line->close();
        else
            delete line;
        space->close();
        return id;
    }();
    return ruler;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    // A parameter block of 128 bytes, a segment record, a pair chunk.
    std::string param = {0, 3, static_cast<char>(127)};
    param += std::string(128, '\0');
    fuzzseeds::Write("param", param);
    std::string segment = {1, 0, 70, 0};
    for (double value : {100.0, 200.0, 40.0, 0.18}) {
        segment += '\1';
        segment.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    fuzzseeds::Write("segment", segment);
    std::string pairs = {4, 3, 15};
    pairs += std::string(16, '\1');
    fuzzseeds::Write("pairs", pairs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AcDbObjectId ruler = FuzzedRuler();
    if (ruler.isNull()) std::abort(); // no drawing to hold the records
    ByteReader in(data, size);
    const wchar_t* key = kFuzzedKeys[in.Byte() % kFuzzedKeyCount];
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int n = 0; n < 64 && !in.AtEnd(); ++n) {
        resbuf* item = FuzzedItem(in);
        if (item == nullptr) continue;
        (head == nullptr ? head : tail->rbnext) = item;
        tail = item;
    }
    DL::RemoveXRecord(ruler, key);
    if (head != nullptr) DL::WriteXRecord(head, ruler, key);
    acutRelRb(head);

    platform::Interaction::Instance().Reset();
    sawgutter::CZZCSketchMap sketch;
    sketch.LoadFromRuler(ruler);
    sketch.SetRulerId(ruler);
    sketch.ReadFilePaths();
    std::vector<ZDM::StakeAndDist> pairs;
    sketch.ReadAxisDist(pairs);
    AcDbObjectIdArray ids;
    sawgutter::ReadHandleList(ids, ruler, key);
    sawgutter::SegDataArray segments;
    sawgutter::CZZCSketchMap::ReadSegments(ruler, segments);
    DL::RemoveXRecord(ruler, key);

    // The source files and the kerb top line's centre-line distances that
    // were read, written back, read again as they were.
    const bool readPairs = !pairs.empty();
    if (!sketch.WriteFilePaths()) std::abort();
    if (readPairs && !sketch.WriteAxisDist(pairs)) std::abort();
    sawgutter::CZZCSketchMap again;
    again.SetRulerId(ruler);
    again.ReadFilePaths();
    if (again.GetBgsFile() != sketch.GetBgsFile() || again.GetHdmFile() != sketch.GetHdmFile() ||
        again.GetCgFile() != sketch.GetCgFile() || again.GetJkFile() != sketch.GetJkFile() ||
        again.GetJgFile() != sketch.GetJgFile())
        std::abort();
    if (readPairs) {
        std::vector<ZDM::StakeAndDist> back;
        if (!again.ReadAxisDist(back) || back.size() != pairs.size()) std::abort();
        for (std::size_t i = 0; i < back.size(); ++i)
            if (std::memcmp(&back[i].stake, &pairs[i].stake, sizeof(double)) != 0 ||
                std::memcmp(&back[i].distance, &pairs[i].distance, sizeof(double)) != 0)
                std::abort();
    }
    for (const wchar_t* written : {sawgutter::kBgsPathKey, sawgutter::kHdmPathKey, sawgutter::kCgPathKey,
                                   sawgutter::kJkPathKey, sawgutter::kJgPathKey, sawgutter::kAxisDistKey})
        DL::RemoveXRecord(ruler, written);
    platform::Interaction::Instance().Reset();
    return 0;
}
