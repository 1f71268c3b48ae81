// The graded slope component.
#include "sectionwork/slopes/stepslope.h"

#include "sectionwork/calc/slopefields.h"

#include "commonkit/debugtrace.h"

#include "base/winconst.h"
#include "mfc/exceptions.h"
#include "ui/propgrid.h"
#include "xml/markupio.h"

#include <cmath>
#include <typeinfo>
#include <utility>

namespace {
// Models a slope as an ordered list of steps, each laying a slope line and then a platform. A step
// holds all three platform objects at once, and PlatformType picks the one that is drawn, shown
// and saved. The list travels to and from the property grid, the calculation record and XML, and
// each reader replaces the whole list. Grid reading relies on the item order that grid filling
// sets up, and the record keeps the inverse of the step's grade.
constexpr const wchar_t* kStepPlatformName = L"平台";
constexpr double kStepMarginMin = 0.0001; // margins up to this draw no line

// Runs before the index is cast to size_t, where a negative value would become a huge one. The MFC
// helper throws a pointer, which the catcher has to delete.
void CheckStepIndex(const std::vector<CStepSlope::StepData>& steps, int index) {
    if (index < 0 || index >= static_cast<int>(steps.size())) AfxThrowInvalidArgException();
}
} // namespace

// ---- StepData ----

CStepSlope::StepData::StepData() {
    // The grid lists the strip under this name and ReadPropertyGrid matches the text against it,
    // so it has to hold for each step.
    Shoulder.SetName(kStepPlatformName);
}
CStepSlope::StepData::StepData(const StepData& other) {
    *this = other;
}
CStepSlope::StepData& CStepSlope::StepData::operator=(const StepData& other) {
    Height = other.Height;
    Grade = other.Grade;
    LeftDist = other.LeftDist;
    RightDist = other.RightDist;
    PlatformType = other.PlatformType;
    Shoulder = other.Shoulder;
    RectGutter = other.RectGutter;
    TrapeGutter = other.TrapeGutter;
    // Copying the shoulder can bring another name along, so it is set again. Vector growth and
    // std::swap pass through this assignment too, which keeps the name steady.
    Shoulder.SetName(kStepPlatformName);
    return *this;
}
// The reference points into this step, so it must not be kept across a change of the Steps vector.
CSlopeModule& CStepSlope::StepData::Platform() {
    return PlatformType == 0 ? static_cast<CSlopeModule&>(Shoulder)
           : PlatformType == 1 ? static_cast<CSlopeModule&>(RectGutter)
                               : static_cast<CSlopeModule&>(TrapeGutter);
}
const CSlopeModule& CStepSlope::StepData::Platform() const {
    return const_cast<StepData*>(this)->Platform();
}

// ---- CStepSlope ----

