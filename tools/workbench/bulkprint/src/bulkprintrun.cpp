// Gathering the sheets (the pick button), whole-layout sheets and the print
// run with its PLOT commands.
#include "workbench/bulkprint/bulkprintdlg.h"

#include "printsupport.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "dbframe/resbuflist.h"
#include "drafting/rbutil.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/texts.h"
#include "roadstore/htmlview.h"

#include "base/winconst.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dblayout.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "win/msgbox.h"
#include "win/printers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <utility>

namespace {

using workbench::printsupport::kModelLayout;
using workbench::printsupport::SelectedText;

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kWindowSheet = L"框选范围";
// Used in two ways: as the content of the string handed to KV::GetEntAppName, which then holds the
// entity's application name, and as the filter with which GatherLayout looks for frames.
constexpr const wchar_t* kFramePattern = L"BORDER*";
constexpr const wchar_t* kFrameFilter = L"BORDER_*";
// The extended data group that holds an application name. In the filters it follows -3, which
// opens the extended data part.
constexpr int kAppGroup = 1001;
// The run's scale stands for fit to paper when it lies this near -1.0 (the
// marker, not a measure).
constexpr double kFitMarkerTolerance = 0.00001;
constexpr double kFitScale = -1.0;

// The host's PLOT command with the answers.
int SendToHost(const std::vector<CPlotAnswer>& answers) {
    resbuf* head = nullptr;
    // Points at the link to be filled next, so the first item and the later ones are appended the
    // same way. Without answers the head stays null.
    resbuf** tail = &head;
    for (const CPlotAnswer& answer : answers) {
        resbuf* item = acutNewRb(answer.isPoint ? RTPOINT : RTSTR);
        if (answer.isPoint) {
            item->resval.rpoint[0] = answer.point.x;
            item->resval.rpoint[1] = answer.point.y;
            item->resval.rpoint[2] = 0.0;
        } else {
            // The buffer needs its own copy, because acutRelRb frees the string together with the
            // item.
            item->resval.rstring = acutNewString(answer.text);
        }
        *tail = item;
        tail = &item->rbnext;
    }
    const int status = acedCmd(head);
    acutRelRb(head);
    return status;
}

// Created at the first call and shared by SetPlotSender and PlotOne. While it is empty, PlotOne
// sends the answers to the host through SendToHost.
workbench::PlotSender& TheSender() {
    static workbench::PlotSender sender;
    return sender;
}

CPlotAnswer Text(const wchar_t* text) {
    return {false, text, AcGePoint2d()};
}

CPlotAnswer Point(const AcGePoint3d& point) {
    return {true, CString(), AcGePoint2d(point.x, point.y)};
}

// Whether the entity lies on the layout ("Model": model space). The filters
// name the frame's application only; the space and the layout are the
// owner's, tested here (the layout's block holds the entity).
bool OnLayout(AcDbObjectId entity, const CString& layout) {
    AcDbEntity* object = nullptr;
    if (acdbOpenObject(object, entity, AcDb::kForRead) != Acad::eOk) return false;
    // The path goes from the entity to its owner block, from there to the block's layout and to
    // the layout's name. Each object is closed before the next is opened.
    const AcDbObjectId owner = object->ownerId();
    object->close();
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, owner, AcDb::kForRead) != Acad::eOk) return false;
    const AcDbObjectId layoutId = record->getLayoutId();
    record->close();
    AcDbLayout* found = nullptr;
    // A block that belongs to no layout has a null layout id, so the open fails and an entity
    // nested in an ordinary block counts as lying on no layout.
    if (acdbOpenObject(found, layoutId, AcDb::kForRead) != Acad::eOk) return false;
    const wchar_t* name = nullptr;
    found->getLayoutName(name);
    const bool same = name != nullptr && layout.CompareNoCase(name) == 0;
    found->close();
    return same;
}

