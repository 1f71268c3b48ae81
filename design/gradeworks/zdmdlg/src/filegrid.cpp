// "绘制纵断面": the data file grid: its rows, browsing a row's file, the
// context menu adding and deleting elevation file rows, the gutter and
// subgrade rows from the band table.
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "gradeworks/elevations/projectfile.h"
#include "gradeworks/profilesheet/bandtable.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/menu.h"

namespace {

// The category captions double as lookup keys, both here and in drawjob.cpp, which repeats them as
// literals. Changing one means changing it in both places.
constexpr const wchar_t* kGridGround = L"自然标高文件";
constexpr const wchar_t* kGridDesign = L"设计标高文件";
constexpr const wchar_t* kGridOptional = L"可选文件";
constexpr const wchar_t* kGridGutter = L"锯齿形街沟文件";
// Lets a path be typed in the row as well as picked through the button.
constexpr UINT kGridBrowseFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
// The grid's notification codes.
constexpr WPARAM kGridButtonPressed = 5;
constexpr WPARAM kGridRightClick = 9;
// Compared with a band's nKind to decide whether the three subgrade file rows are shown.
constexpr int kSubgradeKind = 18;

// One browser: the row's file kind.
struct GridBrowser {
    const wchar_t* row; // the optional row's caption; null for the elevation and gutter rows
    const wchar_t* extension;
    const wchar_t* filter;
    CString CZdmDrawNewDlg::* initial; // null: no initial name
    // For the ground and design rows this differs from initial: the pick lands in a separate
    // member, so OnBrowseRow can compare it with the current main file before replacing it. For
    // the other rows with an initial name, both point to the same member.
    CString CZdmDrawNewDlg::* chosen;
    int type; // the project file type; -1: not registered
};
const GridBrowser kGridGroundBrowser{nullptr, L"bgz", L"纵断面自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|",
                                     &CZdmDrawNewDlg::m_strGroundFile, &CZdmDrawNewDlg::m_strGroundPicked,
                                     CProjManager::eBgz};
const GridBrowser kGridDesignBrowser{nullptr, L"bgs", L"纵断面设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|",
                                     &CZdmDrawNewDlg::m_strDesignFile, &CZdmDrawNewDlg::m_strDesignPicked,
                                     CProjManager::eBgs};
const GridBrowser kGridGutterBrowser{nullptr, L"jg", L"锯齿形街沟数据文件(*.jg)|*.jg|", nullptr,
                                     &CZdmDrawNewDlg::m_strGutterFile, -1};
// The order matters: RefreshBandRows stops at kGridFirstSubgrade when there is no subgrade band,
// so a new row that does not depend on the band must go before the cross-section entry.
const GridBrowser kGridOptionalBrowsers[] = {
    {L"超高图文件", L"cgt", L"纵断超高图文件(*.cgt)|*.cgt|Excel文件(*.xls)|*.xls|", &CZdmDrawNewDlg::m_strSuperFile,
     &CZdmDrawNewDlg::m_strSuperFile, CProjManager::eCgt},
    {L"Tarvel交点文件", L"tjd", L"Tarvel交点文件(*.tjd)|*.tjd|", &CZdmDrawNewDlg::m_strJdFile,
     &CZdmDrawNewDlg::m_strJdFile, CProjManager::eTjd},
    {L"纵断综合数据文件", L"ZdData", L"纵断综合数据文件(*.ZdData)|*.ZdData|", &CZdmDrawNewDlg::m_strZdDataFile,
     &CZdmDrawNewDlg::m_strZdDataFile, CProjManager::eZdData},
    {L"横断面文件", L"hdm", L"横断面文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|", nullptr, &CZdmDrawNewDlg::m_strHdmFile,
     CProjManager::eHdm},
    {L"超高文件", L"cg", L"超高文件(*.cg)|*.cg|Excel文件(*.xls)|*.xls|", nullptr, &CZdmDrawNewDlg::m_strCgFile,
     CProjManager::eCg},
    {L"加宽文件", L"jk", L"加宽文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", nullptr, &CZdmDrawNewDlg::m_strJkFile,
     CProjManager::eJk},
};
// The three subgrade rows: the last three optional browsers.
constexpr int kGridFirstSubgrade = 3;

// Returns the first category with this caption, ignoring case, or null. Callers test for null
// because the grid may not have been filled.
CXTPPropertyGridItem* GridCategory(CXTPPropertyGrid& grid, const wchar_t* caption) {
    for (int i = 0; i < grid.GetCategoryCount(); ++i)
        if (grid.GetCategory(i)->GetCaption().CompareNoCase(caption) == 0) return grid.GetCategory(i);
    return nullptr;
}

CXTPPropertyGridItem* GridRow(CXTPPropertyGridItem* parent, const CString& caption, const CString& value) {
    CXTPPropertyGridItem* row = parent->AddChildItem(new CXTPPropertyGridItem(caption, value));
    row->SetFlags(kGridBrowseFlags);
    return row;
}

// Decides which rows the add and delete menu applies to. "文件2" passes because the word stands at
// position 0, while "横断面文件" has it at position 3 and is refused. The two elevation categories pass
// by their full captions.
bool GridFileRow(const CString& caption) {
    return caption.CompareNoCase(kGridGround) == 0 || caption.CompareNoCase(kGridDesign) == 0 ||
           caption.Find(L"文件") == 0;
}

// Reads the band table into a scratch job that is then thrown away, and nothing is drawn. The
// answer reflects the table at the moment of the call, so it has to be asked again after the table
// changes.
bool GridHasSubgradeBand() {
    gradeworks::CZdmDraw scratch;
    scratch.ReadBandTable();
    for (const gradeworks::BLInfo& band : scratch.m_arrBands)
        if (band.nKind == kSubgradeKind) return true;
    return false;
}

} // namespace

