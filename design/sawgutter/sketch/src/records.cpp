// The sketch's records: the parameter block, the segment record and its
// comparison, the handle lists, and the chains read and written on the
// ruler.
#include "sawgutter/sketch/sketchmap.h"
#include "sketchrecords.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "dbframe/messages.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace sawgutter {

namespace {

// Copies raw bytes, so the offset need not suit the value's alignment. Nothing compares the offset
// plus the size with the length of the block; the offsets below have to keep each field inside it
// and clear of its neighbours.
template <class T> void Put(SketchParamBlock::Bytes& bytes, std::size_t at, const T& value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
template <class T> void Get(const SketchParamBlock::Bytes& bytes, std::size_t at, T& value) {
    std::memcpy(&value, bytes.data() + at, sizeof value);
}

// Offsets of the stored block.
constexpr std::size_t kAtVersion = 0;
constexpr std::size_t kAtPosition = 4;
// The two text fields are 32 bytes apart, 8 + 32 = 40 and 40 + 32 = 72. Since blocks with this
// layout are stored in drawings, moving an offset makes the existing records read wrongly.
constexpr std::size_t kAtCode = 8;
constexpr std::size_t kAtName = 40;
constexpr std::size_t kAtHScale = 72;
constexpr std::size_t kAtVScale = 80;
constexpr std::size_t kAtStart = 88;
constexpr std::size_t kAtEnd = 96;
constexpr std::size_t kAtMinHeight = 104;
constexpr std::size_t kAtMaxHeight = 108;
constexpr std::size_t kAtGrade = 112;
constexpr std::size_t kAtFromFiles = 120;

// Size of one stored handle item, including at least one closing zero.
constexpr std::size_t kHandleChunk = 32;

} // namespace

// The block starts zeroed, so gaps between fields and the tail after the last one are stored as
// zeros.
SketchParamBlock::Bytes SketchParamBlock::ToBytes() const {
    Bytes bytes{};
    Put(bytes, kAtVersion, version);
    Put(bytes, kAtPosition, designPosition);
    std::memcpy(bytes.data() + kAtCode, stakeCode.data(), kTextBytes);
    std::memcpy(bytes.data() + kAtName, roadName.data(), kTextBytes);
    // Both fields end in a zero whatever they were given.
    bytes[kAtCode + kTextBytes - 1] = 0;
    bytes[kAtName + kTextBytes - 1] = 0;
    Put(bytes, kAtHScale, hScale);
    Put(bytes, kAtVScale, vScale);
    Put(bytes, kAtStart, startStake);
    Put(bytes, kAtEnd, endStake);
    Put(bytes, kAtMinHeight, minHeight);
    Put(bytes, kAtMaxHeight, maxHeight);
    Put(bytes, kAtGrade, minGrade);
    bytes[kAtFromFiles] = fromFiles ? 1 : 0;
    return bytes;
}

// The text is taken over as stored, without forcing a closing zero here; a reader has to stop at
// the end of the array, as ReadSketchParam does.
SketchParamBlock SketchParamBlock::FromBytes(const Bytes& bytes) {
    SketchParamBlock block;
    Get(bytes, kAtVersion, block.version);
    Get(bytes, kAtPosition, block.designPosition);
    std::memcpy(block.stakeCode.data(), bytes.data() + kAtCode, kTextBytes);
    std::memcpy(block.roadName.data(), bytes.data() + kAtName, kTextBytes);
    Get(bytes, kAtHScale, block.hScale);
    Get(bytes, kAtVScale, block.vScale);
    Get(bytes, kAtStart, block.startStake);
    Get(bytes, kAtEnd, block.endStake);
    Get(bytes, kAtMinHeight, block.minHeight);
    Get(bytes, kAtMaxHeight, block.maxHeight);
    Get(bytes, kAtGrade, block.minGrade);
    // A byte other than 1 reads as false.
    block.fromFiles = bytes[kAtFromFiles] == 1;
    return block;
}

// Measures the encoded text, because a character outside ASCII can take more than one byte and a
// character count would pass names that overflow the field.
bool FitsNameField(const CString& text) {
    return platform::FromWide(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength()))).size() <=
           kMostNameBytes;
}

