// The sketch's own records on its ruler polyline.
#include "gradeworks/sketch/sketchmap.h"
#include "recordchain.h"
#include "stakeorder.h"

#include "dbframe/messages.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <vector>

namespace gradeworks::sketch {

namespace {

// HoldsSketchParam spells out this same key to recognise a ruler, so the two must change together.
constexpr const wchar_t* kSketchParamKey = L"VSD_SKETCHPARAM";
constexpr const wchar_t* kDialogDataKey = L"VSD_DIALOGDATA";
constexpr const wchar_t* kStakeLabelKey = L"VSD_STKANDDIM";
constexpr const wchar_t* kGroundLineKey = L"VSD_ZRGDATA";
constexpr const wchar_t* kMainGridKey = L"VSD_MAINGRID";
constexpr const wchar_t* kHGridKey = L"VSD_HGRID";
constexpr const wchar_t* kVGridKey = L"VSD_VGRID";
constexpr const wchar_t* kSjgPathKey = L"VSD_FILEPATH_BGS";
constexpr const wchar_t* kZrgPathKey = L"VSD_FILEPATH_BGZ";
constexpr const wchar_t* kRfdPathKey = L"VSD_FILEPATH_CKD";
constexpr const wchar_t* kJdPathKey = L"VSD_FILEPATH_TJD";
constexpr const wchar_t* kSjgPathListKey = L"VSD_FILESPATH_BGSARRAY";

// The items WriteSketchParam writes and ReadSketchParam takes by position. A new field needs the
// count, the writer and the reader changed together.
constexpr int kSketchParamItems = 11;
// Two numbers and four text handles for each label.
constexpr int kStakeLabelItems = 6;
// The size of one ground point: 8 bytes left zero, three doubles at 8, 16 and 24, a 4-byte flag at
// 32, and 4 more zero bytes.
constexpr std::size_t kGroundChunk = 40;

void WriteGridIds(const AcDbObjectId& sketch, const wchar_t* key, const AcArray<AcDbObjectId>& ids) {
    // An empty list writes nothing, so a grid record already stored is not touched by this call.
    if (ids.isEmpty()) return;
    ChainBuilder chain;
    for (int i = 0; i < ids.length(); ++i)
        chain.Text(IdToHandleText(ids[i]));
    WriteRecord(sketch, key, chain.Take());
}

void ReadGridIds(const AcDbObjectId& sketch, const wchar_t* key, AcArray<AcDbObjectId>& ids) {
    // The list is emptied first, so a missing record yields no ids.
    ids.setLogicalLength(0);
    const OwnedChain chain = ReadRecord(sketch, key);
    GuardedRead(kReadingGrid, [&] {
        for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
            if (item->restype != 1 || item->resval.rstring == nullptr) continue;
            const CString text = item->resval.rstring;
            // An empty or zero handle names no entity and is dropped, so the ids read can be fewer
            // than the items stored.
            if (text.IsEmpty() || text == L"0") continue;
            ids.append(HandleTextToId(text));
        }
        return true;
    });
}

// The text of an item of group 1.
bool TextOf(const resbuf& item, CString& text) {
    if (item.restype != 1 || item.resval.rstring == nullptr) return false;
    text = item.resval.rstring;
    return true;
}

} // namespace

// Writes the records that describe the sketch itself. The grid records are not among them and go
// through WriteGridRecords.
void CVSectionSketchMap::WriteSketchRecords() const {
    WriteSketchParam();
    WriteDialogData();
    WriteStakeLabels();
    WriteDataFilePaths();
    WriteGroundLine();
}

// Entities are stored as handles because object ids hold for one session, while handles persist
// with the drawing.
void CVSectionSketchMap::WriteSketchParam() const {
    const CString ground = IdToHandleText(m_param.m_idGroundLine);
    const CString design = IdToHandleText(m_param.m_idDesignLine);
    const CString marker = IdToHandleText(m_param.m_idGcpMarker);
    ChainBuilder chain;
    // The order and type of these eleven items are the format: ReadSketchParam knows each one by
    // its position, 0 to 10, and accepts it if its type fits.
    chain.Int16(m_param.m_nRecordTag);
    chain.Text(m_param.m_wcStakeCode);
    chain.Real(m_param.m_dHScale);
    chain.Real(m_param.m_dVScale);
    chain.Real(m_param.m_dStartStake);
    chain.Real(m_param.m_dEndStake);
    chain.Int16(m_param.m_nMinElev);
    chain.Int16(m_param.m_nMaxElev);
    chain.Text(ground);
    chain.Text(design);
    chain.Text(marker);
    ReplaceRecord(m_idSketch, kSketchParamKey, chain.Take());
}