// Rebuilds the grid from nothing. The ground and design categories start with one row each, the
// main file. The optional and gutter categories must exist before RefreshBandRows runs, since it
// looks them up by caption and skips any it cannot find.
void CZdmDrawNewDlg::FillFileGrid() {
    m_FileGrid.ResetContent();
    GridRow(m_FileGrid.AddCategory(kGridGround), L"文件1", m_strGroundFile)->GetParentItem()->Expand();
    GridRow(m_FileGrid.AddCategory(kGridDesign), L"文件1", m_strDesignFile)->GetParentItem()->Expand();
    m_FileGrid.AddCategory(kGridOptional);
    m_FileGrid.AddCategory(kGridGutter);
    RefreshBandRows();
}

// Rebuilds the rows that depend on the band table and leaves the elevation rows alone. Optional
// rows get their paths back from the dialog's members, whereas gutter rows return empty, because
// no path is kept for each of them.
void CZdmDrawNewDlg::RefreshBandRows() {
    CXTPPropertyGridItem* optional = GridCategory(m_FileGrid, kGridOptional);
    if (optional != nullptr) {
        // Rows are removed from the end until none is left, so the indexes of the remaining ones
        // do not shift.
        while (optional->GetChildCount() > 0)
            optional->GetChild(optional->GetChildCount() - 1)->Remove();
        // BuildDrawJob relies on this flag too, so it has to agree with the rows shown here.
        m_bHasSubgradeBand = GridHasSubgradeBand();
        int index = 0;
        for (const GridBrowser& b : kGridOptionalBrowsers) {
            // Entries 0 to 2 are always shown. At index 3 the loop ends unless there is a subgrade
            // band, which hides the last three together.
            if (index++ >= kGridFirstSubgrade && !m_bHasSubgradeBand) break;
            GridRow(optional, b.row, this->*b.chosen);
        }
        optional->Expand();
    }
    if (CXTPPropertyGridItem* gutters = GridCategory(m_FileGrid, kGridGutter)) {
        while (gutters->GetChildCount() > 0)
            gutters->GetChild(gutters->GetChildCount() - 1)->Remove();
        CStringArray names;
        if (ReadGutterBandNames(names))
            for (INT_PTR i = 0; i < names.GetSize(); ++i)
                GridRow(gutters, names[i], L"");
        gutters->Expand();
    }
}