double StakeTolerance() {
    return DL::GetDoublePrec(-1);
}

// Stakes are compared within the drawing's tolerance and the other measures within a fixed one, so
// equality here is not strictly transitive. The index is left out: two segments that differ in
// their number alone are equal. The handle lists must agree in order as well as in content.
bool CZZCSegData::operator==(const CZZCSegData& other) const {
    const double p = StakeTolerance();
    if (m_nVersion != other.m_nVersion || m_nPartitionType != other.m_nPartitionType) return false;
    if (!KV::IsDoubleEQ(m_dStartStk, other.m_dStartStk, p) || !KV::IsDoubleEQ(m_dEndStk, other.m_dEndStk, p))
        return false;
    if (!KV::IsDoubleEQ(m_dGullySpace, other.m_dGullySpace, kSameSegmentValue) ||
        !KV::IsDoubleEQ(m_dGullyOutH, other.m_dGullyOutH, kSameSegmentValue) ||
        !KV::IsDoubleEQ(m_dShedOutH, other.m_dShedOutH, kSameSegmentValue))
        return false;
    if (m_bIsHaveShed != other.m_bIsHaveShed) return false;
    // Equal lengths are checked first, so the loops below can index both lists with one counter.
    if (m_arrPointIds.length() != other.m_arrPointIds.length() ||
        m_arrOtherIds.length() != other.m_arrOtherIds.length())
        return false;
    for (int i = 0; i < m_arrPointIds.length(); ++i)
        if (m_arrPointIds[i] != other.m_arrPointIds[i]) return false;
    for (int i = 0; i < m_arrOtherIds.length(); ++i)
        if (m_arrOtherIds[i] != other.m_arrOtherIds[i]) return false;
    return true;
}

// --- chains -------------------------------------------------------------------

OwnedChain ReadRecord(AcDbObjectId owner, const wchar_t* key) {
    // A null owner gives the same empty chain as a missing record, so callers need a single test.
    if (owner.isNull()) return OwnedChain();
    return OwnedChain(DL::ReadXRecord(owner, key));
}

// Takes over the chain and releases it on each path, also when the owner is null or the write
// fails. The caller must not touch it afterwards. A null chain just removes the old record and
// counts as success, which is how empty lists are stored.
bool ReplaceRecord(AcDbObjectId owner, const wchar_t* key, resbuf* chain) {
    if (owner.isNull()) {
        acutRelRb(chain);
        return false;
    }
    DL::RemoveXRecord(owner, key);
    bool written = true;
    if (chain != nullptr) written = DL::WriteXRecord(chain, owner, key);
    acutRelRb(chain);
    return written;
}

void RemoveRecord(AcDbObjectId owner, const wchar_t* key) {
    if (!owner.isNull()) DL::RemoveXRecord(owner, key);
}

// Makes one binary item holding its own copy of the data, so the source may be a local buffer. The
// length field is a short, which limits an item to 32767 bytes.
resbuf* ChunkItem(const void* data, std::size_t size) {
    resbuf* item = acutNewRb(310);
    if (item == nullptr) return nullptr;
    item->resval.rbinary.clen = static_cast<short>(size);
    item->resval.rbinary.buf = new char[size];
    std::memcpy(item->resval.rbinary.buf, data, size);
    return item;
}

// Adds a single item at the end in constant time. An item that already had followers would lose
// them at the next call, because the tail is set to the item itself. A null item is passed over.
void ChainBuilder::Append(resbuf* item) {
    if (item == nullptr) return;
    (m_head == nullptr ? m_head : m_tail->rbnext) = item;
    m_tail = item;
}

// Hands the chain to the caller and forgets it, so the destructor cannot release it a second time.
resbuf* ChainBuilder::Take() {
    resbuf* head = m_head;
    m_head = m_tail = nullptr;
    return head;
}

// Releases a chain that was built but not taken, for example on an early return.
ChainBuilder::~ChainBuilder() {
    acutRelRb(m_head);
}