// The ids of the frames of the application (a pattern) on the layout, in
// the drawing's order.
AcDbObjectIdArray FramesOn(const wchar_t* app, const CString& layout) {
    AcDbObjectIdArray on;
    // The selection covers the whole drawing, every space included, so OnLayout has to sort out
    // the frames of the wanted layout afterwards.
    Tarvel::CResbufList filter(acutBuildList(-3, kAppGroup, app, 0));
    Tarvel::CAcSelSet frames;
    if (frames.allSelect(filter.data()) != Tarvel::CAcSelSet::kSelected) return on;
    AcDbObjectIdArray ids;
    frames.asArray(ids);
    for (int i = 0; i < ids.length(); ++i)
        if (OnLayout(ids[i], layout)) on.append(ids[i]);
    return on;
}

// The part of a frame's application name after its last '_'.
CString Series(const CString& app) {
    const int underscore = app.ReverseFind(L'_');
    return underscore >= 0 ? app.Mid(underscore + 1) : app;
}

} // namespace

// Each entry answers one prompt of the PLOT command, in the order in which the prompts come. An
// entry added, dropped or moved shifts every answer after it, so changes here must follow the
// command's dialogue exactly.
std::vector<CPlotAnswer> PlotAnswers(const CPlotRequest& r) {
    std::vector<CPlotAnswer> answers = {Text(L"_plot"), Text(L"Y"),    Text(r.layout),
                                        Text(r.device), Text(r.paper), Text(L"")};
    // The two answers together encode the four rotations: 0 gives L and N, 1 gives P and N, 2
    // gives L and Y, 3 gives P and Y.
    answers.push_back(Text(r.rotation == 1 || r.rotation == 3 ? L"P" : L"L"));
    answers.push_back(Text(r.rotation >= 2 ? L"Y" : L"N"));
    answers.push_back(Text(L"W"));
    answers.push_back(Point(r.first));
    answers.push_back(Point(r.second));
    CString text;
    // The marker is compared with a tolerance as it is a floating-point value. It sends F for fit;
    // a ratio of 500 is sent as 500.000 and one of 0.5 as 0.500.
    if (std::fabs(r.scale - kFitScale) < kFitMarkerTolerance)
        text = L"F";
    else
        text.Format(L"%.3f", r.scale);
    answers.push_back(Text(text));
    // Centring takes precedence over the offsets. Otherwise both go into a single answer: 5 and
    // -2.5 become 5.000,-2.500.
    if (r.centre)
        text = L"C";
    else
        text.Format(L"%.3f,%.3f", r.offsetX, r.offsetY);
    answers.push_back(Text(text));
    answers.push_back(Text(r.plotStyle ? L"Y" : L"N"));
    answers.push_back(Text(r.plotStyle ? r.styleTable.GetString() : L""));
    // An empty layout name means model space. The closing prompts differ between model space and a
    // layout, and again between file and printer, so there are four endings. With the fifteen
    // answers before them they make 21 for model space to file, 20 for model space to a printer,
    // 23 for a layout to file and 22 for a layout to a printer.
    if (r.layout.IsEmpty()) {
        answers.insert(answers.end(), {Text(L""), Text(L"")});
        if (r.toFile)
            answers.insert(answers.end(), {Text(L"Y"), Text(r.file), Text(L""), Text(L"")});
        else
            answers.insert(answers.end(), {Text(L"N"), Text(L""), Text(L"")});
    } else if (r.toFile) {
        answers.insert(answers.end(), {Text(L""), Text(L""), Text(L""), Text(L""), Text(L"Y"), Text(r.file),
                                       Text(L""), Text(L"")});
    } else {
        answers.insert(answers.end(),
                       {Text(L""), Text(L""), Text(L"N"), Text(L""), Text(L"N"), Text(L"N"), Text(L"Y")});
    }
    return answers;
}

