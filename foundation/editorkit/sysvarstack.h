// A stack of host system variables a command changes for its duration:
// each push saves the variable's value (and sets the new one); destroying
// the stack puts every saved value back, newest first, so the value a
// variable had before its first push is what stays.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "mfc/cstring.h"

#include <list>

class AcGePoint3d;

namespace Tarvel {

class CAcSysVarNode {
public:
    // Saves the variable and sets `value` (none: only saves). A variable
    // that cannot be read shows "错误: 不能保存系统变量 \"%s\" 的状态。" and is
    // neither set nor restored later.
    CAcSysVarNode(const wchar_t* name, const resbuf* value);
    virtual ~CAcSysVarNode(); // restores the saved value
    CAcSysVarNode(const CAcSysVarNode&) = delete;
    CAcSysVarNode& operator=(const CAcSysVarNode&) = delete;

    const CString& name() const { return m_name; }
    bool isSaved() const { return m_saved != nullptr; }

private:
    CString m_name;
    resbuf* m_saved = nullptr;
};

class CAcSysVarStack {
public:
    CAcSysVarStack();
    virtual ~CAcSysVarStack(); // restores every variable, newest first
    CAcSysVarStack(const CAcSysVarStack&) = delete;
    CAcSysVarStack& operator=(const CAcSysVarStack&) = delete;

    void push(const wchar_t* name, short value);
    void push(const wchar_t* name, double value);
    // The stack sets its own copy of the text.
    void push(const wchar_t* name, const wchar_t* value);
    void push(const wchar_t* name, const AcGePoint3d& value);
    // A 2-D point variable.
    void push(const wchar_t* name, double x, double y, double z);
    void push(const wchar_t* name, const resbuf* value);
    // Only saves, to restore later.
    void push(const wchar_t* name);

    // Restores and removes the newest entry of that name (case counts);
    // nothing when the name is not on the stack.
    void pop(const wchar_t* name);

private:
    std::list<CAcSysVarNode*> m_nodes; // newest first
};

} // namespace Tarvel

#pragma GCC visibility pop