// Lists the names of the zigzag gutter bands in table order, one for each grid row. Having no band
// table file is a quiet false, while a file that cannot be read also brings a message. The list is
// empty in both cases.
bool CZdmDrawNewDlg::ReadGutterBandNames(CStringArray& names) {
    names.RemoveAll();
    CString path;
    if (!gradeworks::FindBandTableFile(path)) return false;
    gradeworks::BandTableSet table;
    gradeworks::BandRows bands;
    if (!gradeworks::ReadBandTableFile(path, table, bands)) {
        KV::ShowMessage(L"打开纵断表头定制文件失败!!!", nullptr);
        return false;
    }
    // Gutter rows follow the code the run draws by.
    for (const gradeworks::BLInfo& band : bands)
        if (band.nKind == static_cast<int>(gradeworks::BandKind::ZigzagGutter)) names.Add(band.strName);
    return true;
}

// Closes the gaps left by deleted rows: "文件1", "文件3" becomes "文件1", "文件2". The messages in
// drawjob.cpp count rows by position, so the captions have to follow the position as well.
void CZdmDrawNewDlg::RenumberFileRows() {
    for (const wchar_t* caption : {kGridGround, kGridDesign}) {
        CXTPPropertyGridItem* category = GridCategory(m_FileGrid, caption);
        if (category == nullptr) continue;
        for (int i = 0; i < category->GetChildCount(); ++i) {
            CString name;
            name.Format(L"文件%d", i + 1);
            category->GetChild(i)->SetCaption(name);
        }
    }
}

// Handles the grid's notifications. The button opens the browse dialog, and every other code ends
// with the captions being renumbered.
LRESULT CZdmDrawNewDlg::OnGridNotify(WPARAM code, LPARAM item) {
    auto* row = reinterpret_cast<CXTPPropertyGridItem*>(item);
    if (row == nullptr) return 0;
    if (code == kGridButtonPressed) {
        OnBrowseRow(row);
        return 0;
    }
    // The context menu and its commands work on the selected row, so the row under the cursor has
    // to be selected first.
    if (code == kGridRightClick) row->Select();
    RenumberFileRows();
    return 0;
}

// Picks a file for one row and refreshes whatever depends on it. The parent category decides which
// browser applies. A row without a parent is a category itself and has no file. Only the first
// elevation row feeds the parsed data and the stake list, and further rows just keep their path.
void CZdmDrawNewDlg::OnBrowseRow(CXTPPropertyGridItem* row) {
    CXTPPropertyGridItem* parent = row->GetParentItem();
    if (parent == nullptr) return;
    const CString group = parent->GetCaption();
    const auto browse = [this](const GridBrowser& b) {
        // Typed values are saved into the members first. Otherwise the UpdateData(FALSE) after the
        // pick would overwrite them in the controls with older ones.
        UpdateData(TRUE);
        CFileDialog dialog(TRUE, b.extension, b.initial != nullptr ? (this->*b.initial).GetString() : nullptr,
                           OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, b.filter, this);
        dialog.m_ofn.lpstrInitialDir = m_strPrjDir;
        m_bBrowseCancelled = false;
        if (dialog.DoModal() != IDOK) {
            m_bBrowseCancelled = true;
            return false;
        }
        this->*b.chosen = dialog.GetPathName();
        if (b.type >= 0) {
            const auto type = static_cast<CProjManager::EFileType>(b.type);
            // A picked file is registered with the project only when the main stake has no file of
            // this type yet, so later picks do not replace the registered one.
            if (!CProjManager::FileExist(type, m_strMainStake)) {
                CProjManager::SetFilePath(type, m_strMainStake, this->*b.chosen);
                AddSavedFileToProject(this->*b.chosen);
            }
        }
        UpdateData(FALSE);
        return true;
    };
    // True only for the main file's row, which is the first child by position, whatever its
    // caption says.
    const bool first = parent->GetChildCount() > 0 && parent->GetChild(0) == row;
    if (group.CompareNoCase(kGridGround) == 0) {
        if (!browse(kGridGroundBrowser)) return;
        row->SetValue(m_strGroundPicked);
        CString now = m_strGroundFile;
        CString picked = m_strGroundPicked;
        now.Trim();
        picked.Trim();
        // Picking the same file again, compared without case or outer blanks, does not read it
        // again or rebuild the stakes. The trimming is done on copies, so the stored paths stay as
        // picked.
        if (first && now.CompareNoCase(picked) != 0) {
            m_strGroundFile = m_strGroundPicked;
            m_GroundFile.Read(m_strGroundFile, &m_BrokenChain);
            // The old ground stakes are switched off, rebuilt from the file just read, and then
            // marked according to the check box, so a box that is off keeps the new stakes out of
            // the list.
            m_StakeList.MarkStakeKind(gradeworks::kGroundPoints, false);
            BuildStakeKind(gradeworks::kGroundPoints);
            m_StakeList.MarkStakeKind(gradeworks::kGroundPoints, m_bGroundPoints != 0);
            m_StakeList.RefillStakeList();
            ShowRows();
        }
    } else if (group.CompareNoCase(kGridDesign) == 0) {
        if (!browse(kGridDesignBrowser)) return;
        row->SetValue(m_strDesignPicked);
        CString now = m_strDesignFile;
        CString picked = m_strDesignPicked;
        now.Trim();
        picked.Trim();
        if (first && now.CompareNoCase(picked) != 0) {
            m_strDesignFile = m_strDesignPicked;
            // Both curve kinds are built from this file, so a failed read returns before any stake
            // kind is touched.
            if (!m_DesignFile.Read(m_strDesignFile, &m_BrokenChain)) return;
            for (int kind : {gradeworks::kVCurvePoints, gradeworks::kVCurveDense})
                m_StakeList.MarkStakeKind(kind, false);
            BuildStakeKind(gradeworks::kVCurvePoints);
            BuildStakeKind(gradeworks::kVCurveDense);
            m_StakeList.MarkStakeKind(gradeworks::kVCurvePoints, m_bVCurvePoints != 0);
            m_StakeList.MarkStakeKind(gradeworks::kVCurveDense, m_bVCurveDense != 0);
            m_StakeList.RefillStakeList();
            ShowRows();
        }
    } else if (group.CompareNoCase(kGridOptional) == 0) {
        // The captions in the table are all different, so at most one browse dialog opens for a
        // row.
        for (const GridBrowser& b : kGridOptionalBrowsers)
            if (row->GetCaption() == b.row && browse(b)) row->SetValue(this->*b.chosen);
    } else if (group.CompareNoCase(kGridGutter) == 0) {
        if (browse(kGridGutterBrowser)) row->SetValue(m_strGutterFile);
    }
    RenumberFileRows();
}