CStepSlope::CStepSlope() : CSlopeModule(L"分级放坡", true) {
    // A new slope starts with one step of height 1 and grade 1:1. Code that builds its own list
    // has to clear Steps first.
    AddStep(1.0, 1.0, CShoulder(), 0, 0);
}
CStepSlope::CStepSlope(const CStepSlope& other) : CSlopeModule(other) {
    *this = other;
}
CStepSlope& CStepSlope::operator=(const CStepSlope& other) {
    MinSlopeH = other.MinSlopeH;
    Steps = other.Steps;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CStepSlope::Clone() const {
    return CloneOf(*this);
}

void CStepSlope::AddStep(double height, double grade, const CSlopeModule& platform, double leftDist,
                         double rightDist) {
    StepData step;
    step.Height = height;
    step.Grade = grade;
    step.LeftDist = leftDist;
    step.RightDist = rightDist;
    // On a polymorphic reference typeid gives the object's real class, so a class derived from
    // CShoulder would not match. Without a match the step keeps type 0 and its default strip.
    const std::type_info& kind = typeid(platform);
    if (kind == typeid(CShoulder)) {
        step.PlatformType = 0;
        step.Shoulder = static_cast<const CShoulder&>(platform);
        step.Shoulder.SetName(kStepPlatformName);
    } else if (kind == typeid(CRectGutter)) {
        step.PlatformType = 1;
        step.RectGutter = static_cast<const CRectGutter&>(platform);
    } else if (kind == typeid(CTrapeGutter)) {
        step.PlatformType = 2;
        step.TrapeGutter = static_cast<const CTrapeGutter&>(platform);
    }
    Steps.push_back(step);
}

// Changes the choice alone. The values of all three platforms stay in the step, so switching back
// brings the former ones up again.
void CStepSlope::SetPlatformType(int index, int type) {
    CheckStepIndex(Steps, index);
    Steps[static_cast<std::size_t>(index)].PlatformType = type;
}

void CStepSlope::SwapSteps(int a, int b) {
    // Both indexes are checked before anything moves, so a bad one leaves the order as it was.
    CheckStepIndex(Steps, a);
    CheckStepIndex(Steps, b);
    std::swap(Steps[static_cast<std::size_t>(a)], Steps[static_cast<std::size_t>(b)]);
}

// A gutter's items stand between the two margins: left margin at 0, gutter values from 1, right
// margin last. ReadPropertyGrid depends on this order. A strip has no margins.
void CStepSlope::AddPlatformItems(int index, CXTPPropertyGridItem* item) const {
    CheckStepIndex(Steps, index);
    const StepData& step = Steps[static_cast<std::size_t>(index)];
    if (step.PlatformType == 0) {
        step.Shoulder.AddItems(item);
        return;
    }
    slopegrid::AddValue(item, L"左边距(m)", step.LeftDist);
    if (step.PlatformType == 1)
        step.RectGutter.AddItems(item);
    else
        step.TrapeGutter.AddItems(item);
    slopegrid::AddValue(item, L"右边距(m)", step.RightDist);
}

// Walks outward with p as the running end, so each piece starts where the last one stopped, and
// returns the final point. Corners between pieces are recorded once by each piece, hence twice in
// the point list.
AcGePoint3d CStepSlope::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    AcGePoint3d p = start;
    const double out = Outward();
    for (StepData& step : Steps) {
        // Grade is run per unit of height: from (0, 0) with height 2, grade 1.5 and an outward
        // sign of 1, the line ends at (3, -2) in fill and (3, 2) in cut.
        AcGePoint3d e(p.x + out * step.Height * step.Grade, IsFill() ? p.y - step.Height : p.y + step.Height, p.z);
        AddPreviewLine(p, e, colorIndex);
        AddPreviewPoint(p);
        AddPreviewPoint(e);
        p = e;
        // Both margins end at this height, whatever height the gutter's sketch ends at.
        const double level = e.y;
        CSlopeModule& platform = step.Platform();
        // Must come before the platform draws: without a view its lines would be added to the
        // drawing instead of the preview.
        PassPreviewContext(platform);
        if (step.PlatformType == 0) {
            p = platform.DrawPreview(p, colorIndex);
            AppendPreviewOf(platform);
            continue;
        }
        auto margin = [&](double dist) {
            // Leaving p alone lets the next piece start right here, and no zero-length line is
            // drawn.
            if (dist <= kStepMarginMin) return;
            AcGePoint3d m(p.x + out * dist, level, p.z);
            AddPreviewLine(p, m, colorIndex);
            AddPreviewPoint(p);
            AddPreviewPoint(m);
            p = m;
        };
        margin(step.LeftDist);
        p = platform.DrawPreview(p, colorIndex);
        AppendPreviewOf(platform);
        margin(step.RightDist);
    }
    return p;
}

void CStepSlope::FillPropertyGrid() {
    CXTPPropertyGridItem* category = BeginGrid(false);
    if (!category) return;
    slopegrid::AddValue(category, L"最小坡高(m)", MinSlopeH);
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        const StepData& step = Steps[i];
        CString caption;
        caption.Format(L"第%d级", static_cast<int>(i) + 1);
        auto* item = category->AddChildItem(new CXTPPropertyGridItem(caption, L""));
        item->SetReadOnly(TRUE);
        item->Expand();
        item->SetDescription(L"使用右键菜单可以添加和删除台阶");
        // The caption counts from 1 but the item data is the index into Steps: the second step
        // shows 2 and carries 1.
        item->SetItemData(static_cast<DWORD_PTR>(i));
        slopegrid::AddValue(item, L"高度(m)", step.Height);
        slopegrid::AddValue(item, L"坡度(1:n)", step.Grade);
        // These strings keep the texts alive while the choice list holds bare pointers to them.
        // Their order matches the PlatformType numbers, which SetCurrent below relies on.
        const CString shoulder = step.Shoulder.GetName(), rect = step.RectGutter.GetName(),
                      trape = step.TrapeGutter.GetName();
        CXTPPropertyGridItem* type = slopegrid::AddChoice(item, L"平台类型", step.Platform().GetName(),
                                                          {shoulder.GetString(), rect.GetString(), trape.GetString()});
        type->GetConstraints()->SetCurrent(step.PlatformType);
        AddPlatformItems(static_cast<int>(i), type);
    }
    category->Expand();
}

