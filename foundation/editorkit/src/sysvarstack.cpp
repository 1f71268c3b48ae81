/*
 * Changes host system variables and puts the old values back, with one heap node per push. The
 * typed push overloads wrap their value in a resbuf and go through the resbuf overload, which puts
 * a new node at the front of the list. A node reads the old value before it sets the new one, and
 * deleting the node, from pop or from the stack's destructor, writes the old value back.
 */
#include "editorkit/sysvarstack.h"

#include "dbframe/messages.h"
#include "ed/aced.h"
#include "ge/point3d.h"

namespace Tarvel {
namespace {

void showSetFailure(const CString& name) {
    CString text;
    text.Format(L"Could not set system variable \"%s\".", name.GetString());
    ErrorMessageBox(text);
}

} // namespace

CAcSysVarNode::CAcSysVarNode(const wchar_t* name, const resbuf* value) : m_name(name ? name : L"") {
    resbuf* saved = acutNewRb(RTSHORT);
    if (m_name.IsEmpty() || acedGetVar(m_name, saved) != RTNORM) {
        acutRelRb(saved);
        CString text;
        text.Format(L"错误: 不能保存系统变量 \"%s\" 的状态。", m_name.GetString());
        ErrorMessageBox(text);
        return;
    }
    // acutRelRb frees the whole chain linked through rbnext, so the saved buffer has to stand
    // alone.
    saved->rbnext = nullptr;
    m_saved = saved;
    // A failed set still leaves m_saved filled, so the destructor writes the old value back all
    // the same.
    if (value && acedSetVar(m_name, value) != RTNORM) showSetFailure(m_name);
}

CAcSysVarNode::~CAcSysVarNode() {
    if (!m_saved) return;
    if (acedSetVar(m_name, m_saved) != RTNORM) showSetFailure(m_name);
    acutRelRb(m_saved);
}

CAcSysVarStack::CAcSysVarStack() = default;

CAcSysVarStack::~CAcSysVarStack() {
    while (!m_nodes.empty()) {
        CAcSysVarNode* node = m_nodes.front();
        m_nodes.pop_front();
        delete node;
    }
}

void CAcSysVarStack::push(const wchar_t* name, const resbuf* value) {
    m_nodes.push_front(new CAcSysVarNode(name, value));
}

void CAcSysVarStack::push(const wchar_t* name) {
    // The cast selects the resbuf overload; a bare nullptr would fit the text overload equally
    // well.
    push(name, static_cast<const resbuf*>(nullptr));
}

void CAcSysVarStack::push(const wchar_t* name, short value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    push(name, &rb);
}

void CAcSysVarStack::push(const wchar_t* name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    push(name, &rb);
}

void CAcSysVarStack::push(const wchar_t* name, const wchar_t* value) {
    resbuf* rb = acutNewRb(RTSTR);
    // The text must come from acutNewString because acutRelRb below frees it along with the
    // buffer.
    rb->resval.rstring = acutNewString(value ? value : L"");
    push(name, rb);
    acutRelRb(rb);
}

void CAcSysVarStack::push(const wchar_t* name, const AcGePoint3d& value) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    rb.resval.rpoint[2] = value.z;
    push(name, &rb);
}

void CAcSysVarStack::push(const wchar_t* name, double x, double y, double z) {
    resbuf rb{};
    rb.restype = RTPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    push(name, &rb);
}

void CAcSysVarStack::pop(const wchar_t* name) {
    if (!name) return;
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if ((*it)->name() == name) {
            // The pointer is copied first because erase invalidates the iterator.
            CAcSysVarNode* node = *it;
            m_nodes.erase(it);
            delete node;
            return;
        }
    }
}

} // namespace Tarvel
