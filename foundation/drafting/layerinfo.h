// One layer of the drawing drafting works on, addressed by its name: its
// states, colour, linetype and name, making it current, erasing it and the
// model-space entities on it.
#pragma once
#pragma GCC visibility push(default)

#include "db/cmcolor.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

class AcDbLayerTableRecord;

class layerInfo {
public:
    struct layerStruct {
        CString name;
        CString lineTypeName;
        AcCmColor color;
        bool exists = false;
        bool frozen = false;
        bool locked = false;
        bool off = false;
        Acad::ErrorStatus status = Acad::eOk;
    };

    explicit layerInfo(const wchar_t* name, bool create = false);
    layerInfo(const layerInfo& other);
    layerInfo& operator=(const layerInfo& other);

    virtual bool IsExist() const;
    virtual bool IsFrozen() const;
    virtual bool IsLocked() const;
    virtual bool IsOff() const;
    virtual bool IsColorByBlock() const;
    virtual bool IsColorByLayer() const;
    virtual CString Name() const;
    virtual bool SetIsLocked(bool locked);
    virtual bool SetIsFrozen(bool frozen);
    virtual bool SetIsOff(bool off);
    virtual CString GetLineTypeName() const;
    // Gives the layer the named linetype, loading it from the host's
    // standard linetypes when the drawing lacks it. Linetype records are
    // never renamed.
    virtual bool SetLineTypeName(const wchar_t* name);
    virtual int GetColorIndex();
    virtual bool SetColorIndex(int index);
    virtual int SetColor(unsigned long rgb);
    virtual bool Rename(const wchar_t* newName);
    virtual bool Erase(bool eraseEntities);
    virtual bool SetCurLayer();
    virtual Acad::ErrorStatus GetErrorStatus() const;
    // The layer record opened in the mode; the caller closes it.
    virtual AcDbLayerTableRecord* GetRecordPtr(AcDb::OpenMode mode);
    virtual ~layerInfo();

    static void GetState(const wchar_t* name, layerStruct& record);
    // Erases the model-space entities whose layer matches the pattern.
    static bool DeleteAllEntity(const wchar_t* pattern);

protected:
    virtual bool ReadyOK() const;
    static bool CreateLayer(const wchar_t* name, layerStruct& record);
    static AcDbLayerTableRecord* GetLayerTableRecordPtr(const wchar_t* name, AcDb::OpenMode mode,
                                                        Acad::ErrorStatus& status);

private:
    layerStruct m_layer;
};

#pragma GCC visibility pop
