// The phrase dialog's text fields and the placing of their text in the
// drawing through the host's commands, the dialog stepped aside meanwhile.
#include "phrasebook/dialog/phrasedialog.h"

#include "dialogsupport.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dbfiler.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "win/msgbox.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

namespace {

constexpr double kFallbackTextHeight = 2.5;
constexpr int kUnitScale = 1000;
constexpr double kPi = std::numbers::pi;

// The entity's object opened for read, or null.
AcDbEntity* OpenEntity(const ads_name entity) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return nullptr;
    AcDbEntity* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    return object;
}

struct Closer {
    void operator()(AcDbObject* object) const {
        if (object != nullptr) object->close();
    }
};
using OpenedEntity = std::unique_ptr<AcDbEntity, Closer>;

AcGePoint3d Polar(const AcGePoint3d& from, double angle, double distance) {
    const double p[3] = {from.x, from.y, from.z};
    double q[3];
    acutPolar(p, angle, distance, q);
    return AcGePoint3d(q[0], q[1], q[2]);
}

double Radians(double degrees) {
    return degrees / 180 * kPi;
}

// The paragraph text's contents on one line: its breaks and tabs as blanks.
CString OneLine(const wchar_t* contents) {
    CString text(contents != nullptr ? contents : L"");
    text.Replace(L"\\P", L" ");
    text.Replace(L"\\T", L" ");
    return text;
}

// The fixed height of the current text style, 0 when the host asks for it.
double StyleFixedHeight() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return 0;
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, db->textstyle(), AcDb::kForRead) != Acad::eOk || style == nullptr) return 0;
    const double height = style->textSize();
    style->close();
    return height;
}

// The drawing's scale, 1000 when it has none.
int DrawingScale() {
    int scale = kUnitScale;
    if (!DL::GetDrawingScale(scale)) scale = kUnitScale;
    return scale;
}

} // namespace

namespace phrasebook {

double StandardTextHeight() {
    double height = kFallbackTextHeight;
    if (!DL::GetTextHeight(height)) height = kFallbackTextHeight;
    return height;
}

} // namespace phrasebook

bool CPHRASEBOOKDialog::MeasureText(const ads_name entity, double marginX, double marginY) {
    OpenedEntity object(OpenEntity(entity));
    if (!object) return false;
    AcGePoint3d p;
    double r = 0, h = 0, w = 0;
    if (auto* text = AcDbText::cast(object.get())) {
        p = text->position();
        r = text->rotation();
        resbuf* data = acdbEntGet(entity);
        ads_point lowerLeft, upperRight;
        const int rc = data != nullptr ? acedTextBox(data, lowerLeft, upperRight) : RTERROR;
        if (data != nullptr) acutRelRb(data);
        if (rc != RTNORM) return false;
        h = upperRight[1] - lowerLeft[1];
        w = upperRight[0] - lowerLeft[0];
        if (std::fabs(lowerLeft[0]) > road::kSamePoint) p = Polar(p, r + kPi, lowerLeft[0]);
        if (std::fabs(lowerLeft[1]) > road::kSamePoint) p = Polar(p, r + kPi / 2, lowerLeft[1]);
    } else if (auto* mtext = AcDbMText::cast(object.get())) {
        r = mtext->rotation();
        h = mtext->textHeight();
        w = mtext->width();
        p = Polar(mtext->location(), r - kPi / 2, h);
    } else {
        return false;
    }
    w += 2 * marginX;
    p = Polar(p, r + kPi, marginX);
    h += 2 * marginY;
    p = Polar(p, r - kPi / 2, marginY);
    m_ptLowerLeft = p;
    m_ptLowerRight = Polar(p, r, w);
    m_ptUpperRight = Polar(m_ptLowerRight, r + kPi / 2, h);
    m_ptUpperLeft = Polar(p, r + kPi / 2, h);
    m_ptCenter = Polar(Polar(p, r, w / 2), r + kPi / 2, h / 2);
    return true;
}

void CPHRASEBOOKDialog::OnHorizontal() {
    GetDlgItem(IDC_LEADER)->EnableWindow(TRUE);
    UpdateData(TRUE);
}

