#include "haulplan/doc/haulplandoc.h"
#include "haulplan/doc/ewhfile.h"

#include "roadstore/ewkfile.h"
#include "roadstore/zddata.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;

int Ask(const std::wstring& text, UINT type) {
    return MessageBox(GetActiveWindow(), text.c_str(), kCaption, type);
}

} // namespace

IMPLEMENT_DYNCREATE(CHaulplanDoc, CDocument)

BEGIN_MESSAGE_MAP(CHaulplanDoc, CDocument)
ON_COMMAND(ID_FILE_SAVE, &CHaulplanDoc::OnSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CHaulplanDoc::OnSaveAs)
ON_COMMAND(CHaulplanDoc::ID_IMPORT_EWK, &CHaulplanDoc::OnImportEwk)
ON_COMMAND(CHaulplanDoc::ID_IMPORT_ZDDATA, &CHaulplanDoc::OnImportZddata)
ON_COMMAND(CHaulplanDoc::ID_DRAW, &CHaulplanDoc::OnDrawDiagram)
END_MESSAGE_MAP()

CHaulplanDoc::CHaulplanDoc()
    : m_scene(std::make_unique<CDbDatabase>()), m_model(std::make_unique<CAllocationManager>(m_scene.get())) {
    m_cleanRevision = m_model->Revision();
}

CHaulplanDoc::~CHaulplanDoc() {
    ReleaseScene();
}

void CHaulplanDoc::SetFrameLinks(HaulplanFrameLinks links) {
    m_links = std::move(links);
    if (m_model) m_model->SetHaulListSink(m_links.showHaulRecords);
}

void CHaulplanDoc::ShowJob() {
    if (!m_model) return;
    m_model->PublishHaulRecords();
    ShowScene();
}

void CHaulplanDoc::ShowScene() {
    if (!m_links.setMiniMapScene) return;
    m_links.setMiniMapScene(m_scene.get());
    m_sceneShown = true;
}

void CHaulplanDoc::ReleaseScene() {
    if (!m_scene) return;
    UpdateAllViews(nullptr, kHintSceneClosing);
    // Only a map that was given this scene: a document that never showed
    // (a failed open) leaves another one's scene there.
    if (m_sceneShown && m_links.setMiniMapScene) m_links.setMiniMapScene(nullptr);
    // The model refers to the scene's drawables: it goes first.
    m_model.reset();
    m_scene.reset();
}

void CHaulplanDoc::SetPathName(LPCTSTR path, BOOL addToMRU) {
    CDocument::SetPathName(path, addToMRU);
}

BOOL CHaulplanDoc::IsModified() {
    return m_frameworkModified || (m_model && m_model->Revision() != m_cleanRevision);
}

void CHaulplanDoc::SetModifiedFlag(BOOL modified) {
    m_frameworkModified = modified != 0;
    if (!modified && m_model) m_cleanRevision = m_model->Revision();
}

BOOL CHaulplanDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