// The key "A" with 3 gives "A_3". NumberedRecords takes names of this form apart again, so the two
// have to stay in step.
CString NumberedKey(const wchar_t* key, int n) {
    CString text;
    text.Format(L"%s_%d", key, n);
    return text;
}

// --- handle lists -----------------------------------------------------------------

bool WriteHandleList(const AcDbObjectIdArray& ids, AcDbObjectId owner, const wchar_t* key) {
    ChainBuilder chain;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* object = nullptr;
        // Null ids and entities that cannot be opened are left out, so the stored list can be
        // shorter than the given one and positions may shift. The drawing code counts on this when
        // it appends the null id of a symbol it could not draw.
        if (ids[i].isNull() || acdbOpenObject(object, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const CString handle = Tarvel::objectToHandleStr(object);
        object->close();
        char bytes[kHandleChunk] = {};
        const std::string ansi =
            platform::FromWide(std::wstring_view(handle.GetString(), static_cast<size_t>(handle.GetLength())));
        // At most 31 bytes are copied into the zeroed buffer, so the last byte stays zero. The
        // handle "2F" is stored as two characters followed by 30 zeros.
        std::memcpy(bytes, ansi.data(), std::min(ansi.size(), kHandleChunk - 1));
        chain.Append(ChunkItem(bytes, kHandleChunk));
    }
    // If no handle was collected the chain is null, and the old record is removed without a new
    // one being written.
    return ReplaceRecord(owner, key, chain.Take());
}

// Returns true when at least one handle could be turned into an id. A missing record, an empty one
// and one whose handles are all gone therefore look alike to the caller, who gets an empty list
// each time.
bool ReadHandleList(AcDbObjectIdArray& ids, AcDbObjectId owner, const wchar_t* key) {
    ids.setLogicalLength(0);
    const OwnedChain chain = ReadRecord(owner, key);
    if (!chain) return false;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
        if (item->restype != 310 || item->resval.rbinary.buf == nullptr || item->resval.rbinary.clen <= 0) continue;
        // The text ends at the first zero or at the item's length, whichever comes first, with no
        // more than 32 bytes looked at. An item without a closing zero is thus still read within
        // its bounds.
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(item->resval.rbinary.clen), kHandleChunk);
        const char* bytes = item->resval.rbinary.buf;
        const std::size_t end = static_cast<std::size_t>(std::find(bytes, bytes + length, '\0') - bytes);
        const CString text = platform::ToWide(std::string_view(bytes, end)).c_str();
        // A zero handle refers to no object; it is skipped and the rest of the list is still read.
        if (text.IsEmpty() || text == L"0") {
            DebugPrintf(L"\n 句柄为空");
            continue;
        }
        AcDbObjectId id;
        if (Tarvel::handleStrToObjId(db, text, id, true) != Acad::eOk) {
            DebugPrintf(L"\n 转换句柄失败");
            continue;
        }
        ids.append(id);
    }
    return !ids.isEmpty();
}

// --- the sketch's own records ----------------------------------------------------

bool CZZCSketchMap::GetSketchParam(SketchParamBlock& block) const {
    block = SketchParamBlock();
    block.version = 70;
    block.designPosition = m_nDesignPosition;
    const std::string code = platform::FromWide(
        std::wstring_view(m_strStakeCode.GetString(), static_cast<size_t>(m_strStakeCode.GetLength())));
    const std::string name = platform::FromWide(
        std::wstring_view(m_strRoadName.GetString(), static_cast<size_t>(m_strRoadName.GetLength())));
    // A stake code that is too long is left out and makes the result false. Unlike the name it is
    // not cut, because a shortened code would identify another road.
    const bool codeFits = code.size() <= kMostNameBytes;
    if (codeFits) std::memcpy(block.stakeCode.data(), code.data(), code.size());
    // The name is cut after its last whole character that fits.
    std::size_t keep = 0;
    while (keep < name.size()) {
        // Advancing by at least one byte keeps the loop from standing still on a byte the code
        // page cannot place. If the limit were 31, fifteen two-byte characters would keep 30
        // bytes, and the sixteenth, ending at 32, would be dropped whole.
        const std::size_t next = keep + std::max<std::size_t>(1, platform::CharacterLength(name.substr(keep)));
        if (next > kMostNameBytes) break;
        keep = next;
    }
    std::memcpy(block.roadName.data(), name.data(), keep);
    block.hScale = m_dHScale;
    block.vScale = m_dVScale;
    block.startStake = m_dStartStake;
    block.endStake = m_dEndStake;
    block.minHeight = m_nMinHeight;
    block.maxHeight = m_nMaxHeight;
    block.minGrade = m_dMinGrade;
    block.fromFiles = m_bFromFiles;
    return codeFits;
}