// Characters that Windows forbids in file names, and control characters, are each replaced by one
// underscore, so the length stays the same: A/B:1 becomes A_B_1. It is meant for a bare name, not
// a path, whose backslashes and drive colon would be lost.
CString PlainFileName(const CString& text) {
    CString plain = text;
    for (int i = 0; i < plain.GetLength(); ++i) {
        const wchar_t c = plain[i];
        if (c < L' ' || c == 0x7F || std::wcschr(L"\\/:*?\"<>|", c) != nullptr) plain.SetAt(i, L'_');
    }
    return plain;
}

CString PlotFileName(const CString& folder, const CPlotSheet& sheet, bool wholeLayout) {
    const bool closed = !folder.IsEmpty() && folder[folder.GetLength() - 1] == L'\\';
    CString name;
    if (wholeLayout) {
        name.Format(closed ? L"%s%s.plt" : L"%s\\%s.plt", folder.GetString(),
                    PlainFileName(sheet.layout).GetString());
    } else {
        name.Format(closed ? L"%s%s%d.plt" : L"%s\\%s%d.plt", folder.GetString(),
                    PlainFileName(sheet.name).GetString(), sheet.page);
    }
    return name;
}

namespace workbench {

// Hands back the sender that was in place, so a caller can restore it later; setting an empty one
// returns plotting to the host's command.
PlotSender SetPlotSender(PlotSender sender) {
    return std::exchange(TheSender(), std::move(sender));
}

// The plots are sent from within OnPrint, so they have been issued by the time DoModal returns.
INT_PTR RunBulkPrint() {
    CBulkPrintDlg dialog;
    return dialog.DoModal();
}

} // namespace workbench

// Besides telling the space, it stores the current layout's name in m_strCurLayout, which the
// gathering methods rely on. False means the active block could not be opened; modelSpace is then
// left untouched and OnPick goes on without comparing the spaces.
bool CBulkPrintDlg::CheckSpace(bool& modelSpace) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, acdbLayoutManager()->getActiveLayoutBTRId(), AcDb::kForRead) != Acad::eOk)
        return false;
    const wchar_t* name = nullptr;
    record->getName(name);
    modelSpace = name != nullptr && CString(name).CompareNoCase(L"*model_space") == 0;
    const AcDbObjectId layoutId = record->getLayoutId();
    record->close();
    if (modelSpace) {
        m_strCurLayout = kModelLayout;
        return true;
    }
    AcDbLayout* layout = nullptr;
    if (acdbOpenObject(layout, layoutId, AcDb::kForRead) == Acad::eOk) {
        const wchar_t* layoutName = nullptr;
        layout->getLayoutName(layoutName);
        m_strCurLayout = layoutName != nullptr ? layoutName : L"";
        layout->close();
    }
    return true;
}

// Fills only the two corners, from the frame's extents, and leaves page, name and layout to the
// caller. The typed open fails for anything that is not a block reference, and on failure the
// sheet is unchanged.
bool CBulkPrintDlg::SheetOfFrame(AcDbObjectId id, CPlotSheet& sheet) const {
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, id, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents extents;
    const bool ok = reference->getGeomExtents(extents) == Acad::eOk;
    reference->close();
    if (!ok) return false;
    sheet.first = extents.minPoint();
    sheet.second = extents.maxPoint();
    return true;
}

void CBulkPrintDlg::SortSheets() {
    // The sort is stable, so sheets with the same page number keep the order in which they were
    // gathered.
    std::stable_sort(m_sheets.begin(), m_sheets.end(),
                     [](const CPlotSheet& a, const CPlotSheet& b) { return a.page < b.page; });
}

