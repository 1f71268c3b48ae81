// KVEditorReactor: switches the running object snaps (OSMODE) off while a
// listed drawing command runs and puts the user's value back when the
// command ends, is cancelled or fails. The list is key "cmd" of section
// "cmdreactor" of the system settings (default "LINE,PLINE,INSERT,TEXT");
// a command is listed when its whole name is one of the list's names.
// The reaction is off until SetEnabled(true) (LISP: kv_enableeditorreactor).
#pragma once
#pragma GCC visibility push(default)

#include "ed/aceditor.h"
#include "mfc/cstring.h"

class KVEditorReactor : public AcEditorReactor {
public:
    // With attach the reactor is added to the host's editor (see
    // Attached()); it is removed again when the reactor ends.
    explicit KVEditorReactor(bool attach);
    ~KVEditorReactor() override;
    KVEditorReactor(const KVEditorReactor&) = delete;
    KVEditorReactor& operator=(const KVEditorReactor&) = delete;

    void commandWillStart(const wchar_t* cmdStr) override;
    void commandEnded(const wchar_t* cmdStr) override;
    void commandCancelled(const wchar_t* cmdStr) override;
    void commandFailed(const wchar_t* cmdStr) override;

    bool Attached() const { return m_attached; }
    bool RestorePending() const { return m_restorePending; }

    static void SetEnabled(bool on);
    static bool IsEnabled();
    // The command list in use (upper case).
    static CString CommandList();
    // True when the command's whole name is in the list.
    static bool IsListed(const wchar_t* cmdStr);

private:
    void RestoreSnaps();
    bool m_attached = false;
    int m_savedOsmode = 0;
    bool m_restorePending = false;
};

namespace KV {
// The module's reactor (made at application load), or null.
KVEditorReactor* EditorReactor();
void CreateEditorReactor();
void DestroyEditorReactor();
} // namespace KV

#pragma GCC visibility pop
