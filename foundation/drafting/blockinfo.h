// blockInfo: places a block reference interactively. The block comes from a
// drawing file, a block name or an existing reference; the current reference
// follows the mouse until a left click places it (zoom, window zoom, pan and
// undo from the keyboard meanwhile), and after each placement a fresh copy
// can be prepared for the next one. The static members answer questions
// about the block references of model space.
//
// References this object creates are temporary until placed: they are
// hidden while waiting and erased when the object is destroyed. A reference
// of the user's (taken by id, by name, or as the first reference of an
// existing block) is moved by the drag but never hidden or erased; a
// cancelled drag puts it back where the drag found it.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbFullSubentPath;

// The drag settings: what the drag loop asks the host for and the texts it
// shows. A derived class or the caller replaces the texts before the drag.
struct blockDrag {
    int trackFlags = 15;
    int cursorForm = 2; // the host's object-selection target cursor
    AcGePoint3d dragStart;
    CString sPromptPrefix = L"\n 这里是blockDrag::sPromptPrefix前缀|左键插入，右键及ESC键退出";
    CString sKeywordHint = L"(Z放缩 W窗口放缩 P移屏 U回退:)";
    CString sFirstCorner = L"\n指定第一个角点: ";
    CString sOppositeCorner = L"指定对角点: ";
};

class blockInfo {
public:
    // The full description of one block reference.
    struct blockStruct {
        AcDbObjectId refId;
        AcDbObjectId blockId;
        CString blockName;
        CString fileName; // empty when set from an id
        AcDbExtents extents;
        AcDbObjectIdArray entityIds{0, 8};
        AcDbObjectIdArray refIds{0, 8};
        AcDbObjectIdArray erasedRefIds{0, 8};
        AcGePoint3d insertPoint;
        AcGePoint3d origin;
        double rotation = 0;
        AcGeScale3d scale{1, 1, 1};
    };

    blockInfo();
    blockInfo(const blockInfo& other);
    blockInfo& operator=(const blockInfo& other);

    // Event handlers of the drag loop; `again` is the flag InsertDrag was
    // given. A true result ends the drag. The message ones fill a text that
    // the caller prints when it is not empty.
    virtual bool OnMouseMove(const AcGePoint3d& point, bool again);
    virtual bool OnMouseLButtonDown(const AcGePoint3d& point, bool again);
    virtual bool OnMouseRButtonDown(const AcGePoint3d& point, bool again);
    virtual bool OnKeyPress(int key, bool again);
    virtual bool OnPrompt(CString& message, bool again);
    virtual bool OnZKeyPress(CString& message, bool again);
    virtual bool OnWKeyPress(CString& message, bool again);
    virtual bool OnPKeyPress(CString& message, bool again);
    virtual bool OnBackSpaceKeyPress(CString& message, bool again);
    virtual bool OnUndo(bool again);
    virtual bool OnAfterUndo(CString& message, bool again);
    virtual bool OnOverUndo(CString& message, bool again);
    // Erases the temporary references that were never placed.
    virtual ~blockInfo();

    // The drag loop: false when not ready, else true however it ended.
    bool InsertDrag(bool again);
    // Makes the current reference permanent where it is; with again a fresh
    // hidden copy becomes the current block.
    bool Insert(bool again);
    // Choosing the current block. The block name defaults to the file's
    // base name; names longer than 259 characters are refused.
    bool SetBlockFileName(const wchar_t* fileName, bool createNew, const wchar_t* blockName = nullptr);
    bool SetBlockID(AcDbObjectId refId, bool createNew);
    bool SetBlockName(const wchar_t* blockName, bool createNew);
    void Save();
    void Restore();

    // The current reference; each is false when the object is not ready.
    bool GetOrigin(AcGePoint3d& origin) const;
    bool GetInsertPoint(AcGePoint3d& point) const;
    bool GetScale(AcGeScale3d& scale) const;
    bool GetRotationAngle(double& angle) const;
    bool GetBlockParam(blockStruct& out) const;
    bool SetInsertPoint(const AcGePoint3d& point);
    bool SetScale(const AcGeScale3d& scale);
    bool SetRotationAngle(double angle);
    bool SetOrigin(const AcGePoint3d& origin);
    bool SetDragStartPoint(const AcGePoint3d& point);
    // Mirrors the current reference about the line through two points of
    // the current user coordinate system.
    void mirror(const AcGePoint3d& first, const AcGePoint3d& second);
    bool Visible(bool visible);
    bool IsVisible() const;
    bool Highlight(const AcDbFullSubentPath& path, int highlightAll);
    bool Unhighlight(const AcDbFullSubentPath& path, int highlightAll);

    blockDrag& DragSettings() { return m_drag; }
    const blockDrag& DragSettings() const { return m_drag; }

    static bool GetBlockName(AcDbObjectId refId, CString& name, AcDbObjectId& blockId);
    static bool GetBlockRect(AcDbObjectId refId, AcDbExtents& extents);
    static bool GetBlockData(AcDbObjectId refId, blockStruct* data);
    // The block references of model space in drawing order; the lists are
    // replaced only when a reference is found. The number of names.
    static int GetBlockIDsAndNames(AcDbObjectIdArray& ids, CStringArray& names, AcDbDatabase* db = nullptr,
                                   bool skipErased = true);
    // The references of the named block (case ignored); 0 and ids untouched
    // when there is none.
    static int GetBlockID(const wchar_t* blockName, AcDbObjectIdArray& ids, AcDbDatabase* db = nullptr);

protected:
    bool IsOK() const;
    bool UpdateData();
    static bool CreateBlcokRef(blockStruct& data, AcDbDatabase* db);
    void ClearTail();

private:
    bool IsTemporary(AcDbObjectId id) const;
    void MakeTemporary(AcDbObjectId id);
    void Forget(AcDbObjectId id);
    bool WriteReference(const AcGePoint3d& point, const AcGeScale3d& scale, double rotation);
    AcDbDatabase* Database();

    AcDbDatabase* m_db = nullptr;
    blockDrag m_drag;
    blockStruct m_block;
    AcDbObjectId m_tail;
    int m_originChanged = 0;
    blockStruct m_savedBlock;
    AcDbObjectId m_savedTail;
    int m_savedOriginChanged = 0;
    AcDbObjectIdArray m_temporary{0, 8};
    int m_undoCount = 0;
};

#pragma GCC visibility pop
