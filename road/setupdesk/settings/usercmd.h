// User commands: short names of the user's own for the commands behind the
// suite's screen-menu items. For each module kind (1 to 5) the bindings live
// in a command-set file, a LISP file in the installation's "User" folder
// (GBK text, lines ended by CR LF) that defines each user command as a host
// command running the menu item's own (default) command. CUserCmdTable holds
// the bindings while the command manager is open.
//
// A user command holds only letters, digits, "_" and "-" and at most
// kMaxUserCmdLength characters: anything else could break the file or run as
// LISP when it is loaded.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <map>
#include <set>
#include <vector>

namespace setupdesk {

inline constexpr int kMaxUserCmdLength = 20;

// "<installation>\User\UserCmd.lsp" (kind 1), "UserCmd_YUX.lsp" (2),
// "UserCmd_PELVA.lsp" (3), "UserCmd_channel.lsp" (4), "UserCmd_signs.lsp" (5);
// empty for any other kind (traced) or without an installation.
CString GetUserCmdFilePath(int kind);
// The screen menu of kinds 1 to 3; empty for the others.
CString GetScreenMenuPath(int kind);
// Queues (load "<path>") with backslashes and double quotes escaped; false
// when the file does not exist or the host refuses the expression.
bool QueueLoadLisp(const wchar_t* path);
// The name holds only ASCII letters, digits, "_" and "-" (empty passes).
bool IsUserCmdNameText(const CString& name);

// One item of the menu tree, in display order, depth first.
struct UserCmdFileItem {
    CString text;       // the menu item's text
    CString defaultCmd; // empty for an item without a command
    CString userCmd;    // empty when none is bound
};
// How a default command is run by a user command: as a command sent to the
// command line, as the LISP command function c:<name>, or not at all.
enum class UserCmdForm { kNone, kCommand, kLisp };
// Writes the command-set file (a temporary file renamed over the old one):
// the header, a comment line per item and, when the item has a user command,
// its definition line in the form `form` gives; false (the old file kept)
// when it cannot be written. Definitions whose names break the name rule
// are left out (the comment line stays).
bool WriteUserCmdFile(const wchar_t* path, const std::vector<UserCmdFileItem>& items,
                      UserCmdForm (*form)(const CString& defaultCmd));
// The form by IsRegisteredCmd on the default command (no message, loaded
// names not skipped).
UserCmdForm RegisteredForm(const CString& defaultCmd);

} // namespace setupdesk

class CUserCmdTable {
public:
    CUserCmdTable() = default;
    CUserCmdTable(const CUserCmdTable&) = delete;
    CUserCmdTable& operator=(const CUserCmdTable&) = delete;

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    // Reads the bindings of the kind's command-set file (none when missing).
    void ReadUserCmdFile();
    // Empties the bindings, the menu owners and the names in use.
    void Clear();
    CString GetUserCmd(const CString& defaultCmd) const;
    bool ClaimDefaultCmd(const CString& menuText, const CString& defaultCmd) const;
    void SetMenuOwner(const CString& defaultCmd, const CString& menuText);
    void AddLoadedName(const CString& name) { m_loaded.Add(name); }
    bool IsLoadedName(const CString& name) const;

    // The checks of a typed user command; each failure leaves its message.
    bool CheckUserCmdName(const CString& userCmd);
    // True (a failure) when the name is the default command of a menu item.
    bool IsMenuDefaultCmd(const CString& userCmd);
    // True (a failure) when the name is already bound.
    bool IsUserCmdTaken(const CString& defaultCmd, const CString& userCmd);
    // True (a failure) when the host knows the name as a command (isLisp
    // false) or as a LISP command c:<name> (isLisp true).
    bool IsRegisteredCmd(const CString& name, bool& isLisp, bool setMessage, bool skipLoaded);
    bool ClaimUserCmd(const CString& name);
    int ReleaseUserCmd(const CString& name);
    bool Bind(const CString& defaultCmd, const CString& userCmd);
    bool Rebind(const CString& defaultCmd, const CString& userCmd);
    // Queues (vl-acad-undefun 'c:<name>) for every loaded name.
    void QueueUndefineLoaded();
    CString GetMessage() const { return m_message; }

    const std::map<CString, CString>& Bindings() const { return m_bindings; }
    const std::set<CString>& NamesInUse() const { return m_inUse; }

private:
    std::map<CString, CString> m_bindings; // default command -> user command, lower case
    std::map<CString, CString> m_owners;   // default command (lower case) -> menu item text
    std::set<CString> m_inUse;             // user commands taken, lower case
    CString m_message;
    CStringArray m_loaded;
    int m_kind = 1;
};

#pragma GCC visibility pop
