// CImportDWT: copies named definitions (dimension styles, text styles,
// linetypes, layers and blocks) from a template drawing into a target
// drawing, one by name or all of a kind, optionally removing a same-named
// definition from the target first; and removes a definition by name from
// any drawing.
//
// Status values: 0 (eOk) on success; 3 (eInvalidInput) for a missing
// database, a name the template does not hold or a failed clone; otherwise
// the host's status of the step that failed.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

#include <memory>

class AcDbDatabase;

class CImportDWT {
public:
    // The target is the host's working database.
    CImportDWT();
    explicit CImportDWT(const wchar_t* file);
    // Copies share the template drawing; the last one to go frees it.
    CImportDWT(const CImportDWT&) = default;
    CImportDWT& operator=(const CImportDWT&) = default;
    ~CImportDWT();

    // Reads the template drawing; 1 when the read succeeds, else 0 (the
    // template is then an empty drawing in which no import finds anything).
    int SetDWTFileName(const wchar_t* file);
    void SetResultDataBase(AcDbDatabase*& db);

    Acad::ErrorStatus ImportDimStyle(CString name, AcDbObjectId& newId, int removeFirst);
    Acad::ErrorStatus ImportTextStyle(CString name, AcDbObjectId& newId, int removeFirst);
    Acad::ErrorStatus ImportLinetype(CString name, AcDbObjectId& newId, int removeFirst);
    Acad::ErrorStatus ImportLayer(CString name, AcDbObjectId& newId, int removeFirst);
    Acad::ErrorStatus ImportBlock(CString name, AcDbObjectId& newId, int removeFirst);

    Acad::ErrorStatus ImportDimStyleAll(AcDbObjectIdArray& newIds, int removeFirst);
    Acad::ErrorStatus ImportTextStyleAll(AcDbObjectIdArray& newIds, int removeFirst);
    Acad::ErrorStatus ImportLinetypeAll(AcDbObjectIdArray& newIds, int removeFirst);
    Acad::ErrorStatus ImportLayerAll(AcDbObjectIdArray& newIds, int removeFirst);
    Acad::ErrorStatus ImportBlockAll(AcDbObjectIdArray& newIds, int removeFirst);

    // Erase the first record of the table whose name equals `name` ignoring
    // case; eOk when there is none, 3 without a database.
    static Acad::ErrorStatus RemoveDimStyle(CString name, AcDbDatabase* db);
    static Acad::ErrorStatus RemoveTextStyle(CString name, AcDbDatabase* db);
    static Acad::ErrorStatus RemoveLinetype(CString name, AcDbDatabase* db);
    static Acad::ErrorStatus RemoveLayer(CString name, AcDbDatabase* db);
    static Acad::ErrorStatus RemoveBlock(CString name, AcDbDatabase* db);

    enum class Kind { DimStyle, TextStyle, Linetype, Layer, Block };

private:
    Acad::ErrorStatus ImportRecord(Kind kind, const CString& name, AcDbObjectId& newId, int removeFirst);
    Acad::ErrorStatus ImportBlockRecord(const CString& name, AcDbObjectId& newId, int removeFirst);
    Acad::ErrorStatus ImportAll(Kind kind, AcDbObjectIdArray& newIds, int removeFirst);
    Acad::ErrorStatus Import(Kind kind, const CString& name, AcDbObjectId& newId, int removeFirst);
    static Acad::ErrorStatus Remove(Kind kind, const CString& name, AcDbDatabase* db);

    std::shared_ptr<AcDbDatabase> m_template;
    AcDbDatabase* m_target;
};

#pragma GCC visibility pop