void CBulkPrintDlg::OnPick() {
    UpdateData(TRUE);
    // Gives the drawing editor control so that the user can pick in it. Every way out from here on
    // has to pass CompleteEditorCommand, or the dialog would not get control back.
    BeginEditorCommand();
    DL::HideToolTip();
    bool modelSpace = false;
    // The chosen space must be the one now active, since the picks happen there; a mismatch is
    // reported and the earlier sheets are kept.
    if (CheckSpace(modelSpace)) {
        if (m_nLayouts == 1 && modelSpace) {
            KV::ShowMessage(m_hWnd, L"当前处于模型空间中,请切换到布局空间内操作!", L"!");
            CompleteEditorCommand(TRUE);
            return;
        }
        if (m_nLayouts == 0 && !modelSpace) {
            KV::ShowMessage(m_hWnd, L"当前处于布局空间中,请切换到模型空间内操作!", L"!");
            CompleteEditorCommand(TRUE);
            return;
        }
    }
    switch (m_comRange.GetCurSel()) {
    case 0:
        GatherWindow();
        break;
    case 1:
        GatherSelected();
        break;
    case 2:
        GatherFound();
        break;
    default:
        break;
    }
    // Changed: the page lists always follow the sheet list, also after a
    // gathering that ended early.
    FillPageRange();
    CompleteEditorCommand(TRUE);
}

void CBulkPrintDlg::GatherWindow() {
    // The old sheets go before the prompts, so cancelling either point leaves no sheets rather
    // than the previous window.
    m_sheets.clear();
    ads_point first;
    if (acedGetPoint(nullptr, L"\n请选择范围(第一点):", first) != RTNORM) return;
    const AcGePoint3d base(first[0], first[1], first[2]);
    Tarvel::CAcUiPrCorner corner(L"\n请选择范围(第二点)", nullptr, base);
    corner.setUseDashedLine(true);
    if (corner.go() != Tarvel::CAcUiPrBase::kNormal) return;
    CPlotSheet sheet;
    sheet.first = base;
    sheet.second = corner.value();
    sheet.name = kWindowSheet;
    // The layout name is filled in for layout space only; in model space it stays empty, which
    // PlotAnswers reads as model space.
    if (m_nLayouts == 1) sheet.layout = m_strCurLayout;
    m_sheets.push_back(sheet);
}

void CBulkPrintDlg::GatherSelected() {
    m_sheets.clear();
    resbuf* filter = acutBuildList(-3, kAppGroup, kFrameFilter, 0);
    ads_name set;
    const int status = acedSSGet(nullptr, nullptr, nullptr, filter, set);
    acutRelRb(filter);
    // Without a normal result there is no selection set to free, so returning here is enough.
    if (status != RTNORM) return;
    std::int32_t length = 0;
    acedSSLength(set, &length);
    for (std::int32_t i = 0; i < length; ++i) {
        ads_name entity;
        // This and the following failures leave the loop with break, so that the set is still
        // freed below. The sheets gathered up to then remain: if the third of five entities fails,
        // two sheets are left.
        if (acedSSName(set, i, entity) != RTNORM) break;
        CString app = kFramePattern;
        if (!KV::GetEntAppName(entity, app)) break;
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) != Acad::eOk) break;
        CPlotSheet sheet;
        if (!SheetOfFrame(id, sheet)) break;
        // Pages follow the order in the selection set, starting at 1, and not the frames' own
        // numbers as in GatherFound.
        sheet.page = static_cast<int>(i) + 1;
        sheet.name = Series(app);
        if (m_nLayouts == 1) sheet.layout = m_strCurLayout;
        m_sheets.push_back(sheet);
    }
    // The host allows only a limited number of open selection sets, so each one has to be given
    // back.
    acedSSFree(set);
    SortSheets();
}