bool CZZCSketchMap::WriteSketchParam() const {
    SketchParamBlock block;
    // A code that does not fit stops here, before the old record is removed, so the ruler keeps
    // its previous parameters.
    if (!GetSketchParam(block)) return false;
    const SketchParamBlock::Bytes bytes = block.ToBytes();
    return ReplaceRecord(m_idRuler, kSketchParamKey, ChunkItem(bytes.data(), bytes.size()));
}

// Loads the parameters from the given ruler, or from the current one when the argument is null.
// The ruler id and its handle change even if the read then fails; the parameters themselves are
// assigned after the whole record has been accepted.
bool CZZCSketchMap::ReadSketchParam(AcDbObjectId ruler) {
    if (!ruler.isNull()) m_idRuler = ruler;
    if (m_idRuler.isNull()) return false;
    m_strRulerHandle = Tarvel::objIdToHandleStr(m_idRuler);
    const OwnedChain chain = ReadRecord(m_idRuler, kSketchParamKey);
    if (!chain) return false;
    bool any = false;
    SketchParamBlock::Bytes bytes{};
    for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
        if (item->restype != 310 || item->resval.rbinary.buf == nullptr) continue;
        // A short item is a damaged record: nothing is read past it.
        if (item->resval.rbinary.clen < static_cast<short>(SketchParamBlock::kBytes)) return false;
        // If the record has several binary items, the last one wins.
        std::memcpy(bytes.data(), item->resval.rbinary.buf, SketchParamBlock::kBytes);
        any = true;
    }
    if (!any) return false;
    const SketchParamBlock block = SketchParamBlock::FromBytes(bytes);
    // Decodes a field up to its first zero, or to the end of the array if there is none.
    const auto text = [](const std::array<char, SketchParamBlock::kTextBytes>& field) {
        const char* end = std::find(field.data(), field.data() + field.size(), '\0');
        return CString(platform::ToWide(std::string_view(field.data(), static_cast<size_t>(end - field.data()))).c_str());
    };
    m_nDesignPosition = block.designPosition;
    SetStakeCode(text(block.stakeCode));
    m_strRoadName = text(block.roadName);
    m_dHScale = block.hScale;
    m_dVScale = block.vScale;
    m_dStartStake = block.startStake;
    m_dEndStake = block.endStake;
    m_nMinHeight = block.minHeight;
    m_nMaxHeight = block.maxHeight;
    m_dMinGrade = block.minGrade;
    m_bFromFiles = block.fromFiles;
    // The base point is not part of the block and has to be fetched separately, once the ruler is
    // known.
    GetRulerBasePoint();
    return true;
}

bool CZZCSketchMap::WriteFilePaths() const {
    const std::pair<const wchar_t*, const CString*> paths[] = {{kBgsPathKey, &m_strBgsFile},
                                                               {kHdmPathKey, &m_strHdmFile},
                                                               {kCgPathKey, &m_strCgFile},
                                                               {kJkPathKey, &m_strJkFile},
                                                               {kJgPathKey, &m_strJgFile}};
    bool written = true;
    for (const auto& [key, path] : paths) {
        // An empty path removes its record. If the record stayed, the next read would bring back a
        // file the user had cleared.
        if (path->IsEmpty()) {
            RemoveRecord(m_idRuler, key);
            continue;
        }
        // The call stands on the left of && so that the remaining paths are still written after
        // one has failed.
        written = ReplaceRecord(m_idRuler, key, acutBuildList(1, path->GetString(), 0)) && written;
    }
    return written;
}

