// The earthwork corner elevation query and correction.
#include "junctionwork/earthwork/ewkelevdlg.h"

#include "junctionwork/earthwork/ewkmodel.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadmarks.h"
#include "roadcore/frame/numbertext.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"

#include "base/dialogstyle.h"
#include "base/format.h"
#include "base/hostconst.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

namespace junctionwork {
namespace {

// Lets the user pick earthwork corner points one after another and view or correct the natural and
// design elevations stored on them. The dialog is described in memory, registered when the
// program's static objects are set up, and opened through that registration. SearchCornerElevFn
// reads both values from the picked point, passes them through the dialog's members and writes
// them back only on OK. A temporary mark shows the point in question while its dialog is open.
platform::ResourceTable TfElevTemplate() {
    platform::DialogTemplate d{.id = CTfElevModiDlg::IDD,
                               .caption = L"土方角点标高查询修改",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 180, 39},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    d.controls.push_back({0xFFFF, L"Static", L"自然标高：", kChild, {4, 5, 41, 8}});
    d.controls.push_back({0xFFFF, L"Static", L"设计标高：", kChild, {93, 5, 41, 8}});
    d.controls.push_back({CTfElevModiDlg::IDC_NATURAL, L"Edit", L"", kEdit, {46, 2, 40, 14}});
    d.controls.push_back({CTfElevModiDlg::IDC_DESIGN, L"Edit", L"", kEdit, {134, 2, 40, 14}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {29, 21, 39, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {103, 21, 39, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kTfElevResources(TfElevTemplate());

// A point without the value gives 0, so the dialog always has a number to show.
double ReadValue(const AcDbEntity* e, const wchar_t* app) {
    double value = 0;
    if (!GetEwkValue(e, app, value)) value = 0;
    return value;
}

} // namespace

CTfElevModiDlg::CTfElevModiDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kTfElevResources.Module()) {}

CString CTfElevModiDlg::Shown(double elevation) {
    return DL::FormatString(elevation, 4);
}

// On OK this turns the text back into numbers; text that is no number brings up the MFC message
// and keeps the dialog open.
void CTfElevModiDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NATURAL, m_dNatural);
    DDX_Text(dx, IDC_DESIGN, m_dDesign);
}

BOOL CTfElevModiDlg::OnInitDialog() {
    // The base class fills the boxes through DoDataExchange first, so the formatted text has to be
    // set after it or it would be overwritten. OK reads the numbers back from this text, which
    // makes the precision of Shown the precision that is stored.
    CAcUiDialog::OnInitDialog();
    SetDlgItemText(IDC_NATURAL, Shown(m_dNatural));
    SetDlgItemText(IDC_DESIGN, Shown(m_dDesign));
    return TRUE;
}

int SearchCornerElevFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    acedRetNil();
    // One filter serves every pass of the loop and is released once after it, so the loop must be
    // left by break and not by return.
    resbuf* filter = acutBuildList(RTDXF0, L"POINT", 8, kEwkCornerLayer, 0);
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        AcDbObjectId picked;
        const int status = DL::mentsel(L"\n回车退出 / 请选择土方角点:", keywords, filter, picked, at);
        // Status 2 is a picked entity, 3 and 4 end the command, and anything else asks again.
        if (status == 3 || status == 4) break;
        if (status != 2) continue;
        AcDbPoint* point = nullptr;
        if (acdbOpenObject(point, picked, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d position = point->position();
        const double natural = ReadValue(point, kNaturalElevApp), design = ReadValue(point, kDesignElevApp);
        // The point is closed before the dialog opens, because an object still open for read could
        // not be opened for write to store the new values.
        point->close();
        DebugPrintf(L"\nzr = %f,sj = %f", natural, design);
        ads_point p = {position.x, position.y, position.z};
        ads_name mark = {0, 0};
        const bool marked = RoadPub::Draw_CircVector(p, mark);
        CTfElevModiDlg dialog;
        dialog.m_dDesign = design;
        dialog.m_dNatural = natural;
        if (dialog.DoModal() == IDOK) {
            SetEwkValue(picked, kNaturalElevApp, dialog.m_dNatural);
            SetEwkValue(picked, kDesignElevApp, dialog.m_dDesign);
        }
        // The mark goes after OK and Cancel alike, but only if it was drawn; otherwise its name is
        // still zero.
        if (marked) {
            AcDbObjectId markId;
            if (acdbGetObjectId(markId, mark) == Acad::eOk) KV::Erase(markId);
        }
    }
    acutRelRb(filter);
    return RTNORM;
}

} // namespace junctionwork
