// The sketch's records as the drawing may hold them: any chain of items
// stored under a record's key reads without a read past a chunk or the
// chain, and a sketch prepares or refuses. The bytes give the key, then
// items: a kind byte (16-bit, real, text, chunk, 32-bit, handle text) and
// its value.
#include "fuzzseeds.h"
#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/sketchmap.h"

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

// The first input byte picks the key by its position here, modulo the count, and the seeds below
// rely on that: 0 is "VSD_SKETCHPARAM", 3 "VSD_ZRGDATA", 4 "VSD_UNDODATA". New keys go at the end,
// or the seeds land under other records.
const wchar_t* const kFuzzedKeys[] = {L"VSD_SKETCHPARAM", L"VSD_DIALOGDATA", L"VSD_STKANDDIM",
                                      L"VSD_ZRGDATA",     L"VSD_UNDODATA",   L"VSD_GCPDATA",
                                      L"VSD_REFPOINTDATA", L"VSD_PCCSTKDATA", L"VSD_MAINGRID"};
constexpr std::size_t kFuzzedKeyCount = sizeof kFuzzedKeys / sizeof kFuzzedKeys[0];

// Past the end it yields zeros instead of failing, so an item cut short by the input is still
// built, its missing bytes zero. The data is borrowed and must outlive the reader.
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

// One item of a single node, its kind the next byte modulo 6; 2 and 5 both make text, 4 the 32-bit
// value. The final 0 in each call ends the argument list.
resbuf* FuzzedItem(ByteReader& in) {
    switch (in.Byte() % 6) {
    case 0: {
        std::int16_t value = 0;
        in.Copy(&value, sizeof value);
        return acutBuildList(70, static_cast<int>(value), 0);
    }
    case 1: {
        // The eight bytes are taken raw, so infinities and NaN reach the readers too.
        double value = 0;
        in.Copy(&value, sizeof value);
        return acutBuildList(40, value, 0);
    }
    case 2:
    case 5: {
        std::wstring text;
        const std::size_t length = in.Byte() % 12;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t c = in.Byte();
            // A zero byte becomes the digit '0', since a terminator would cut the text at c_str().
            // Bytes from 0x80 move to wide characters: 130 gives 0x4E82.
            text += static_cast<wchar_t>(c == 0 ? L'0' : c < 0x80 ? c : 0x4E00 + c);
        }
        return acutBuildList(1, text.c_str(), 0);
    }
    case 3: {
        std::vector<char> bytes(in.Byte() % 96);
        in.Copy(bytes.data(), bytes.size());
        ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
        return acutBuildList(310, &chunk, 0);
    }
    default: {
        std::int32_t value = 0;
        in.Copy(&value, sizeof value);
        return acutBuildList(90, value, 0);
    }
    }
}

// One drawing with one ruler, made once.
AcDbObjectId FuzzedRuler() {
    // Built on the first call and reused by each later input. The database is never deleted,
    // because the kept id refers into it.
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
        line->addVertexAt(0, AcGePoint2d(512345.678, 3021456.25));
        line->addVertexAt(1, AcGePoint2d(512345.678, 3021806.25));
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
    // A parameter record, a label entry, a ground point and a restore point.
    std::string param = {0, 0, 70, 0, 2, 2, 'A', '1'};
    for (double value : {1.0, 10.0, 0.0, 1250.5}) {
        param += '\1';
        param.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // 16-bit 95 and 130, an empty text, then the texts "0" and "2A".
    param += std::string{0, 95, 0, 0, static_cast<char>(130), 0, 5, 0, 5, 1, '0', 5, 2, '2', 'A'};
    fuzzseeds::Write("param", param);
    std::string ground = {3};
    ground += '\3';
    // Octal: a chunk length of 40, matched by the zeros that follow.
    ground += '\50';
    ground += std::string(40, '\0');
    fuzzseeds::Write("ground", ground);
    // Key 4, a chunk of 8 zeros, an empty text, the 32-bit value 1, and the head of a 32-byte
    // chunk filled below.
    std::string undo = {4, 3, 8, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 1, 0, 0, 0, 3, 32};
    undo += std::string(32, '\0');
    fuzzseeds::Write("undo", undo);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AcDbObjectId ruler = FuzzedRuler();
    if (ruler.isNull()) std::abort(); // no drawing to hold the records
    ByteReader in(data, size);
    const wchar_t* key = kFuzzedKeys[in.Byte() % kFuzzedKeyCount];
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // At most 256 items, which bounds the chain for long inputs.
    for (int n = 0; n < 256 && !in.AtEnd(); ++n) {
        resbuf* item = FuzzedItem(in);
        if (item == nullptr) continue;
        (head == nullptr ? head : tail->rbnext) = item;
        // Correct only while an item is one node; a longer one would lose its rest at the next
        // link.
        tail = item;
    }
    // The ruler is shared between inputs, so the old record goes first; with no items the readers
    // then meet an absent key.
    DL::RemoveXRecord(ruler, key);
    if (head != nullptr) DL::WriteXRecord(head, ruler, key);
    acutRelRb(head);

    platform::Interaction::Instance().Reset();
    gradeworks::sketch::CVSectionSketchMap sketch;
    sketch.SetSketchId(ruler);
    sketch.ReadSketchParam();
    sketch.ReadDialogData();
    sketch.ReadStakeLabels();
    sketch.ReadGroundLine();
    sketch.ReadGridRecords();
    sketch.ReadDataFilePaths();
    sketch.LoadUndoData();
    gradeworks::sketch::CVSDesignLine line;
    line.ReadData(ruler);
    // A fresh sketch, so that Prepare starts without what the single readers left in the first
    // one.
    gradeworks::sketch::CVSectionSketchMap prepared;
    prepared.SetSketchId(ruler);
    prepared.Prepare();
    DL::RemoveXRecord(ruler, key);
    platform::Interaction::Instance().Reset();
    return 0;
}