void CPHRASEBOOKDialog::OnVertical() {
    UpdateData(TRUE);
    GetDlgItem(IDC_LEADER)->EnableWindow(FALSE);
    m_bLeader = 0;
    UpdateData(FALSE);
}

void CPHRASEBOOKDialog::OnLeader() {
    UpdateData(TRUE);
}

void CPHRASEBOOKDialog::OnUpperFocus() {
    m_pLastFocus = &m_editUpper;
}

void CPHRASEBOOKDialog::OnLowerFocus() {
    m_pLastFocus = &m_editLower;
}

void CPHRASEBOOKDialog::AppendPhrase(const CString& text) {
    if (m_pLastFocus == &m_editLower)
        m_strLower += text;
    else
        m_strUpper += text;
}

void CPHRASEBOOKDialog::OnListClick(NMHDR* header, LRESULT* result) {
    if (result != nullptr) *result = 0;
    UpdateData(TRUE);
    auto* list = header != nullptr && header->idFrom == static_cast<UINT_PTR>(IDC_RIGHT_LIST) ? &m_listRight : &m_listLeft;
    const int selected = list->GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0) AppendPhrase(list->GetItemText(selected, 0));
    UpdateData(FALSE);
}

void CPHRASEBOOKDialog::OnPickText() {
    UpdateData(TRUE);
    BeginEditorCommand();
    CString picked;
    bool found = false;
    while (!found) {
        ads_name entity;
        ads_point at;
        const int rc = acedEntSel(L"\nESC返回 / 请选择要提取的文字:", entity, at);
        if (rc == RTCAN) break;
        if (rc != RTNORM) continue;
        OpenedEntity object(OpenEntity(entity));
        if (auto* text = AcDbText::cast(object.get())) {
            picked = text->textStringConst();
            found = true;
        } else if (auto* mtext = AcDbMText::cast(object.get())) {
            wchar_t* contents = mtext->contents();
            picked = OneLine(contents);
            acutDelString(contents);
            found = true;
        }
    }
    if (found) AppendPhrase(picked);
    CompleteEditorCommand(TRUE);
    UpdateData(FALSE);
}

int CPHRASEBOOKDialog::TextCommand(const AcGePoint3d& at, double height, const CString& text,
                                   const wchar_t* justify) {
    const double point[3] = {at.x, at.y, at.z};
    const bool asksHeight = !(StyleFixedHeight() > 0);
    if (justify != nullptr) {
        if (asksHeight)
            return acedCommand(RTSTR, L"TEXT", RTSTR, L"J", RTSTR, justify, RT3DPOINT, point, RTREAL, height, RTREAL,
                               m_dAngle, RTSTR, text.GetString(), RTNONE);
        return acedCommand(RTSTR, L"TEXT", RTSTR, L"J", RTSTR, justify, RT3DPOINT, point, RTREAL, m_dAngle, RTSTR,
                           text.GetString(), RTNONE);
    }
    if (asksHeight)
        return acedCommand(RTSTR, L"TEXT", RT3DPOINT, point, RTREAL, height, RTREAL, m_dAngle, RTSTR,
                           text.GetString(), RTNONE);
    return acedCommand(RTSTR, L"TEXT", RT3DPOINT, point, RTREAL, m_dAngle, RTSTR, text.GetString(), RTNONE);
}

