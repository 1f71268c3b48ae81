// Editor reactors: modules watch commands, LISP evaluation and documents.
//
// acedEditor->addReactor(r) adds a reactor the caller keeps alive until
// removeReactor. Commands: commandWillStart before a command runs,
// commandEnded / commandCancelled / commandFailed after it; unknownCommand
// when a typed command is not found: a reactor proposes the module that
// defines it by appending to the load list it gets (an AcEdAppLoadList*),
// or loads it itself; the host loads the first module proposed, and the
// command line then looks the command up again once. LISP:
// lispWillStart / lispEnded / lispCancelled around an evaluation from the
// command line or a script; quitWillStart when the host is asked to quit. Documents: documentCreated / documentToBeDestroyed
// and documentBecameCurrent on the document-manager reactor. A reactor that
// throws is reported on the command line and the other reactors are still
// told.
#pragma once
#pragma GCC visibility push(default)

#include "rx/rxobject.h"

#include <string>
#include <vector>

class AcApDocument;
class AcDbDatabase;

// The modules proposed for an unknown command, in the order proposed.
class AcEdAppLoadList {
public:
    // Why a module is proposed: the command that invokes it.
    static constexpr int kOnCommandInvocation = 4;
    int length() const { return static_cast<int>(mModules.size()); }
    void append(const wchar_t* moduleName, int reason = kOnCommandInvocation) {
        mModules.emplace_back(moduleName ? moduleName : L"");
        mReasons.push_back(reason);
    }
    const wchar_t* moduleAt(int index) const { return mModules.at(static_cast<size_t>(index)).c_str(); }
    int reasonAt(int index) const { return mReasons.at(static_cast<size_t>(index)); }

private:
    std::vector<std::wstring> mModules;
    std::vector<int> mReasons;
};

class AcEditorReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEditorReactor);
    virtual void commandWillStart(const wchar_t* cmdStr) {}
    virtual void commandEnded(const wchar_t* cmdStr) {}
    virtual void commandCancelled(const wchar_t* cmdStr) {}
    virtual void commandFailed(const wchar_t* cmdStr) {}
    // The host is asked to quit (QUIT or EXIT), before it closes anything.
    virtual void quitWillStart() {}
    // al: the host's AcEdAppLoadList.
    virtual void unknownCommand(const wchar_t* cmdStr, void* al) {}
    virtual void lispWillStart(const wchar_t* firstLine) {}
    virtual void lispEnded() {}
    virtual void lispCancelled() {}
    // A system variable was set (acedSetVar succeeded); the name as given.
    virtual void sysVarChanged(const wchar_t* varName, bool success) {}
};

// The document manager's events, in the host's order: documentCreated;
// each time a document becomes the active one documentToBeActivated (the
// previous one still current), documentActivated and documentBecameCurrent;
// at its close documentToBeDestroyed (still open) and, once it is gone and
// another is active, documentDestroyed with its file name.
class AcApDocManagerReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);
    virtual void documentCreated(AcApDocument* doc) {}
    virtual void documentToBeDestroyed(AcApDocument* doc) {}
    virtual void documentDestroyed(const wchar_t* fileName) {}
    virtual void documentBecameCurrent(AcApDocument* doc) {}
    virtual void documentToBeActivated(AcApDocument* doc) {}
    virtual void documentActivated(AcApDocument* doc) {}
};

class AcEditor {
public:
    void addReactor(AcEditorReactor* reactor);
    void removeReactor(AcEditorReactor* reactor);
    void addDocManagerReactor(AcApDocManagerReactor* reactor);
    void removeDocManagerReactor(AcApDocManagerReactor* reactor);
};

AcEditor* acedEditorPtr();
#define acedEditor (acedEditorPtr())

namespace ed::detail {
// Calls every editor reactor (a copy of the list: reactors may remove
// themselves).
void NotifyEditor(void (*call)(AcEditorReactor*, const wchar_t*), const wchar_t* text);
void NotifyDocs(void (*call)(AcApDocManagerReactor*, AcApDocument*), AcApDocument* doc);
void NotifyDocsDestroyed(const wchar_t* fileName);

// The end of a command or of a LISP evaluation told to the editor reactors.
// Made as it begins, it notes the current drawing and where the drawing's
// undo journal stands; Notify tells the reactors that it ended, and what
// they change then goes back with what it did (one undo step with the last
// step it made, or a step of its own when it made none).
class EndNotice {
public:
    EndNotice();
    void Notify(void (*call)(AcEditorReactor*, const wchar_t*), const wchar_t* text) const;

private:
    AcDbDatabase* mDb = nullptr;
    int mSince = 0;
};
} // namespace ed::detail

#pragma GCC visibility pop