void CZZCSketchMap::ReadFilePaths() {
    const std::pair<const wchar_t*, CString*> paths[] = {{kBgsPathKey, &m_strBgsFile},
                                                         {kHdmPathKey, &m_strHdmFile},
                                                         {kCgPathKey, &m_strCgFile},
                                                         {kJkPathKey, &m_strJkFile},
                                                         {kJgPathKey, &m_strJgFile}};
    for (const auto& [key, path] : paths) {
        const OwnedChain chain = ReadRecord(m_idRuler, key);
        // A path without a record keeps the value the member already has; it is not emptied.
        if (!chain) continue;
        const resbuf* first = chain.get();
        if (first->restype == 1 && first->resval.rstring != nullptr) *path = first->resval.rstring;
    }
}

// Reads the nine values by their position in the chain and checks the group code at each. A value
// with another code, or one absent from a short chain, keeps its default. The caller's segment is
// replaced at the end, so it stays as it was when there is no record.
bool CZZCSketchMap::ReadSegmentRecord(AcDbObjectId owner, int n, CZZCSegData& segment) {
    const OwnedChain chain = ReadRecord(owner, NumberedKey(kSegDataKey, n));
    if (!chain) return false;
    CZZCSegData read;
    int position = 0;
    // Items after the ninth are ignored.
    for (const resbuf* item = chain.get(); item != nullptr && position < 9; item = item->rbnext, ++position) {
        const short code = item->restype;
        switch (position) {
        case 0: if (code == 70) read.m_nVersion = item->resval.rint; break;
        case 1: if (code == 40) read.m_dStartStk = item->resval.rreal; break;
        case 2: if (code == 40) read.m_dEndStk = item->resval.rreal; break;
        case 3: if (code == 40) read.m_dGullySpace = item->resval.rreal; break;
        case 4: if (code == 40) read.m_dGullyOutH = item->resval.rreal; break;
        case 5: if (code == 70) read.m_bIsHaveShed = item->resval.rint == 1; break;
        case 6: if (code == 40) read.m_dShedOutH = item->resval.rreal; break;
        case 7: if (code == 70) read.m_nPartitionType = item->resval.rint; break;
        // This stored index, not the record number n, selects the handle lists read below.
        // WriteSegments stores the same number in both, which keeps a segment and its lists
        // together.
        default: if (code == 70) read.m_nIndex = item->resval.rint; break;
        }
    }
    // A missing or empty list is an empty list; the segment stays.
    ReadHandleList(read.m_arrPointIds, owner, NumberedKey(kDesignLineKey, read.m_nIndex));
    ReadHandleList(read.m_arrOtherIds, owner, NumberedKey(kOtherEntitiesKey, read.m_nIndex));
    segment = read;
    return true;
}

bool CZZCSketchMap::ReadSegments(AcDbObjectId owner, SegDataArray& segments) {
    segments.clear();
    // Reading stops at the first missing number, so records 0, 1 and 3 give two segments. The
    // writer therefore has to number without gaps from zero.
    for (int n = 0;; ++n) {
        CZZCSegData segment;
        if (!ReadSegmentRecord(owner, n, segment)) break;
        segments.push_back(segment);
    }
    return !segments.empty();
}

namespace {

// The numbers n of the owner's records "<key>_n".
std::vector<int> NumberedRecords(AcDbObjectId owner, const wchar_t* key) {
    std::vector<int> numbers;
    const CString prefix = CString(key) + L"_";
    for (const CString& name : RecordKeys(owner)) {
        // The name must start with the prefix and have something after it. For the key "A" the
        // name "A_B_1" leaves "B_1", which fails the digit test, so keys that begin alike are kept
        // apart.
        if (name.GetLength() <= prefix.GetLength() || name.Left(prefix.GetLength()) != prefix) continue;
        const CString digits = name.Mid(prefix.GetLength());
        bool allDigits = true;
        for (int i = 0; i < digits.GetLength(); ++i)
            allDigits = allDigits && digits[i] >= L'0' && digits[i] <= L'9';
        int number = 0;
        if (allDigits && KV::ReadWholeInt(digits, number)) numbers.push_back(number);
    }
    return numbers;
}

} // namespace