void CPHRASEBOOKDialog::PlaceHorizontal(const AcGePoint3d& at, const AcGePoint3d& leaderStart, double height) {
    const double r = Radians(m_dAngle);
    TextCommand(at, height, m_strUpper, nullptr);
    ads_name upper;
    if (acdbEntLast(upper) != RTNORM) return;
    MeasureText(upper, 0, 0);
    const AcGePoint3d below = Polar(at, r - kPi / 2, m_ptLowerLeft.distanceTo(m_ptUpperLeft));
    TextCommand(below, height, m_strLower, nullptr);
    if (!m_bLeader) return;
    MeasureText(upper, 0, 0);
    const AcGePoint3d upperLeft = m_ptLowerLeft, upperRight = m_ptLowerRight;
    const double upperWidth = m_ptLowerLeft.distanceTo(m_ptLowerRight);
    ads_name lower;
    if (acdbEntLast(lower) != RTNORM) return;
    MeasureText(lower, 0, 0);
    AcGePoint3d end = upperRight;
    if (m_ptLowerLeft.distanceTo(m_ptLowerRight) > upperWidth)
        end = Polar(m_ptLowerRight, r + kPi / 2, m_ptLowerLeft.distanceTo(m_ptUpperLeft));
    const double start[3] = {leaderStart.x, leaderStart.y, leaderStart.z};
    const double corner[3] = {upperLeft.x, upperLeft.y, upperLeft.z};
    const double finish[3] = {end.x, end.y, end.z};
    double width = 0;
    KV::GetCADVar(L"PLINEWID", width);
    KV::SetCADVar(L"PLINEWID", 0.0);
    acedCommand(RTSTR, L"PLINE", RT3DPOINT, start, RT3DPOINT, corner, RT3DPOINT, finish, RTSTR, L"", RTNONE);
    KV::SetCADVar(L"PLINEWID", width);
}

void CPHRASEBOOKDialog::PlaceVertical(const AcGePoint3d& at, double height) {
    const double r = Radians(m_dAngle);
    ads_name group;
    if (acedSSAdd(nullptr, nullptr, group) != RTNORM) return;
    AcGePoint3d point = at;
    const CString characters = m_strUpper + m_strLower;
    for (int i = 0; i < characters.GetLength(); ++i) {
        TextCommand(point, height, characters.Mid(i, 1), L"TC");
        ads_name last;
        if (acdbEntLast(last) != RTNORM) continue;
        acedSSAdd(last, group, group);
        if (MeasureText(last, 0, 0)) point = Polar(point, r - kPi / 2, m_ptLowerLeft.distanceTo(m_ptUpperLeft));
    }
    std::int32_t count = 0;
    acedSSLength(group, &count);
    if (count > 0) {
        resbuf* answers = acutBuildList(RTSTR, L"-group", RTSTR, L"c", RTSTR, L"*", RTSTR, L"a", RTNONE);
        resbuf* tail = answers;
        while (tail != nullptr && tail->rbnext != nullptr)
            tail = tail->rbnext;
        for (std::int32_t i = 0; i < count && tail != nullptr; ++i) {
            resbuf* member = acutNewRb(RTENAME);
            acedSSName(group, i, member->resval.rlname);
            tail->rbnext = member;
            tail = member;
        }
        if (tail != nullptr) {
            tail->rbnext = acutNewRb(RTSTR);
            tail->rbnext->resval.rstring = acutNewString(L"");
        }
        acedCmd(answers);
        acutRelRb(answers);
    }
    acedSSFree(group);
}

void CPHRASEBOOKDialog::OnApply() {
    if (!UpdateData(TRUE)) return;
    if (m_strUpper.IsEmpty()) {
        AfxMessageBox(L"插入字符串不能为空！");
        m_editUpper.SetFocus();
        return;
    }
    int echo = 1;
    KV::GetCADVar(L"CMDECHO", echo);
    KV::SetCADVar(L"CMDECHO", 0);
    BeginEditorCommand();
    auto restore = [&] {
        KV::SetCADVar(L"CMDECHO", echo);
        CompleteEditorCommand(TRUE);
        m_tooltip.Activate(TRUE);
    };
    ads_point start{}, at{};
    if (m_bLeader) {
        if (acedGetPoint(nullptr, L"\n引线起点:", start) != RTNORM ||
            acedGetPoint(start, L"\n下一点:", at) != RTNORM) {
            restore();
            return;
        }
    } else if (acedGetPoint(nullptr, L"\n选择标注点(写文字起点):", at) != RTNORM) {
        restore();
        return;
    }
    double height = phrasebook::StandardTextHeight();
    if (m_dHeight > 0) height = m_dHeight;
    height = height * DrawingScale() / kUnitScale;
    const AcGePoint3d point(at[0], at[1], at[2]);
    if (m_nLayout == 1)
        PlaceVertical(point, height);
    else
        PlaceHorizontal(point, AcGePoint3d(start[0], start[1], start[2]), height);
    restore();
}