// Shows the add and delete menu. Right clicks may arrive from the grid or from its inner view, so
// both windows are accepted. Rows that are neither elevation categories nor numbered file rows get
// no menu.
void CZdmDrawNewDlg::OnContextMenu(CWnd* window, CPoint point) {
    if (window != &m_FileGrid && window != &m_FileGrid.GetGridView()) return;
    CXTPPropertyGridItem* row = m_FileGrid.GetSelectedItem();
    if (row == nullptr) return;
    RenumberFileRows();
    if (!GridFileRow(row->GetCaption())) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_FILE_MENU)) return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Adds an empty row after the last one of the selected category.
void CZdmDrawNewDlg::OnAddFile() {
    CXTPPropertyGridItem* row = m_FileGrid.GetSelectedItem();
    if (row == nullptr) return;
    RenumberFileRows();
    if (!GridFileRow(row->GetCaption())) return;
    // The selection may be a file row or the category itself. Taking the parent when there is one
    // puts the new row beside its siblings rather than under one of them.
    CXTPPropertyGridItem* target = row->GetParentItem() != nullptr ? row->GetParentItem() : row;
    CString name;
    // The new number follows the row count, so a category with two rows gets "文件3". This agrees
    // with the captions because they were renumbered just before.
    name.Format(L"文件%d", target->GetChildCount() + 1);
    GridRow(target, name, L"");
    row->Expand();
}

void CZdmDrawNewDlg::OnDeleteFile() {
    CXTPPropertyGridItem* row = m_FileGrid.GetSelectedItem();
    if (row == nullptr || row->GetParentItem() == nullptr) return;
    // The last row of a category cannot be deleted. JobFileRows reads child 0 as the main file,
    // and the elevation files are refused when a category has no rows.
    if (row->GetCaption().Find(L"文件") == 0 && row->GetParentItem()->GetChildCount() >= 2) row->Remove();
    RenumberFileRows();
}