// All the settings go into one binary chunk whose inner layout belongs to CVSDialogData.
void CVSectionSketchMap::WriteDialogData() const {
    const CVSDialogData::Bytes bytes = m_dlgData.ToBytes();
    ChainBuilder chain;
    chain.Chunk(bytes.data(), bytes.size());
    ReplaceRecord(m_idSketch, kDialogDataKey, chain.Take());
}

void CVSectionSketchMap::WriteStakeLabels() const {
    // With no labels the method returns before replacing anything, so the stored record stays as
    // it was.
    if (m_arrStakeLabel.IsEmpty()) return;
    ChainBuilder chain;
    for (int i = 0; i < m_arrStakeLabel.GetSize(); ++i) {
        const StakeLabelRecord& label = m_arrStakeLabel[i];
        // Each label adds six items in a row with no separator, so the reader finds the next label
        // purely by counting.
        chain.Real(label.m_dStake);
        chain.Real(label.m_dDesignElev);
        chain.Text(IdToHandleText(label.m_idStakeText));
        chain.Text(IdToHandleText(label.m_idGroundText));
        chain.Text(IdToHandleText(label.m_idDesignText));
        chain.Text(IdToHandleText(label.m_idFillCutText));
    }
    ReplaceRecord(m_idSketch, kStakeLabelKey, chain.Take());
}

void CVSectionSketchMap::WriteGroundLine() const {
    ChainBuilder chain;
    for (int i = 0; i < m_zrgFile.groundPoints.GetSize(); ++i) {
        const ZDM::CBgzData& point = m_zrgFile.groundPoints[i];
        // Zeroing the block gives the bytes outside the four fields a fixed value.
        unsigned char bytes[kGroundChunk] = {};
        // Any non-zero value is stored as 1, so the flag comes back as 0 or 1.
        const std::int32_t flag = point.hasElevation2 != 0 ? 1 : 0;
        std::memcpy(bytes + 8, &point.stake, sizeof(double));
        std::memcpy(bytes + 16, &point.elevation, sizeof(double));
        std::memcpy(bytes + 24, &point.elevation2, sizeof(double));
        std::memcpy(bytes + 32, &flag, sizeof flag);
        chain.Chunk(bytes, kGroundChunk);
    }
    ReplaceRecord(m_idSketch, kGroundLineKey, chain.Take());
}

void CVSectionSketchMap::WriteDataFilePaths() const {
    const std::pair<const wchar_t*, const CString*> paths[] = {
        {kSjgPathKey, &m_strSjgPath}, {kZrgPathKey, &m_strZrgPath}, {kRfdPathKey, &m_strRfdPath}, {kJdPathKey, &m_strJdPath}};
    for (const auto& [key, path] : paths) {
        // An empty path is skipped, which leaves the record stored under its key unchanged. The
        // same holds for the empty list below.
        if (path->IsEmpty()) continue;
        ChainBuilder chain;
        chain.Text(*path);
        ReplaceRecord(m_idSketch, key, chain.Take());
    }
    if (m_arrSjgPath.IsEmpty()) return;
    ChainBuilder chain;
    for (int i = 0; i < m_arrSjgPath.GetSize(); ++i)
        chain.Text(m_arrSjgPath[i]);
    ReplaceRecord(m_idSketch, kSjgPathListKey, chain.Take());
}

// The three grids have separate records so that each can be rewritten by itself, and the
// horizontal and vertical ones can also be removed.
void CVSectionSketchMap::WriteGridRecords() const {
    WriteMainGridRecord();
    WriteHGridRecord();
    WriteVGridRecord();
}

