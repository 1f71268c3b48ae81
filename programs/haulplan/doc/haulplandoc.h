// The document of the allocation program: one allocation job. It owns the
// scene database and the allocation model drawn into it, reads and writes
// the earthwork allocation file (".ewh") and imports the earthwork result
// file (".ewk") and the structures of the profile composite data file
// (".zddata").
//
// The job counts as modified after every change of the model (imports,
// pits, allocations, undo; colours aside) until it is saved or opened.
// Saves go through a temporary file: a failed one names the file, keeps the
// old one and leaves the job unsaved.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocmanager.h"

#include "ui/docview.h"

#include <functional>
#include <memory>
#include <vector>

class CHaulplanDoc : public CDocument {
    DECLARE_DYNCREATE(CHaulplanDoc)
public:
    static constexpr UINT ID_IMPORT_EWK = 32776;
    static constexpr UINT ID_IMPORT_ZDDATA = 32777;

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

    void OnImportEwk();
    void OnImportZddata();
    void OnSave();
    void OnSaveAs();

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CDbDatabase> m_scene;
    std::unique_ptr<CAllocationManager> m_model;
    CString m_allocationPath;
    CString m_compositePath;
    CString m_earthworkPath;
    bool m_saved = false;
    int m_cleanRevision = 0;
    bool m_frameworkModified = false;
    std::function<bool(std::vector<BuildingRecord>&)> m_editStructures;
};

#pragma GCC visibility pop
