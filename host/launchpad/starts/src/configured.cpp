// The configured start: search paths, modules and LISP of a Product.Config.
#include "launchpad/starts/starts.h"

#include "launchpad/products/products.h"
#include "launchpad/support/support.h"

#include "base/textlines.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/automation.h"
#include "office/automation.h"
#include "win/env.h"
#include "win/msgbox.h"

#include <vector>

namespace launchpad {
namespace {

// The texts of the nodes a query selects, in document order.
std::vector<CString> NodeTexts(MSXML2::IXMLDOMDocument* doc, const CString& query) {
    std::vector<CString> texts;
    MSXML2::IXMLDOMNodeListPtr nodes = doc->selectNodes(_bstr_t(query.GetString()));
    // With no node list the result is empty, so the caller's loop over it does nothing.
    if (nodes == nullptr) return texts;
    for (long i = 0; i < nodes->Getlength(); ++i) {
        MSXML2::IXMLDOMNodePtr node = nodes->Getitem(i);
        if (node != nullptr) texts.emplace_back(static_cast<const wchar_t*>(node->Gettext()));
    }
    return texts;
}

// The property of an automation object, which must be one.
IDispatch* ObjectProperty(IDispatch* object, const wchar_t* name) {
    // The caller owns the reference that comes back; AddSupportPath releases the ones it gets
    // here.
    return DispatchObject(platform::office::Invoke(object, name, DISPATCH_PROPERTYGET), name);
}

} // namespace

// Cuts `folders` at each ";" and compares whole entries, so "D:\AppData" does not hold "D:\App",
// while " D:\App ;" holds "D:\App\" once blanks and trailing backslashes are off both sides.
bool HoldsFolder(const CString& folders, const CString& folder) {
    CString wanted = folder;
    TrimTrailingBackslashes(wanted);
    int start = 0;
    // The start may equal the length: that is the empty entry of an empty list or after a final
    // ";". The step past `end` then ends the loop.
    while (start <= folders.GetLength()) {
        int end = folders.Find(L';', start);
        if (end < 0) end = folders.GetLength();
        CString entry = folders.Mid(start, end - start);
        entry.Trim(platform::kBlankCharacters);
        TrimTrailingBackslashes(entry);
        // An empty entry, as between two semicolons, never counts, even if `folder` itself is
        // trimmed to nothing.
        if (!entry.IsEmpty() && entry.CompareNoCase(wanted) == 0) return true;
        start = end + 1;
    }
    return false;
}

CString LoadExpression(const CString& path) {
    CString slashed = path;
    // The slashes must be turned before the quotes are escaped. The other way round, the backslash
    // put before a quote would become a slash and the quote would end the LISP string.
    slashed.Replace(L'\\', L'/');
    slashed.Replace(L"\"", L"\\\"");
    CString expression;
    expression.Format(L"(load \"%s\")", slashed.GetString());
    return expression;
}

bool AddDllSearchPath(const CStringArray& folders) {
    // Asked without a buffer, Windows returns the size the value needs, its closing null included,
    // or 0 when there is no such variable.
    const DWORD needed = ::GetEnvironmentVariable(L"Path", nullptr, 0);
    if (needed == 0) return false;
    std::vector<wchar_t> buffer(needed + 1, L'\0');
    const DWORD read = ::GetEnvironmentVariable(L"Path", buffer.data(), static_cast<DWORD>(buffer.size()));
    // A result as large as the buffer means the value grew between the two calls. Giving up here
    // keeps a cut-off value from being written back as "Path".
    if (read == 0 || read >= buffer.size()) return false;
    const CString asRead(buffer.data());
    CString value = asRead;
    for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
        if (!FileExists(folders[i]) || HoldsFolder(asRead, folders[i])) continue;
        value += L";";
        value += folders[i];
    }
    return ::SetEnvironmentVariable(L"Path", value) != FALSE;
}

