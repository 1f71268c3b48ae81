// The border catalogue: the drawing borders of each sheet size (A0 to A4),
// listed in "图框.xml" in the user settings folder's "图框" folder, with the
// one in use marked; and the extended data that marks a drawn border's
// reference and its three page texts.
//
// The catalogue is read afresh by every call (copied from the installation
// first when the user has none) and written back whole by the three edits.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbEntity;
class AcGePoint3d;
class AcGeVector3d;
class CXTPPropExchange;

enum BorderType { A0 = 0, A1 = 1, A2 = 2, A3 = 3, A4 = 4 };

// One catalogue entry. Texts longer than a field are cut to it.
struct BORDER_ITEM {
    wchar_t Type[8] = {};
    wchar_t Name[256] = {};
    wchar_t DwgFileName[256] = {};
    wchar_t SldFileName[256] = {};
    wchar_t Using[2] = {};

    // Type, Name, DwgFileName, SldFileName and Using as texts of one element.
    void DoPropExchange(CXTPPropExchange* px);
};

// One sheet size of a loaded catalogue; it owns its entries.
struct BORDER_PAGE {
    BORDER_PAGE() = default;
    BORDER_PAGE(const BORDER_PAGE&) = delete;
    BORDER_PAGE& operator=(const BORDER_PAGE&) = delete;
    ~BORDER_PAGE();

    wchar_t Name[256] = {};
    CArray<BORDER_ITEM*, BORDER_ITEM*> Items;
};

typedef CArray<BORDER_PAGE*, BORDER_PAGE*> BorderPageArray;

namespace BorderPub {

// Appends the five pages of the user's catalogue (copying the installed one
// first when the user has none). False after a message box; the array is
// then as it was. The caller frees the pages (FreeConfFile).
bool LoadConfFile(BorderPageArray& pages);
// Deletes the pages and empties the array.
void FreeConfFile(BorderPageArray& pages);

// The entry named (without regard to case), or with an empty name the first
// one in use; null when there is none. The entry stays valid until the next
// call.
BORDER_ITEM* GetUsingBorder(BorderType type, const wchar_t* name);
// The position of the first entry in use on the page, or -1.
int GetUsingIndex(BorderType type);

// Copies the source folder's tree into the destination, keeping the files
// the destination has. Symbolic links are not followed.
bool CopyFolder(const wchar_t* destination, const wchar_t* source);

// The edits: each loads, changes and rewrites the user's catalogue.
bool InsertItem(BorderType type, const BORDER_ITEM* item);
bool DeleteItem(BorderType type, int index, CString& name);
void SetCurrentUse(BorderType type, int index);

// "BORDER_PLANT_%s", "BORDER_TRANSECT_%s", "BORDER_VSECTION_%s" or
// "BORDER_TABLE_%s" for the kinds 0 to 3; empty for any other.
CString GetBorderAppName(int kind, const wchar_t* borderName);

// The tagged border data on a border reference.
bool SetMyBorderData(AcDbEntity* entity, int kind, const wchar_t* borderName, int page, int pageCount,
                     const wchar_t* text, double startStake, double endStake, const AcGeVector3d& vector,
                     const wchar_t* identifier);
bool SetMyBorderData(AcDbObjectId entity, int kind, const wchar_t* borderName, int page, int pageCount,
                     const wchar_t* text, double startStake, double endStake, const AcGeVector3d& vector,
                     const wchar_t* identifier);
bool GetMyBorderData(AcDbObjectId entity, int& kind, CString& borderName, int& page, int& pageCount,
                     CString& text, double& startStake, double& endStake, AcGeVector3d& vector,
                     CString& identifier);

// The tag of a page text: 1 the stake range, 2 the page count, 3 the page number.
bool SetMyBorderTextData(AcDbEntity* entity, const wchar_t* app, int value);
bool SetMyBorderTextData(AcDbObjectId entity, const wchar_t* app, int value);
bool GetMyBorderTextData(const AcDbEntity* entity, const wchar_t* app, int& value);
bool GetMyBorderTextData(AcDbObjectId entity, const wchar_t* app, int& value);

// Appends the stake range, page count and page number texts of the border
// (null ids where none was found), tagged under the application.
bool Get3DTableBorderText(AcDbObjectId border, AcDbObjectIdArray& texts, const wchar_t* app);

} // namespace BorderPub

namespace DL {

// The plain border data: two integers, a text, two reals and a world point.
void SetBorderData(AcDbObjectId entity, int kind, const wchar_t* borderName, int first, int second,
                   const wchar_t* text, double firstReal, double secondReal, const AcGePoint3d& point);
// The page number of a frame: the first integer of the plain border data,
// or the page of the tagged form (SetMyBorderData); -1 without border data.
int GetBorderIndex(AcDbObjectId entity);

} // namespace DL

#pragma GCC visibility pop