// One picked frame stands for its whole series: all frames of the same application on the current
// layout become sheets, numbered by their own border index.
void CBulkPrintDlg::GatherFound() {
    m_sheets.clear();
    resbuf* filter = acutBuildList(-3, kAppGroup, kFrameFilter, 0);
    CString keywords;
    AcDbObjectId picked;
    AcGePoint3d point;
    int status = DL::mentsel(L"\n请选择图框:", keywords, filter, picked, point);
    acutRelRb(filter);
    // A frame of another space is no frame of this one.
    if (status == 2 && !OnLayout(picked, m_strCurLayout)) status = 0;
    if (status == 0) {
        acutPrintf(L"\n 没选中指定图框实体,请重选!");
        return;
    }
    if (status != 2) return;
    ads_name entity;
    if (acdbGetAdsName(entity, picked) != Acad::eOk) return;
    CString app = kFramePattern;
    if (!KV::GetEntAppName(entity, app)) return;
    const CString series = Series(app);
    // By now app holds the picked frame's own application name instead of the pattern, so frames
    // of other series stay out.
    const AcDbObjectIdArray ids = FramesOn(app, m_strCurLayout);
    for (int i = 0; i < ids.length(); ++i) {
        CPlotSheet sheet;
        // A frame without usable extents is skipped and the rest still count, whereas
        // GatherSelected stops at the first failure.
        if (!SheetOfFrame(ids[i], sheet)) continue;
        sheet.page = DL::GetBorderIndex(ids[i]);
        sheet.name = series;
        if (m_nLayouts == 1) sheet.layout = m_strCurLayout;
        m_sheets.push_back(sheet);
    }
    // The frames come in the drawing's order; pages 3, 1, 2 become 1, 2, 3, which the page lists
    // and the plotting order depend on.
    SortSheets();
}

// Adds at most one sheet, from the first frame found, and nothing for a layout without a frame.
// The sheet gets no series name, since whole layouts are named after the layout. The layout is
// also made current, so after several calls the last one remains so.
void CBulkPrintDlg::GatherLayout(const CString& layout) {
    acdbLayoutManager()->setCurrentLayout(layout);
    const AcDbObjectIdArray ids = FramesOn(kFramePattern, layout);
    if (ids.isEmpty()) return;
    CPlotSheet sheet;
    if (!SheetOfFrame(ids[0], sheet)) return;
    sheet.layout = layout;
    m_sheets.push_back(sheet);
}

void CBulkPrintDlg::OnPrint() {
    // When a field can't be read, the data exchange has already told the user, and the dialog
    // stays open.
    if (!UpdateData(TRUE)) return;
    if (m_bToFile != 0) {
        if (m_strFileDir.IsEmpty()) {
            MessageBox(L"没有指定打印文件路径，请检查。", kCaption, MB_ICONERROR);
            return;
        }
        if (!KV::IsExist(m_strFileDir)) {
            CString text;
            text.Format(L"指定的文件路径:\"%s\"不存在，请检查。", m_strFileDir.GetString());
            MessageBox(text, kCaption, MB_ICONERROR);
            return;
        }
    }
    const CString device = SelectedText(m_comDevice);
    // Plots to files need no printer: any device of the host's list writes
    // them (its PDF device among them); a print needs one the spooler knows.
    HANDLE printer = nullptr;
    const bool toFiles = m_bToFile != 0 && !device.IsEmpty();
    // The printer is opened only to learn whether the spooler knows it, and closed again at once.
    // When plotting to files the test is skipped and the handle stays null.
    if (!toFiles && !OpenPrinterW(const_cast<LPWSTR>(device.GetString()), &printer, nullptr)) {
        MessageBox(L"打印设备错误，不能打印", kCaption, MB_ICONERROR);
        return;
    }
    if (printer != nullptr) ClosePrinter(printer);
    const CString paper = SelectedText(m_comPaper);
    const bool whole = m_nLayouts == 1 && m_bSingleLayout == 0;
    if (whole) {
        m_sheets.clear();
        const int count = m_listLayouts.GetSelCount();
        // GetSelCount may return -1 as an error; without the max, the conversion to size_t would
        // ask for an enormous vector.
        std::vector<int> chosen(static_cast<size_t>(std::max(count, 0)));
        if (count > 0) m_listLayouts.GetSelItems(count, chosen.data());
        for (const int index : chosen) {
            CString name;
            m_listLayouts.GetText(index, name);
            GatherLayout(name);
        }
        FillPageRange();
    }
    if (m_sheets.empty()) {
        // Changed: whole layouts without a frame say so.
        const wchar_t* text =
            whole && m_listLayouts.GetSelCount() > 0 ? L"选择的布局没有图框" : L"请选择打印范围";
        DL::ShowToolTip(GetDlgItem(IDC_PICK), L"打印提示", text, kTipIcon, kTipTime);
        return;
    }
    // Settings are kept only after all checks have passed, and before OnOK, while the controls are
    // certain to hold the user's choices.
    StoreSettings();
    // Ends the dialog before plotting. The windows are destroyed only after this handler returns
    // and the modal loop ends, so PlotSheets can still read the lists.
    CAcUiDialog::OnOK();
    // Worked out again because typing in the two scale boxes triggers no handler, so the ratio may
    // date from an earlier choice. UpdateData above has read the numbers: 1 and 250 give 250.
    m_dScale = m_bFit != 0 || m_nMillimeter == 0 ? -1.0 : static_cast<double>(m_nUnit) / m_nMillimeter;
    PlotSheets(device, paper);
}