bool AddSupportPath(const CStringArray& folders) {
    // Declared outside the try, so that the release loop at the end sees whichever of them were
    // obtained before a failure.
    IDispatch* app = nullptr;
    IDispatch* preferences = nullptr;
    IDispatch* files = nullptr;
    bool done = false;
    try {
        app = hostui::AcadApplicationObject();
        if (app == nullptr) platform::office::Fail(E_FAIL, L"Application");
        preferences = ObjectProperty(app, L"Preferences");
        files = ObjectProperty(preferences, L"Files");
        const _variant_t current = platform::office::Invoke(files, L"SupportPath", DISPATCH_PROPERTYGET);
        const CString asRead(current.vt == VT_BSTR && current.bstrVal ? current.bstrVal : L"");
        CString path = asRead;
        // Each folder goes in front of what is there, so the list is walked from its end to keep
        // its order: A, B, C before S grows as C;S, then B;C;S, then A;B;C;S.
        for (INT_PTR i = folders.GetSize() - 1; i >= 0; --i)
            if (FileExists(folders[i]) && !HoldsFolder(asRead, folders[i])) path = folders[i] + L";" + path;
        platform::office::Invoke(files, L"SupportPath", DISPATCH_PROPERTYPUT,
                                 platform::office::Args{_variant_t(path.GetString())});
        // Reached only after the put went through; an error thrown at an earlier step leaves this
        // false and goes to the trace below.
        done = true;
    } catch (const _com_error& error) {
        TraceComError(error);
    }
    for (IDispatch* object : {files, preferences, app})
        if (object != nullptr) object->Release();
    return done;
}

void ExecProductConfig(const CString& installDir, int productId) {
    // Without its trailing backslashes the folder can be joined to each relative path below with
    // exactly one separator.
    CString base = installDir;
    TrimTrailingBackslashes(base);
    CString file;
    if (!FindProductConfig(base, file)) {
        CString text;
        text.Format(L"错误：在目录 %s 下没有发现配置文件！", base.GetString());
        ::AfxMessageBox(text, MB_OK);
        return;
    }
    try {
        MSXML2::IXMLDOMDocumentPtr doc;
        // Leaves before a search path, module or expression has been touched.
        if (!OpenProductConfig(file, doc, true)) return;
        CString product;
        // Each query below starts from this product; an ID the file does not hold selects no
        // nodes, so nothing is added, loaded or queued.
        product.Format(L"/Tarvel/Product[@ID=%d]", productId);

        CStringArray libraries;
        for (const CString& dir : NodeTexts(doc, product + L"/Environment/DllSearchPath/Dir")) {
            CString folder = base + L"\\" + dir;
            // A Dir written as "B\" is entered in "Path" as "...\B".
            TrimTrailingBackslashes(folder);
            libraries.Add(folder);
        }
        // Comes before the modules are loaded, since Windows also looks in "Path" for the
        // libraries a module depends on.
        AddDllSearchPath(libraries);

        CStringArray support;
        for (const CString& dir : NodeTexts(doc, product + L"/Environment/SupportPath/Dir"))
            support.Add(base + L"\\" + dir);
        // The result is not looked at: when the host refuses the support path, the modules and
        // LISP below still get their turn.
        AddSupportPath(support);

        for (const CString& module : NodeTexts(doc, product + L"/Bootstrap/ArxLoad/File"))
            acedArxLoad(base + L"\\" + module);

        // These are only queued here and run later, whereas the modules above are loaded at once.
        // A file that does not exist is passed over without a trace.
        for (const CString& lisp : NodeTexts(doc, product + L"/Bootstrap/LispLoad/File")) {
            const CString path = base + L"\\" + lisp;
            if (!FileExists(path)) continue;
            const CString expression = LoadExpression(path);
            DebugTrace(L"KV::Load Lisp \"%s\"", expression.GetString());
            ads_queueexpr(expression);
        }

        // Queued behind every LISP file, in document order. The loop variable is a copy, as the
        // blanks and line breaks around the element's text are trimmed in place.
        for (CString expression : NodeTexts(doc, product + L"/Bootstrap/LispExpr/Expr")) {
            expression.Trim(platform::kBlankCharacters);
            DebugTrace(L"KV::Exec Lisp Expr %s", expression.GetString());
            ads_queueexpr(expression);
        }
    } catch (const _com_error& error) {
        TraceComError(error);
    }
}

} // namespace launchpad
