// The document of the allocation program: one allocation job. It owns the
// scene database and the allocation model drawn into it, reads and writes
// the earthwork allocation file (".ewh") and imports the earthwork result
// file (".ewk") and the structures of the profile composite data file
// (".zddata").
//
// The job counts as modified after every change of the model (imports,
// pits, allocations, undo; colours aside) until it is saved or opened.
// Saves go through a temporary file: a failed one names the file, keeps the
// old one and leaves the job unsaved. A file that ends early opens with a
// message naming its last line and what was read, and Save asks before
// replacing it; a file with a negative area, volume or capacity does not
// open.
//
// The document reaches the main frame's operation list and overview map
// only through the links the program's shell gives it (HaulplanFrameLinks):
// the haul list goes to the operation list after every allocation and undo
// (the model's sink), and the scene to the overview map after a load. On
// closing, the views (the hint kHintSceneClosing), the overview map and the
// model let go of the scene before it is deleted.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocmanager.h"

#include "ui/docview.h"

#include <functional>
#include <memory>
#include <vector>

// What a document asks of the main frame. Each link may be empty.
struct HaulplanFrameLinks {
    // Shows the haul list in the operation list.
    std::function<void(const std::vector<HaulRecord>&)> showHaulRecords;
    // Empties the operation list.
    std::function<void()> clearOperationList;
    // Hands a scene to the overview map; null: it has none.
    std::function<void(CDbDatabase*)> setMiniMapScene;
};

class CHaulplanDoc : public CDocument {
    DECLARE_DYNCREATE(CHaulplanDoc)
public:
    static constexpr UINT ID_IMPORT_EWK = 32776;
    static constexpr UINT ID_IMPORT_ZDDATA = 32777;
    static constexpr UINT ID_DRAW = 32810;
    // The UpdateAllViews hint sent when the scene is about to be deleted:
    // a view keeps no pointer into it afterwards.
    static constexpr LPARAM kHintSceneClosing = 0x4850;

    CHaulplanDoc();
    ~CHaulplanDoc() override;

    // Null once the document has closed.
    CAllocationManager* GetAllocationManager() const { return m_model.get(); }
    CDbDatabase* GetScene() const { return m_scene.get(); }
    const CString& GetAllocationPath() const { return m_allocationPath; }
    const CString& GetCompositePath() const { return m_compositePath; }
    const CString& GetEarthworkPath() const { return m_earthworkPath; }

    void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE) override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL modified = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    BOOL OnSaveDocument(LPCTSTR path) override;
    void OnCloseDocument() override;

    // Writes the job to the path; false after a message naming the file.
    bool SaveAllocationFile(const CString& path);
    // The rows of an earthwork result file: its stakes with the six cut and
    // the six fill parts summed. False when it cannot be read.
    static bool ReadEarthworkRows(const CString& path, std::vector<SectionAreaRow>& rows);
    // The structures of a composite data file: type codes 10 to 19 are
    // culverts, the rest bridges, none crossable. False when it cannot be read.
    static bool ReadStructures(const CString& path, std::vector<BuildingRecord>& structures);
    // Loads the rows into the model; a job with allocations asks first, and
    // No leaves it as it was.
    bool ImportEarthworkRows(const std::vector<SectionAreaRow>& rows);
    // Who edits imported structures before they replace the model's (the
    // structure dialog); without one they are taken as read.
    void SetStructureEditor(std::function<bool(std::vector<BuildingRecord>&)> editor) {
        m_editStructures = std::move(editor);
    }

    // The frame's operation list and overview map; the haul list goes to
    // the operation list from now on.
    void SetFrameLinks(HaulplanFrameLinks links);
    const HaulplanFrameLinks& GetFrameLinks() const { return m_links; }

    // "绘制": the diagram drawn again from the job's inputs (stake records,
    // composition, pits at their capacities, structures), the operation list
    // emptied and the scene handed to the overview map. A job with
    // allocations asks first whether to discard them; No changes nothing.
    void OnDrawDiagram();

    void OnImportEwk();
    void OnImportZddata();
    void OnSave();
    void OnSaveAs();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Shows the job's haul list and hands the scene to the overview map.
    void ShowJob();
    void ShowScene();
    // Tells the views and the overview map that the scene goes, then lets
    // go of the model and deletes the scene. Nothing once done.
    void ReleaseScene();

    std::unique_ptr<CDbDatabase> m_scene;
    std::unique_ptr<CAllocationManager> m_model;
    CString m_allocationPath;
    CString m_compositePath;
    CString m_earthworkPath;
    bool m_saved = false;
    int m_cleanRevision = 0;
    bool m_frameworkModified = false;
    std::function<bool(std::vector<BuildingRecord>&)> m_editStructures;
    HaulplanFrameLinks m_links;
    // The overview map was given the scene.
    bool m_sceneShown = false;
    // The file opened ended early: saving over it asks first.
    bool m_damagedFile = false;
};

#pragma GCC visibility pop