// Replaces the owner's whole set of segments, numbering them by their place in the array.
bool CZZCSketchMap::WriteSegments(AcDbObjectId owner, const SegDataArray& segments) {
    if (owner.isNull()) return false;
    // All numbered records go first. After five segments are reduced to three, records 3 and 4
    // would otherwise remain, and ReadSegments would take them for valid segments.
    for (const wchar_t* key : {kSegDataKey, kDesignLineKey, kOtherEntitiesKey})
        for (int n : NumberedRecords(owner, key))
            RemoveRecord(owner, NumberedKey(key, n));
    bool written = true;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CZZCSegData& segment = segments[i];
        const int n = static_cast<int>(i);
        // The order of these nine values is the order ReadSegmentRecord expects. The argument list
        // is variable, so a double must follow code 40 and an integer code 70; the compiler does
        // not convert them. The last value is the place in the array, whatever index the segment
        // carries.
        resbuf* chain = acutBuildList(70, segment.m_nVersion, 40, segment.m_dStartStk, 40, segment.m_dEndStk, 40,
                                      segment.m_dGullySpace, 40, segment.m_dGullyOutH, 70,
                                      segment.m_bIsHaveShed ? 1 : 0, 40, segment.m_dShedOutH, 70,
                                      segment.m_nPartitionType, 70, n, 0);
        // As each call stands left of &&, one failed record does not keep the others from being
        // written.
        written = ReplaceRecord(owner, NumberedKey(kSegDataKey, n), chain) && written;
        written = WriteHandleList(segment.m_arrPointIds, owner, NumberedKey(kDesignLineKey, n)) && written;
        written = WriteHandleList(segment.m_arrOtherIds, owner, NumberedKey(kOtherEntitiesKey, n)) && written;
    }
    return written;
}

bool CZZCSketchMap::WriteAxisDist(const std::vector<ZDM::StakeAndDist>& list) const {
    ChainBuilder chain;
    for (const ZDM::StakeAndDist& pair : list) {
        // Each pair becomes an item of 16 bytes, the stake first and the distance after it.
        unsigned char bytes[2 * sizeof(double)];
        std::memcpy(bytes, &pair.stake, sizeof(double));
        std::memcpy(bytes + sizeof(double), &pair.distance, sizeof(double));
        chain.Append(ChunkItem(bytes, sizeof bytes));
    }
    // An empty list removes the record, so a later read reports false and not an empty list.
    return ReplaceRecord(m_idRuler, kAxisDistKey, chain.Take());
}

// Accepts items that hold several pairs as well as one: 32 bytes give two pairs, while 24 bytes
// are not a whole number of pairs and fail the read.
bool CZZCSketchMap::ReadAxisDist(std::vector<ZDM::StakeAndDist>& list) const {
    list.clear();
    const OwnedChain chain = ReadRecord(m_idRuler, kAxisDistKey);
    if (!chain) return false;
    constexpr std::size_t kPair = 2 * sizeof(double);
    std::vector<ZDM::StakeAndDist> read;
    for (const resbuf* item = chain.get(); item != nullptr; item = item->rbnext) {
        if (item->restype != 310) continue;
        const std::size_t length =
            item->resval.rbinary.clen > 0 ? static_cast<std::size_t>(item->resval.rbinary.clen) : 0;
        if (length % kPair != 0 || (length > 0 && item->resval.rbinary.buf == nullptr)) return false;
        for (std::size_t at = 0; at < length; at += kPair) {
            ZDM::StakeAndDist pair;
            std::memcpy(&pair.stake, item->resval.rbinary.buf + at, sizeof(double));
            std::memcpy(&pair.distance, item->resval.rbinary.buf + at + sizeof(double), sizeof(double));
            read.push_back(pair);
        }
    }
    // The pairs are collected apart and handed over here, so a damaged item leaves the caller with
    // an empty list and not with half of one.
    list = read;
    return true;
}

} // namespace sawgutter
