// The design line's three records on the sketch's ruler polyline.
#include "gradeworks/sketch/designline.h"
#include "recordchain.h"
#include "stakeorder.h"

#include <array>
#include <vector>

namespace gradeworks::sketch {

namespace {

// The writers and the readers below share these keys, so a changed text would no longer match what
// is already stored under the old one.
constexpr const wchar_t* kGcpDataKey = L"VSD_GCPDATA";
constexpr const wchar_t* kRefPointDataKey = L"VSD_REFPOINTDATA";
constexpr const wchar_t* kFeatureStakeKey = L"VSD_PCCSTKDATA";

// One field of an entry: a real of group 40 or a handle text of group 1.
struct EntryField {
    // Each row of the field tables sets one of the two pointers and leaves the other null; the set
    // one decides which group ReadEntries accepts at that position.
    double* real = nullptr;
    AcDbObjectId* id = nullptr;
};

// Walks the chain in entries of the fields' count, by position: an item of
// the field's group sets it, another leaves it as the entry before had it.
// A chain ending inside an entry is damaged.
template <class Record, std::size_t N, class Fields>
std::vector<Record> ReadEntries(const resbuf* chain, Fields fieldsOf) {
    std::vector<Record> records;
    // Declared outside the loop because it carries a skipped field over to the next entry;
    // declared inside, it would reset such a field to its default. In the first entry a skipped
    // field does have the default.
    Record record;
    ChainWalker walk(chain);
    while (!walk.AtEnd()) {
        // The pointers aim into the one shared record, so filling the fields fills the record that
        // is pushed below.
        const std::array<EntryField, N> fields = fieldsOf(record);
        for (const EntryField& field : fields) {
            // An item is consumed for each field even when its group does not match, which keeps
            // the positions in step. With three fields, items 0 to 2 make the first entry and
            // items 3 to 5 the second.
            const resbuf& item = walk.Next();
            if (field.real != nullptr && item.restype == 40) *field.real = item.resval.rreal;
            if (field.id != nullptr && item.restype == 1 && item.resval.rstring != nullptr)
                *field.id = HandleTextToId(item.resval.rstring);
        }
        records.push_back(record);
    }
    return records;
}

// The order must equal the one in WriteGcpData: four reals, then six handle texts. Swapping two
// fields of the same kind would go unnoticed, because the group alone cannot tell them apart.
std::array<EntryField, 10> GcpFields(GcpDrawRecord& r) {
    return {{{&r.m_dStake}, {&r.m_dGroundElev}, {&r.m_dDesignElev}, {&r.m_dRadius}, {nullptr, &r.m_idMarker},
             {nullptr, &r.m_idCurve}, {nullptr, &r.m_idCurveStart}, {nullptr, &r.m_idCurveEnd},
             {nullptr, &r.m_idPreGrade}, {nullptr, &r.m_idSuccGrade}}};
}
// Here the handle text sits between the two reals, as WriteData writes it.
std::array<EntryField, 3> RefPointFields(RefPointRecord& r) {
    return {{{&r.m_dStake}, {nullptr, &r.m_idText}, {&r.m_dElev}}};
}
std::array<EntryField, 3> FeatureStakeFields(FeatureStakeRecord& r) {
    return {{{&r.m_dStake}, {nullptr, &r.m_idText}, {nullptr, &r.m_idTick}}};
}

template <class Record> void PutRecords(CArray<Record, const Record&>& list, const std::vector<Record>& records) {
    // The list is emptied first, so a second read replaces the records instead of doubling them.
    list.RemoveAll();
    for (const Record& record : records)
        list.Add(record);
}

} // namespace

// With no records nothing is written, and whatever the owner has under the key stays as it is.
void CVSDesignLine::WriteGcpData(const AcDbObjectId& owner) const {
    if (m_arrGcp.IsEmpty()) return;
    ChainBuilder chain;
    for (int i = 0; i < m_arrGcp.GetSize(); ++i) {
        const GcpDrawRecord& r = m_arrGcp[i];
        chain.Real(r.m_dStake);
        chain.Real(r.m_dGroundElev);
        chain.Real(r.m_dDesignElev);
        chain.Real(r.m_dRadius);
        // The handles go out as texts after the reals, in the order in which GcpFields takes them
        // back.
        for (const AcDbObjectId* id : {&r.m_idMarker, &r.m_idCurve, &r.m_idCurveStart, &r.m_idCurveEnd,
                                       &r.m_idPreGrade, &r.m_idSuccGrade})
            chain.Text(IdToHandleText(*id));
    }
    ReplaceRecord(owner, kGcpDataKey, chain.Take());
}

// The three lists are stored independently, each under its own key, and an empty one is passed
// over without touching its stored record.
void CVSDesignLine::WriteData(const AcDbObjectId& owner) const {
    WriteGcpData(owner);
    if (!m_arrRefPoint.IsEmpty()) {
        ChainBuilder chain;
        for (int i = 0; i < m_arrRefPoint.GetSize(); ++i) {
            chain.Real(m_arrRefPoint[i].m_dStake);
            chain.Text(IdToHandleText(m_arrRefPoint[i].m_idText));
            chain.Real(m_arrRefPoint[i].m_dElev);
        }
        ReplaceRecord(owner, kRefPointDataKey, chain.Take());
    }
    if (!m_arrFeatureStake.IsEmpty()) {
        ChainBuilder chain;
        for (int i = 0; i < m_arrFeatureStake.GetSize(); ++i) {
            chain.Real(m_arrFeatureStake[i].m_dStake);
            chain.Text(IdToHandleText(m_arrFeatureStake[i].m_idText));
            chain.Text(IdToHandleText(m_arrFeatureStake[i].m_idTick));
        }
        ReplaceRecord(owner, kFeatureStakeKey, chain.Take());
    }
}

// Returns false when the record is missing or the guarded read fails. The member list is replaced
// last, after decoding and sorting, so an entry that cannot be decoded does not leave it half
// filled.
bool CVSDesignLine::ReadGcpData(const AcDbObjectId& owner) {
    const OwnedChain chain = ReadRecord(owner, kGcpDataKey);
    if (!chain) return false;
    return GuardedRead(kReadingSketch, [&] {
        std::vector<GcpDrawRecord> records = ReadEntries<GcpDrawRecord, 10>(chain.get(), GcpFields);
        // FindGcp searches for the first larger stake, and PrepareRun uses one index for both
        // records and grade points, so both depend on this ascending order.
        SortByStake(records, [](const GcpDrawRecord& r) { return r.m_dStake; });
        PutRecords(m_arrGcp, records);
        return true;
    });
}

// The grade change points are required; the other two records are optional. A missing optional
// record is no failure and leaves its member list unchanged, while one that is present but
// unreadable returns false.
bool CVSDesignLine::ReadData(const AcDbObjectId& owner) {
    if (owner.isNull() || !ReadGcpData(owner)) return false;
    const OwnedChain refPoints = ReadRecord(owner, kRefPointDataKey);
    if (refPoints) {
        const bool read = GuardedRead(kReadingSketch, [&] {
            std::vector<RefPointRecord> records = ReadEntries<RefPointRecord, 3>(refPoints.get(), RefPointFields);
            SortByStake(records, [](const RefPointRecord& r) { return r.m_dStake; });
            PutRecords(m_arrRefPoint, records);
            return true;
        });
        if (!read) return false;
    }
    const OwnedChain features = ReadRecord(owner, kFeatureStakeKey);
    if (!features) return true;
    return GuardedRead(kReadingSketch, [&] {
        // Feature stakes keep their stored order, since they are walked one by one and not
        // searched by stake.
        PutRecords(m_arrFeatureStake, ReadEntries<FeatureStakeRecord, 3>(features.get(), FeatureStakeFields));
        return true;
    });
}

void CVSDesignLine::GcpRecordsToGrades(ZDM::CZdmSjgFile& data) const {
    // With fewer than two points there is no grade line, and data is left as it was, not emptied.
    // Drag therefore empties its own file before calling this.
    if (m_arrGcp.GetSize() < 2) return;
    data.RemoveAll();
    for (int i = 0; i < m_arrGcp.GetSize(); ++i)
        data.gradePoints.Add(ZDM::CBgsData(m_arrGcp[i].m_dStake, m_arrGcp[i].m_dDesignElev, m_arrGcp[i].m_dRadius));
}

// The target is emptied even when there are no reference points; each point gets an empty text as
// its third value.
void CVSDesignLine::GetRfdData(ZDM::CRfdDataArray& points) const {
    points.RemoveAll();
    for (int i = 0; i < m_arrRefPoint.GetSize(); ++i)
        points.Add(ZDM::CRfdData(m_arrRefPoint[i].m_dStake, m_arrRefPoint[i].m_dElev, CString()));
}

} // namespace gradeworks::sketch