void CBulkPrintDlg::PlotSheets(const CString& device, const CString& paper) {
    CPlotRequest base;
    base.device = device;
    base.paper = paper;
    base.scale = m_dScale;
    base.centre = m_bCentre != 0;
    base.offsetX = m_dOffsetX;
    base.offsetY = m_dOffsetY;
    base.rotation = m_nRotation;
    base.plotStyle = m_bPlotStyle != 0;
    base.styleTable = SelectedText(m_comPlotStyle);
    base.toFile = m_bToFile != 0;
    // Each sheet starts from a fresh copy of the common request, so nothing carries over from one
    // sheet to the next. The file name is always built, but PlotAnswers uses it only when plotting
    // to file.
    auto plot = [&](const CPlotSheet& sheet, bool withLayout, bool wholeLayout) {
        CPlotRequest request = base;
        request.first = sheet.first;
        request.second = sheet.second;
        if (withLayout) request.layout = sheet.layout;
        request.file = PlotFileName(m_strFileDir, sheet, wholeLayout);
        PlotOne(request, sheet);
    };
    // Whole layouts are plotted once each, in list order; the page range is hidden in this mode
    // and plays no part.
    if (m_nLayouts == 1 && m_bSingleLayout == 0) {
        for (const CPlotSheet& sheet : m_sheets)
            plot(sheet, true, true);
        return;
    }
    // The sheet list must not be empty here, or the subtraction would wrap around; OnPrint returns
    // earlier in that case.
    size_t first = 0, last = m_sheets.size() - 1;
    if (m_comRange.GetCurSel() != 0) {
        const int from = m_comFrom.GetCurSel(), to = m_comTo.GetCurSel();
        if (from >= 0 && to >= 0) {
            // The two positions may be chosen in either order: from 4 to 1 plots positions 1 to 4.
            // If one list has no selection, all sheets are plotted.
            first = static_cast<size_t>(std::min(from, to));
            last = static_cast<size_t>(std::max(from, to));
        }
    }
    // Copies come out as complete sets: two copies of sheets 1 and 2 are plotted as 1, 2, 1, 2. A
    // count of 0 or less plots nothing.
    for (int copy = 0; copy < m_nCopies; ++copy)
        for (size_t i = first; i <= last && i < m_sheets.size(); ++i)
            plot(m_sheets[i], m_nLayouts == 1, false);
}

// A failed plot is only reported, so the sheets after it are still tried.
void CBulkPrintDlg::PlotOne(const CPlotRequest& request, const CPlotSheet& sheet) {
    const workbench::PlotSender& sender = TheSender();
    const std::vector<CPlotAnswer> answers = PlotAnswers(request);
    const int status = sender ? sender(answers) : SendToHost(answers);
    if (status == RTNORM) return;
    // Changed: a plot that did not end normally is named on the command line.
    CString what;
    if (request.toFile)
        what = request.file;
    else if (!sheet.name.IsEmpty())
        what.Format(L"%s%d", sheet.name.GetString(), sheet.page);
    else
        what = sheet.layout;
    acutPrintf(L"\n打印失败：%s", what.GetString());
}