void CVSectionSketchMap::WriteMainGridRecord() const { WriteGridIds(m_idSketch, kMainGridKey, m_arrMainGridId); }
void CVSectionSketchMap::WriteHGridRecord() const { WriteGridIds(m_idSketch, kHGridKey, m_arrHGridId); }
void CVSectionSketchMap::WriteVGridRecord() const { WriteGridIds(m_idSketch, kVGridKey, m_arrVGridId); }
void CVSectionSketchMap::RemoveHGridRecord() const { RemoveRecord(m_idSketch, kHGridKey); }
void CVSectionSketchMap::RemoveVGridRecord() const { RemoveRecord(m_idSketch, kVGridKey); }

// Checks the ruler, notes its handle and reads the parameters. It fails for a null or invalid id,
// an entity that is not a polyline, a ruler outside the working database, or a missing record.
bool CVSectionSketchMap::ReadSketchParam() {
    if (m_idSketch.isNull() || !m_idSketch.isValid()) return false;
    AcDbPolyline* ruler = nullptr;
    if (acdbOpenObject(ruler, m_idSketch, AcDb::kForRead) != Acad::eOk || ruler == nullptr) return false;
    // A ruler from another open drawing is refused. The comparison is made while the ruler is
    // open, since the pointer is not to be used after the close.
    const bool current = ruler->database() == acdbHostApplicationServices()->workingDatabase();
    ruler->close();
    if (!current) return false;
    // TagEntity writes this handle on the sketch's entities, so it must be set before anything is
    // tagged.
    m_strSketchHandle = Tarvel::objIdToHandleStr(m_idSketch);
    const OwnedChain chain = ReadRecord(m_idSketch, kSketchParamKey);
    if (!chain) return false;
    return GuardedRead(kReadingSketch, [&] {
        // The values are gathered in a local and assigned at the end, so a read that breaks off
        // leaves the sketch's parameters as they were.
        SketchParam param;
        ChainWalker walk(chain.get());
        while (!walk.AtEnd()) {
            for (int n = 0; n < kSketchParamItems; ++n) {
                const resbuf& item = walk.Next();
                const short code = item.restype;
                // An item of an unexpected type leaves its field at the default but still uses up
                // its position, so the fields after it stay in step.
                switch (n) {
                case 0: if (code == 70) param.m_nRecordTag = item.resval.rint; break;
                case 1: if (code == 1 && item.resval.rstring != nullptr) param.m_wcStakeCode = item.resval.rstring; break;
                case 2: if (code == 40) param.m_dHScale = item.resval.rreal; break;
                case 3: if (code == 40) param.m_dVScale = item.resval.rreal; break;
                case 4: if (code == 40) param.m_dStartStake = item.resval.rreal; break;
                case 5: if (code == 40) param.m_dEndStake = item.resval.rreal; break;
                case 6: if (code == 70) param.m_nMinElev = item.resval.rint; break;
                case 7: if (code == 70) param.m_nMaxElev = item.resval.rint; break;
                default: {
                    CString text;
                    if (!TextOf(item, text)) break;
                    // Position 8 is the ground line, 9 the design line and 10 the marker, in the
                    // order they are written.
                    AcDbObjectId& id = n == 8 ? param.m_idGroundLine : n == 9 ? param.m_idDesignLine : param.m_idGcpMarker;
                    id = HandleTextToId(text);
                }
                }
            }
        }
        m_param = param;
        return true;
    });
}

bool CVSectionSketchMap::ReadDialogData() {
    if (m_idSketch.isNull()) return false;
    const OwnedChain chain = ReadRecord(m_idSketch, kDialogDataKey);
    if (!chain) return false;
    return GuardedRead(kReadingSketch, [&] {
        bool found = false;
        CVSDialogData data;
        for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
            // Items that are not binary chunks are passed over. Should there be several chunks,
            // the last one counts.
            if (!IsChunk(*item)) continue;
            CVSDialogData::Bytes bytes;
            std::memcpy(bytes.data(), ChunkOfSize(*item, CVSDialogData::kBytes), CVSDialogData::kBytes);
            data = CVSDialogData::FromBytes(bytes);
            found = true;
        }
        // Without a chunk the present settings are kept and the read reports failure, which also
        // makes Prepare fail.
        if (found) m_dlgData = data;
        return found;
    });
}