BOOL CHaulplanDoc::OnOpenDocument(LPCTSTR path) {
    m_allocationPath = path;
    std::vector<earthalloc::EwhBlock> blocks;
    earthalloc::EwhDamage damage;
    if (!earthalloc::ReadEwhFile(path, blocks, &damage)) return FALSE;
    if (damage.badLine > 0) {
        // Nothing is loaded from a file with a value it does not hold, an
        // impossible quantity or a row of another word count.
        Ask(earthalloc::EwhDamageText(path, damage), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    const haulplan::EwhLoad load = haulplan::ApplyEwhBlocks(blocks, *m_model);
    SetModifiedFlag(FALSE);
    ShowJob();
    m_damagedFile = damage.endsAtLine > 0;
    if (m_damagedFile)
        Ask(earthalloc::EwhDamageText(path, damage) + L":\n读入了" + std::to_wstring(load.replayedOperations) +
                L"条调配操作,此后的内容没有读入.\n保存到这个文件之前将先询问.",
            MB_OK | MB_ICONWARNING);
    if (load.skippedOperations > 0) {
        wchar_t text[256];
        std::swprintf(text, sizeof text / sizeof text[0], L"文件中有%d条调配操作无法重现,已跳过.",
                      load.skippedOperations);
        Ask(text, MB_OK | MB_ICONWARNING);
    }
    return TRUE;
}

BOOL CHaulplanDoc::OnSaveDocument(LPCTSTR path) {
    if (m_damagedFile && m_allocationPath == CString(path) &&
        Ask(L"打开的文件不完整,保存将以读入的部分覆盖它,\n是否覆盖?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    return SaveAllocationFile(path) ? TRUE : FALSE;
}

bool CHaulplanDoc::SaveAllocationFile(const CString& path) {
    if (!haulplan::WriteEwhFile(path.GetString(), *m_model)) {
        Ask(std::wstring(L"无法保存文件") + path.GetString(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_allocationPath = path;
    m_saved = true;
    m_damagedFile = false;
    SetModifiedFlag(FALSE);
    return true;
}

void CHaulplanDoc::OnSave() {
    if (m_allocationPath.IsEmpty()) return OnSaveAs();
    // A damaged file read in part is not replaced without asking: No saves
    // under another name.
    if (m_damagedFile && Ask(L"打开的文件不完整,保存将以读入的部分覆盖它,\n是否覆盖?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return OnSaveAs();
    SaveAllocationFile(m_allocationPath);
}

void CHaulplanDoc::OnSaveAs() {
    CFileDialog dialog(FALSE, L"ewh", GetTitle().GetString(), OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                       L"土石方调配文件(*.ewh)|*.ewh|");
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!SaveAllocationFile(path)) return;
    SetTitle(dialog.GetFileName().GetString());
}

void CHaulplanDoc::OnCloseDocument() {
    ReleaseScene();
    CDocument::OnCloseDocument();
}

void CHaulplanDoc::OnDrawDiagram() {
    if (!m_model) return;
    CAllocationManager& m = *m_model;
    if (!m.GetHaulRecords().empty() || m.UndoStepCount() > 0) {
        if (Ask(L"重新绘制将清除已有的调配结果,\n是否继续?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // The inputs of the job, drawn again in the order a file rebuilds
        // them: stake records, pits, structures.
        std::vector<StakeAllocationRecord> spoil, borrow;
        std::vector<double> spoilCapacities, borrowCapacities;
        m.GetSpoilPits(spoil, spoilCapacities);
        m.GetBorrowPits(borrow, borrowCapacities);
        const std::vector<BuildingRecord> buildings = m.GetBuildings();
        m.BuildScene(m.GetStakeRecords());
        for (std::size_t i = 0; i < spoil.size(); ++i) m.DefineSpoilPit(spoil[i].start, spoil[i].end, spoilCapacities[i]);
        for (std::size_t i = 0; i < borrow.size(); ++i)
            m.DefineBorrowPit(borrow[i].start, borrow[i].end, borrowCapacities[i]);
        m.SetBuildings(buildings);
        m.SetDisplayMode(m.GetDisplayMode());
        UpdateAllViews(nullptr);
    }
    if (m_links.clearOperationList) m_links.clearOperationList();
    ShowScene();
}

bool CHaulplanDoc::ReadEarthworkRows(const CString& path, std::vector<SectionAreaRow>& rows) {
    HDM::CEwkDataArray records;
    if (!HDM::ReadEwkFile(path, records)) return false;
    rows.clear();
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const HDM::CEwkData& r = records[i];
        SectionAreaRow row;
        row.stake = r.m_dStake;
        for (int k = 0; k < 6; ++k) {
            row.cutArea += r.m_dCutArea[k];
            row.fillArea += r.m_dFillArea[k];
        }
        rows.push_back(row);
    }
    return true;
}

bool CHaulplanDoc::ReadStructures(const CString& path, std::vector<BuildingRecord>& structures) {
    ZDM::CXMLReadDZGZ data;
    if (!data.ReadFile(path, nullptr)) return false;
    structures.clear();
    for (INT_PTR i = 0; i < data.m_formations.GetSize(); ++i) {
        const ZDM::FormationData& f = data.m_formations[i];
        BuildingRecord b;
        b.start = f.m_startStake;
        b.end = f.m_endStake;
        b.canCross = false;
        const int code = static_cast<int>(f.m_type);
        b.type = code >= 10 && code <= 19 ? 1 : 0;
        b.spare = false;
        structures.push_back(b);
    }
    return true;
}

bool CHaulplanDoc::ImportEarthworkRows(const std::vector<SectionAreaRow>& rows) {
    if (!m_model->GetHaulRecords().empty() &&
        Ask(L"重新导入土方数据将清除已有的调配结果,\n是否继续?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_model->LoadSections(rows);
    ShowJob();
    return true;
}

void CHaulplanDoc::OnImportEwk() {
    CFileDialog dialog(TRUE, L"ewk", nullptr, kOpenFlags, L"土方结果文件(*.ewk)|*.ewk|");
    if (dialog.DoModal() != IDOK) return;
    m_earthworkPath = dialog.GetPathName();
    std::vector<SectionAreaRow> rows;
    if (!ReadEarthworkRows(m_earthworkPath, rows)) return;
    ImportEarthworkRows(rows);
}

void CHaulplanDoc::OnImportZddata() {
    CFileDialog dialog(TRUE, L"Zddata", nullptr, kOpenFlags, L"纵断综合文件(*.zddata)|*.zddata|");
    if (dialog.DoModal() != IDOK) return;
    m_compositePath = dialog.GetPathName();
    std::vector<BuildingRecord> structures;
    if (!ReadStructures(m_compositePath, structures)) {
        Ask(L"纵断综合文件路径错误", MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_editStructures && !m_editStructures(structures)) return;
    m_model->SetBuildings(structures);
}