void CStepSlope::ReadPropertyGrid() {
    const CXTPPropertyGridItem* category = BeginReadGrid();
    if (!category) return;
    MinSlopeH = slopegrid::Value(category, 1, true);
    // The list is rebuilt from fresh steps, so only the chosen platform's values are read. Those
    // of the other two, and the margins beside a strip, go back to their defaults.
    Steps.clear();
    const StepData fresh;
    // Child 0 is the component type and child 1 the minimum height, so steps start at 2.
    for (int i = 2; i < category->GetChildCount(); ++i) {
        const CXTPPropertyGridItem* item = category->GetChild(i);
        StepData step;
        step.Height = slopegrid::Value(item, 0, true);
        step.Grade = slopegrid::Value(item, 1, true);
        const CXTPPropertyGridItem* type = item->GetChild(2);
        // A missing type item yields a text that names no platform. The step is then dropped
        // before rightMargin, which uses type unchecked, can run.
        const CString text = type ? type->GetValue() : CString();
        // Found by caption because the number of gutter items before it depends on the gutter; 0
        // when there is none.
        auto rightMargin = [&] {
            for (int c = 0; c < type->GetChildCount(); ++c)
                if (type->GetChild(c)->GetCaption() == L"右边距(m)") return slopegrid::Value(type, c, true);
            return 0.0;
        };
        if (text.CompareNoCase(fresh.Shoulder.GetName()) == 0) {
            step.PlatformType = 0;
            step.Shoulder.ReadItems(type, 0);
        } else if (text.CompareNoCase(fresh.RectGutter.GetName()) == 0) {
            step.PlatformType = 1;
            step.LeftDist = slopegrid::Value(type, 0, true);
            step.RectGutter.ReadItems(type, 1);
            step.RightDist = rightMargin();
        } else if (text.CompareNoCase(fresh.TrapeGutter.GetName()) == 0) {
            step.PlatformType = 2;
            step.LeftDist = slopegrid::Value(type, 0, true);
            step.TrapeGutter.ReadItems(type, 1);
            step.RightDist = rightMargin();
        } else {
            continue; // a platform of no known kind: the step is dropped
        }
        Steps.push_back(step);
    }
}

HDM::CSlpData CStepSlope::ToSlpData() const {
    HDM::CSlpData data;
    data.m_nComType = HDM::CSlpData::kBenched;
    slp::SetForced(data, !IsFree());
    slp::StepMinSlopeH(data) = MinSlopeH;
    for (const StepData& step : Steps) {
        HDM::CStepSlpData record;
        slp::Height(record) = step.Height;
        slp::Ratio(record) = step.Grade == 0 ? kVerticalStepRatio : 1.0 / step.Grade;
        HDM::CStepSlpGully& gully = slp::Gully(record);
        if (step.PlatformType == 0) {
            slp::PlatformWidth(record) = step.Shoulder.Width;
            slp::PlatformGrade(record) = step.Shoulder.Grade;
        } else {
            // Marks the platform as a gutter, since FromSlpData takes a width above 0 for a strip.
            // Margins go into the record in this branch alone.
            slp::PlatformWidth(record) = -1;
            slp::LeftDist(gully) = step.LeftDist;
            slp::RightDist(gully) = step.RightDist;
            if (step.PlatformType == 1) {
                slp::IsRect(gully) = true;
                slp::InsideH(gully) = step.RectGutter.InsideH;
                slp::OutsideH(gully) = step.RectGutter.OutsideH;
                slp::BottomW(gully) = step.RectGutter.BottomW;
            } else {
                slp::IsRect(gully) = false;
                slp::InsideH(gully) = step.TrapeGutter.InsideH;
                slp::OutsideH(gully) = step.TrapeGutter.OutsideH;
                slp::BottomW(gully) = step.TrapeGutter.BottomW;
                slp::InsideGrade(gully) = step.TrapeGutter.InsideGrade;
                slp::OutsideGrade(gully) = step.TrapeGutter.OutsideGrade;
            }
        }
        slp::Steps(data).Add(record);
    }
    return data;
}

