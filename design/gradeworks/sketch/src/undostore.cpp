// The sketch's restore points in "VSD_UNDODATA", and the ruler's elevation
// range over the ground.
#include "gradeworks/sketch/sketchmap.h"
#include "recordchain.h"

#include "roadcore/frame/settingsfile.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gradeworks::sketch {

namespace {

constexpr const wchar_t* kUndoDataKey = L"VSD_UNDODATA";
constexpr std::size_t kUndoTimeChunk = 8;
// Three doubles at offsets 8, 16 and 24 fill the chunk. The first 8 bytes stay zero, and the
// reader skips them.
constexpr std::size_t kUndoPointChunk = 32;

// A margin of the settings file's "纵断面设计" (a whole number above zero,
// else 1).
int MarginValue(const wchar_t* key) {
    const int value = KV::SettingInteger(DL::GetIniVal(key, L"1", L"纵断面设计"), 1,
                                         KV::SettingPlace(L"kvvrcfg.ini", L"纵断面设计", key));
    // A setting of 0 or -3 gives 1, so GetGroundElevationRange can count on a margin of at least
    // 1.
    return value > 0 ? value : 1;
}

} // namespace

// Each restore point is written as a time chunk, its text, a point count and then that many point
// chunks. LoadUndoData relies on this order and on the offsets within a chunk, so the two must
// change together. Of the grade data only the points' stake, elevation and radius are written.
void CVSectionSketchMap::SaveUndoData() const {
    ChainBuilder chain;
    for (int i = 0; i < m_arrOperatorRecord.GetSize(); ++i) {
        const COperatorRecord& record = m_arrOperatorRecord[i];
        unsigned char time[kUndoTimeChunk] = {};
        std::memcpy(time, &record.m_time, sizeof time);
        chain.Chunk(time, sizeof time);
        chain.Text(record.m_strText);
        const ZDM::CBgsDataArray& points = record.m_sjgFile.gradePoints;
        chain.Int32(static_cast<std::int32_t>(points.GetSize()));
        for (int k = 0; k < points.GetSize(); ++k) {
            unsigned char bytes[kUndoPointChunk] = {};
            std::memcpy(bytes + 8, &points[k].stake, sizeof(double));
            std::memcpy(bytes + 16, &points[k].elevation, sizeof(double));
            std::memcpy(bytes + 24, &points[k].radius, sizeof(double));
            chain.Chunk(bytes, sizeof bytes);
        }
    }
    ReplaceRecord(m_idSketch, kUndoDataKey, chain.Take());
}

// The records are gathered in a local array and copied to the member only once the whole chain has
// been walked, so an exception on the way leaves the restore points in memory as they were.
bool CVSectionSketchMap::LoadUndoData() {
    if (m_idSketch.isNull()) return false;
    const OwnedChain chain = ReadRecord(m_idSketch, kUndoDataKey);
    if (!chain) return false;
    return GuardedRead(kReadingSketch, [&] {
        OperatorRecordArray records;
        ChainWalker walk(chain.get());
        while (!walk.AtEnd()) {
            COperatorRecord record;
            // Tells whether this round has consumed a group. Time and text may each be missing,
            // and without a step forward the loop would meet the same group for ever.
            bool took = false;
            if (IsChunk(*walk.Peek())) {
                std::memcpy(&record.m_time, ChunkOfSize(walk.Next(), kUndoTimeChunk), sizeof record.m_time);
                took = true;
            }
            if (!walk.AtEnd() && IsText(*walk.Peek())) {
                const resbuf& text = walk.Next();
                if (text.resval.rstring != nullptr) record.m_strText = text.resval.rstring;
                took = true;
            }
            if (walk.AtEnd() || walk.Peek()->restype != 90) {
                // No point count: the record is left out; a group that
                // starts none is passed over.
                if (!took) walk.Next();
                continue;
            }
            const std::int32_t count = walk.Next().resval.rlong;
            // Counts the points added, not the groups read, so a group of another type in between
            // does not use up a place. A count of zero gives a record without points.
            while (record.m_sjgFile.gradePoints.GetSize() < count) {
                const resbuf& item = walk.Next();
                if (!IsChunk(item)) continue;
                const unsigned char* bytes = ChunkOfSize(item, kUndoPointChunk);
                record.m_sjgFile.gradePoints.Add(
                    ZDM::CBgsData(ChunkReal(bytes, 8), ChunkReal(bytes, 16), ChunkReal(bytes, 24)));
            }
            records.Add(record);
        }
        m_arrOperatorRecord.Copy(records);
        return true;
    });
}

// Both margins are set to 1 before anything can fail, so a caller may ignore the result, as
// GetGroundElevationRange does.
bool ReadElevationMargins(int& upper, int& lower) {
    upper = 1;
    lower = 1;
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) return false;
    upper = MarginValue(L"上限范围");
    lower = MarginValue(L"下限范围");
    return true;
}

// With fewer than two ground points it returns false and leaves both outputs untouched.
bool GetGroundElevationRange(const ZDM::CZdmZrgFile& ground, int& lowest, int& highest) {
    const ZDM::CBgzDataArray& points = ground.groundPoints;
    if (points.GetSize() < 2) {
        DebugPrintf(L"\nUnexpect data.size:%d", static_cast<int>(points.GetSize()));
        return false;
    }
    double low = points[0].elevation;
    double high = points[0].elevation;
    for (int i = 0; i < points.GetSize(); ++i) {
        low = std::min(low, points[i].elevation);
        high = std::max(high, points[i].elevation);
        if (points[i].hasElevation2 != 0) {
            low = std::min(low, points[i].elevation2);
            high = std::max(high, points[i].elevation2);
        }
    }
    int upper = 1;
    int lower = 1;
    ReadElevationMargins(upper, lower);
    // Truncation goes toward zero, and the margin of at least 1 makes up for it: ground from 101.7
    // to 108.2 with margins of 1 gives 100 to 109, and a low of -3.5 gives -4, still below the
    // ground.
    lowest = static_cast<int>(std::trunc(low)) - lower;
    highest = static_cast<int>(std::trunc(high)) + upper;
    return true;
}

} // namespace gradeworks::sketch