bool CVSectionSketchMap::ReadStakeLabels() {
    const OwnedChain chain = ReadRecord(m_idSketch, kStakeLabelKey);
    if (!chain) return false;
    return GuardedRead(kReadingSketch, [&] {
        std::vector<StakeLabelRecord> labels;
        StakeLabelRecord label;
        ChainWalker walk(chain.get());
        while (!walk.AtEnd()) {
            // The targets stand in the order the handles are written: stake, ground, design, fill
            // and cut.
            AcDbObjectId* ids[] = {&label.m_idStakeText, &label.m_idGroundText, &label.m_idDesignText,
                                   &label.m_idFillCutText};
            for (int n = 0; n < kStakeLabelItems; ++n) {
                const resbuf& item = walk.Next();
                if (n < 2) {
                    if (item.restype == 40) (n == 0 ? label.m_dStake : label.m_dDesignElev) = item.resval.rreal;
                    continue;
                }
                CString text;
                // The first two items are numbers, so handles start at n = 2; n = 4, for instance,
                // fills the design text's id.
                if (TextOf(item, text)) *ids[n - 2] = HandleTextToId(text);
            }
            labels.push_back(label);
        }
        // RebuildDesignLine takes the first and last labels as the range of the sketch, so the
        // order must hold whatever order was stored.
        SortByStake(labels, [](const StakeLabelRecord& r) { return r.m_dStake; });
        // The sketch's list is replaced after the whole chain has been read, so a failed read does
        // not leave it half filled.
        m_arrStakeLabel.RemoveAll();
        for (const StakeLabelRecord& each : labels)
            m_arrStakeLabel.Add(each);
        return true;
    });
}

// Rebuilds the ground points from their chunks, one chunk for each point, in stored order. Without
// a record it returns false and the ground already held stays.
bool CVSectionSketchMap::ReadGroundLine() {
    if (m_idSketch.isNull()) return false;
    const OwnedChain chain = ReadRecord(m_idSketch, kGroundLineKey);
    if (!chain) return false;
    return GuardedRead(kReadingSketch, [&] {
        ZDM::CBgzDataArray points;
        for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
            if (!IsChunk(*item)) continue;
            const unsigned char* bytes = ChunkOfSize(*item, kGroundChunk);
            ZDM::CBgzData point;
            // The offsets repeat those in WriteGroundLine, and the first 8 bytes are ignored.
            point.stake = ChunkReal(bytes, 8);
            point.elevation = ChunkReal(bytes, 16);
            point.elevation2 = ChunkReal(bytes, 24);
            std::int32_t flag = 0;
            std::memcpy(&flag, bytes + 32, sizeof flag);
            point.hasElevation2 = flag;
            points.Add(point);
        }
        // The old ground is cleared once all the points are decoded, so the file never mixes two
        // ground lines.
        m_zrgFile.RemoveAll();
        m_zrgFile.groundPoints.Append(points);
        return true;
    });
}

// A path whose record is missing or does not start with a text keeps its present value. Each
// single path is read from the first item of its record, while the list takes every text item.
void CVSectionSketchMap::ReadDataFilePaths() {
    const std::pair<const wchar_t*, CString*> paths[] = {
        {kSjgPathKey, &m_strSjgPath}, {kZrgPathKey, &m_strZrgPath}, {kRfdPathKey, &m_strRfdPath}, {kJdPathKey, &m_strJdPath}};
    for (const auto& [key, path] : paths) {
        const OwnedChain chain = ReadRecord(m_idSketch, key);
        CString text;
        if (chain && TextOf(*chain, text)) *path = text;
    }
    const OwnedChain list = ReadRecord(m_idSketch, kSjgPathListKey);
    for (const resbuf* item = list.get(); item != nullptr; item = item->rbnext) {
        CString text;
        if (TextOf(*item, text)) m_arrSjgPath.Add(text);
    }
}

// Each grid's list is replaced by what its record holds, so a removed record leaves that grid's
// list empty after loading.
void CVSectionSketchMap::ReadGridRecords() {
    ReadMainGridRecord();
    ReadHGridRecord();
    ReadVGridRecord();
}

void CVSectionSketchMap::ReadMainGridRecord() { ReadGridIds(m_idSketch, kMainGridKey, m_arrMainGridId); }
void CVSectionSketchMap::ReadHGridRecord() { ReadGridIds(m_idSketch, kHGridKey, m_arrHGridId); }
void CVSectionSketchMap::ReadVGridRecord() { ReadGridIds(m_idSketch, kVGridKey, m_arrVGridId); }

} // namespace gradeworks::sketch
