#include "schedules/generators/ctrlpntgen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "commonkit/strtools.h"

#include <cstdlib>

CCtrlPntTable::CCtrlPntTable() : CDrawTable(nullptr) {
    m_nTableType = kCtrlPntTable;
}

int CCtrlPntTable::ComparePointNumbers(const CString& a, const CString& b) {
    const bool aNumber = KV::IsNum(a), bNumber = KV::IsNum(b);
    if (aNumber && bNumber) {
        double left = 0, right = 0;
        KV::ReadPlainNumber(a, left);
        KV::ReadPlainNumber(b, right);
        return left < right ? -1 : (left > right ? 1 : 0);
    }
    if (aNumber) return -1;
    if (bNumber) return 1;
    if (a.IsEmpty() || b.IsEmpty()) {
        if (a.IsEmpty() && b.IsEmpty()) return 0;
        return b.IsEmpty() ? 1 : -1;
    }
    return a.Compare(b);
}

CDrawTable::ErrorCode CCtrlPntTable::GetTableDataCtrlPntTable() {
    const CTableStyle* style = GetStyle();
    const int decimals = style != nullptr ? style->GetDataPrec() : 3;
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        CTRLPTB_STRUCT& row = m_rows[i];
        for (int cell : {2, 1, 4, 3}) row.m_text[cell] = TablePub::FormatString(row.m_text[cell], decimals, true);
        row.m_text[5] = TablePub::FormatString(row.m_text[5], decimals, false);
    }
    // Each row goes before the first placed one that it precedes, so equal
    // numbers keep their order.
    CtrlPntArray given;
    given.Copy(m_rows);
    m_rows.RemoveAll();
    for (int i = 0; i < given.GetSize(); ++i) {
        int at = static_cast<int>(m_rows.GetSize());
        for (int k = 0; k < m_rows.GetSize(); ++k) {
            if (ComparePointNumbers(given[i].m_text[0], m_rows[k].m_text[0]) < 0) {
                at = k;
                break;
            }
        }
        m_rows.InsertAt(at, given[i]);
    }
    return m_rows.GetSize() == 0 ? ReadError : Success;
}

AcDbObjectId CCtrlPntTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDCtrlPntTblEnt, CCtrlPntTableStyle>(
        page, point,
        [this, &point](CRDCtrlPntTblEnt& entity) {
            entity.SetPosition(point);
            entity.SetData(m_rows);
        },
        true, false);
}

void CCtrlPntTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.ctrlPtb, m_rows);
}
