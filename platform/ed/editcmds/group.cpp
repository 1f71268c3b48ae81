// -GROUP, the command-line form of GROUP: its Create option. A group is made
// in the drawing's group dictionary from a name ("*" for an unnamed group,
// named through the dictionary's "*A" key), a description and the objects
// selected, in the order given; it is selectable. The other options are not
// offered here: an answer other than Create fails the command.
#include "db/dbdict.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"

#include <cwctype>
#include <string>
#include <vector>

namespace ed::detail {
namespace {

// One text answer (spaces allowed when `spaces`); false on Esc or an error,
// with the prompt's status in `rc`.
bool groupAnswer(const wchar_t* prompt, bool spaces, std::wstring& out, int& rc) {
    wchar_t buf[1024];
    rc = acedGetString(spaces ? 1 : 0, prompt, buf, 1024);
    if (rc != RTNORM) return false;
    out = buf;
    std::size_t b = out.find_first_not_of(L" \t"), e = out.find_last_not_of(L" \t");
    out = b == std::wstring::npos ? L"" : out.substr(b, e - b + 1);
    return true;
}

std::wstring upperText(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

bool nameInUse(const std::wstring& name) {
    AcDbDatabase* db = CurDb();
    AcDbDictionary* groups = nullptr;
    if (!db || db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk || !groups) return false;
    const bool used = groups->has(name.c_str());
    groups->close();
    return used;
}

// Creates the group; RTNORM, or RTERROR with the reason printed.
int createGroup(const std::wstring& name, const std::wstring& description,
                const std::vector<AcDbObjectId>& ids) {
    AcDbDatabase* db = CurDb();
    AcDbDictionary* groups = nullptr;
    if (!db || db->getGroupDictionary(groups, AcDb::kForWrite) != Acad::eOk || !groups) {
        acutPrintf(L"\nThe drawing has no group dictionary.");
        return RTERROR;
    }
    const bool unnamed = name == L"*";
    if (!unnamed && groups->has(name.c_str())) {
        groups->close();
        acutPrintf(L"\nA group named %s already exists.", name.c_str());
        return RTERROR;
    }
    auto* group = new AcDbGroup(description.c_str(), true);
    AcDbObjectId groupId;
    Acad::ErrorStatus es = groups->setAt(unnamed ? L"*A" : name.c_str(), group, groupId);
    groups->close();
    if (es != Acad::eOk) {
        delete group;
        acutPrintf(L"\nCannot make the group %s: %s", name.c_str(), acadErrorStatusText(es));
        return RTERROR;
    }
    for (const AcDbObjectId& id : ids)
        if ((es = group->append(id)) != Acad::eOk) break;
    group->close();
    if (es != Acad::eOk) {
        acutPrintf(L"\nCannot add an object to the group: %s", acadErrorStatusText(es));
        return RTERROR;
    }
    return RTNORM;
}

int cmdGroup() {
    std::wstring option, name, description;
    int rc = RTNORM;
    if (!groupAnswer(L"Enter a group option [?/Order/Add/Remove/Explode/REName/Selectable/Create] <Create>: ",
                     false, option, rc))
        return rc;
    std::wstring key = upperText(option);
    if (!key.empty() && key[0] == L'_') key.erase(0, 1);
    if (!key.empty() && key != L"C" && key != L"CREATE") {
        acutPrintf(L"\nOnly the Create option of -GROUP is available here.");
        return RTERROR;
    }
    if (!groupAnswer(L"Enter a group name or [?]: ", false, name, rc)) return rc;
    if (name.empty() || (name != L"*" && (name.find_first_of(L"*?<>/\\\":;,=`|") != std::wstring::npos))) {
        acutPrintf(L"\nInvalid group name \"%s\".", name.c_str());
        return RTERROR;
    }
    if (name != L"*" && nameInUse(name)) {
        acutPrintf(L"\nA group named %s already exists.", name.c_str());
        return RTERROR;
    }
    if (!groupAnswer(L"Enter a group description: ", true, description, rc)) return rc;
    std::vector<AcDbObjectId> ids;
    if ((rc = SelectIds(ids)) != RTNORM) return rc;
    if (ids.empty()) {
        acutPrintf(L"\nNo objects selected: no group was made.");
        return RTNORM;
    }
    return createGroup(name, description, ids);
}

} // namespace

void AddGroupCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"-GROUP", cmdGroup});
}

} // namespace ed::detail
