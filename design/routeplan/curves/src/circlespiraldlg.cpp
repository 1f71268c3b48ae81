// The frame of the spiral dialogs between lines and circles.
#include "routeplan/curves/circlespiraldlg.h"

#include "roadcore/curves/centreline.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "hostui/hostwnd.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ui/dialog.h"

namespace {

// The entity when it is still in the drawing (not erased); else null.
AcDbObjectId Live(AcDbObjectId id) {
    // A null id passes straight through; otherwise opening for read is the test, because
    // acdbOpenObject refuses an erased object by default.
    if (id.isNull()) return id;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    entity->close();
    return id;
}

} // namespace

BEGIN_MESSAGE_MAP(CCircleSpiralDlg, CDialog)
ON_BN_CLICKED(CCircleSpiralDlg::IDC_CLOCKWISE, &CCircleSpiralDlg::OnClockwise)
ON_BN_CLICKED(CCircleSpiralDlg::IDC_ANTICLOCKWISE, &CCircleSpiralDlg::OnAnticlockwise)
END_MESSAGE_MAP()

CCircleSpiralDlg::CCircleSpiralDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CCircleSpiralDlg::~CCircleSpiralDlg() = default;

CString CCircleSpiralDlg::Fixed(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// CDialog::OnInitDialog reaches this through UpdateData(FALSE), so the boxes are attached to their
// controls before OnInitDialog fills them.
void CCircleSpiralDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (auto& [id, box] : m_pickedBoxes)
        DDX_Control(dx, id, box);
}

BOOL CCircleSpiralDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (auto& [id, box] : m_pickedBoxes) {
        const auto text = m_texts.find(id);
        const CString shown = text != m_texts.end() ? text->second : CString();
        // The picked values as the caller formatted them.
        double value = 0;
        ui::ReadTypedNumber(shown, value);
        box.SetAllValue(value, -1e50, 1e50);
        box.SetWindowText(shown);
        box.SetReadOnly(TRUE);
    }
    // Has to agree with the radio button checked on the next line: false goes with clockwise.
    m_direction = false;
    CheckRadioButton(IDC_CLOCKWISE, IDC_ANTICLOCKWISE, IDC_CLOCKWISE);
    return TRUE;
}

// CDialog::OnOK is deliberately not called, so the dialog stays open after a design as well as
// after a refused entry. The way out is OnCancel, which does the trimming.
void CCircleSpiralDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (!Design()) return;
    // The designer may work in the drawing beside the open dialog and
    // design again.
    if (CWnd* host = acedGetAcadFrame()) {
        // A modal dialog disables its owner window, so the frame must be enabled before it can be
        // activated.
        host->EnableWindow(TRUE);
        host->SetActiveWindow();
    }
    ShowWindow(SW_SHOW);
}

void CCircleSpiralDlg::OnCancel() {
    // A spiral or pick the designer erased in the meantime is left alone.
    const AcDbObjectId first = Live(m_spiral1Id);
    // A design with one spiral leaves m_spiral2Id null, and that spiral then serves both circles.
    // A second spiral that was drawn but later erased gives null instead, so circle 2 is not
    // clipped against the first.
    const AcDbObjectId second = m_spiral2Id.isNull() ? first : Live(m_spiral2Id);
    if (!first.isNull() && !Live(m_circle1Id).isNull()) HhqxGlobe::ClipCircle(m_circle1Id, first);
    if (!second.isNull() && !Live(m_circle2Id).isNull()) HhqxGlobe::ClipCircle(m_circle2Id, second);
    if (!first.isNull() && !Live(m_lineId).isNull()) HhqxGlobe::ClipLine(m_lineId, first);
    CDialog::OnCancel();
}

// Elements with a null id, or that no longer open, are skipped. The list and both spiral ids are
// emptied together so that none names an erased entity.
void CCircleSpiralDlg::EraseDesign() {
    for (INT_PTR i = 0; i < m_curve.m_qxdyArr.GetSize(); ++i) {
        AcDbEntity* entity = nullptr;
        if (m_curve.m_qxdyArr[i].entId.isNull() ||
            acdbOpenObject(entity, m_curve.m_qxdyArr[i].entId, AcDb::kForWrite) != Acad::eOk)
            continue;
        entity->erase();
        entity->close();
    }
    m_curve.m_qxdyArr.RemoveAll();
    m_spiral1Id.setNull();
    m_spiral2Id.setNull();
}

// The drawn elements are added to m_curve, which is where EraseDesign finds them. The result is
// the first element's id, or null when nothing was drawn.
AcDbObjectId CCircleSpiralDlg::DrawAndTag(HhQx::CQxData& record) {
    record.Draw(L"AXIS", true);
    record.WriteExtendData(true, L"");
    m_curve.m_qxdyArr.Append(record.m_qxdyArr);
    return record.m_qxdyArr.IsEmpty() ? AcDbObjectId() : record.m_qxdyArr[0].entId;
}
