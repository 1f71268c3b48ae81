// Descriptions of changed parameters: a parameter's number together with the
// run-time class that defines the number. Framework entities collect them
// while open for write and hand the list to the association manager when
// they close.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"

class AcRxClass;

namespace Tarvel {

class CParamInfo : public CObject {
    DECLARE_DYNCREATE(CParamInfo)

public:
    CParamInfo() = default;
    CParamInfo(const CParamInfo&) = default;
    CParamInfo& operator=(const CParamInfo&) = default;
    CParamInfo(int id, AcRxClass* cls) : m_id(id), m_class(cls) {}
    ~CParamInfo() override = default;

    int GetId() const { return m_id; }
    AcRxClass* GetClass() const { return m_class; }
    // "\n  [class] id = N" on the command line.
    virtual void Print() const;

    int m_id = 0;
    AcRxClass* m_class = nullptr; // not owned
};

// Owns its descriptions: destroying the list destroys them.
class CParamInfoList : public CArray<CParamInfo*, CParamInfo*> {
public:
    CParamInfoList() = default;
    ~CParamInfoList() override;
    CParamInfoList(const CParamInfoList&) = delete;
    CParamInfoList& operator=(const CParamInfoList&) = delete;

    bool Contains(const AcRxClass* cls, int id) const;
    bool Contains(const CParamInfo& info) const { return Contains(info.m_class, info.m_id); }
    // Deletes every description and empties the list.
    void DeleteAll();
};

} // namespace Tarvel

#pragma GCC visibility pop