void CStepSlope::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    Steps.clear();
    MinSlopeH = slp::StepMinSlopeH(data);
    const HDM::CStepSlpArray& records = slp::Steps(data);
    for (int i = 0; i < records.GetSize(); ++i) {
        const HDM::CStepSlpData& record = records[i];
        const HDM::CStepSlpGully& gully = slp::Gully(record);
        StepData step;
        // The sign is dropped, then the size decides: 1e8 or more is vertical (grade 0), below
        // 1e-8 becomes grade 1, and anything between is inverted, so 0.5 gives 2. The level test
        // also keeps zero out of the division.
        const double ratio = std::fabs(slp::Ratio(record));
        if (ratio >= kVerticalStepRatio) {
            step.Grade = 0;
        } else if (ratio < kLevelStepRatio) {
            DebugPrintf(L"\nUnexpect: graded slope step %d with a level ratio, read with grade 1", i + 1);
            step.Grade = 1.0;
        } else {
            step.Grade = 1.0 / ratio;
        }
        step.Height = slp::Height(record);
        step.LeftDist = slp::LeftDist(gully);
        step.RightDist = slp::RightDist(gully);
        // The width is tested first; the rectangle flag counts only when the width is 0 or less.
        if (slp::PlatformWidth(record) > 0) {
            step.PlatformType = 0;
            step.Shoulder.SetValues(slp::PlatformWidth(record), slp::PlatformGrade(record));
        } else if (slp::IsRect(gully)) {
            step.PlatformType = 1;
            step.RectGutter.SetValues(slp::InsideH(gully), slp::OutsideH(gully), slp::BottomW(gully));
        } else {
            step.PlatformType = 2;
            step.TrapeGutter.SetValues(slp::InsideH(gully), slp::OutsideH(gully), slp::BottomW(gully),
                                       slp::InsideGrade(gully), slp::OutsideGrade(gully));
        }
        Steps.push_back(step);
    }
}

void CStepSlope::ReadXml(XmlReader* reader) {
    Steps.clear();
    // The slope's own attributes have to be read before ReadChildren moves the reader on to the
    // steps.
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    MinSlopeH = slopexml::Real(reader, L"MinSlopeH");
    slopexml::ReadChildren(reader, [&] {
        StepData step;
        step.Height = slopexml::Real(reader, L"Height");
        step.Grade = slopexml::Real(reader, L"Grade");
        step.PlatformType = slopexml::Int(reader, L"PlatformType");
        step.LeftDist = slopexml::Real(reader, L"LeftDist");
        step.RightDist = slopexml::Real(reader, L"RightDist");
        // Tested before Platform(), which would take a number such as 3 for the trapezoidal
        // gutter. Returning false ends the reading: earlier steps stay, this one and later ones
        // are left out.
        if (step.PlatformType < 0 || step.PlatformType > 2) {
            ShowSlopeMessage(L"分级放坡平台类型错误，不能大于2。", MB_ICONERROR);
            return false;
        }
        CSlopeModule& platform = step.Platform();
        // Fills the platform inside the local step, so this has to finish before the step is
        // copied into the list.
        slopexml::ReadChildren(reader, [&] {
            platform.ReadXml(reader);
            return true;
        });
        step.Shoulder.SetName(kStepPlatformName);
        Steps.push_back(step);
        return true;
    });
}

int CStepSlope::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"MinSlopeH", MinSlopeH);
    for (const StepData& step : Steps) {
        writer->WriteStartElement(L"Step");
        slopexml::WriteReal(writer, L"Height", step.Height);
        slopexml::WriteReal(writer, L"Grade", step.Grade);
        slopexml::WriteReal(writer, L"LeftDist", step.LeftDist);
        slopexml::WriteReal(writer, L"RightDist", step.RightDist);
        slopexml::WriteInt(writer, L"PlatformType", step.PlatformType);
        // Only the chosen platform is saved; after reloading, the other two hold their defaults.
        step.Platform().WriteXml(writer);
        writer->WriteFullEndElement();
    }
    // Closes the Slope element that WriteXmlHead opened; the result is that of this last call
    // alone.
    return writer->WriteEndElement();
}
