/*
 * Turns failures into heap-allocated exception objects and into readable text. The AfxThrow
 * helpers create the objects with new, and the catcher ends their life through Delete. Text takes
 * one path: a class's GetErrorMessage picks a sentence and CopyMessage puts it in the caller's
 * buffer, GetMessage wraps that in a string, and ReportError passes the string to the handler held
 * in g_reportError. During static initialization a translator is also registered with the base
 * layer, which lets a boundary get a message from a CException it caught.
 */
#include "mfc/exceptions.h"

#include "base/guard.h"
#include "base/interaction.h"

#include <cerrno>
#include <cstring>
#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

int DefaultReportError(const wchar_t* text, UINT) {
    platform::Interaction::Instance().Record(std::wstring(L"error: ") + text);
    return 1; // IDOK
}

// Never null: it starts at the default and the setter maps null back to it, so ReportError calls
// it unchecked.
AfxReportErrorHandler g_reportError = DefaultReportError;

// A CException* caught at a boundary: its message (its class name when it
// has none); the exception is deleted.
bool TranslateCException(std::wstring& message) {
    try {
        // Rethrows the exception being handled to recover its type. This must therefore run inside
        // a catch block; with no active exception a bare throw ends the program.
        throw;
    } catch (CException* e) {
        if (!e) return false;
        CString text = e->GetMessage();
        if (text.IsEmpty()) {
            const char* name = e->GetRuntimeClass()->m_lpszClassName;
            // The class name is a narrow string; the range form of assign widens it one char at a
            // time, which is enough for a plain ASCII identifier.
            message.assign(name, name + std::strlen(name));
        } else {
            message = text.GetString();
        }
        // message holds its own copy by now, so the exception can go.
        e->Delete();
        return true;
    } catch (...) {
        // Some other type was thrown: message is untouched and false tells the caller that this
        // translator does not know it.
        return false;
    }
}

struct TranslatorRegistration {
    TranslatorRegistration() { platform::AddExceptionTranslator(TranslateCException); }
} g_translatorRegistration;

// Shared tail of the GetErrorMessage overrides. It truncates to fit and always terminates: with
// nMax 5, "Out of memory." is cut to n = 4 characters and out[4] gets the null. Truncation still
// returns TRUE; FALSE means only that there was no buffer to fill.
BOOL CopyMessage(const CString& text, LPTSTR out, UINT nMax, UINT* pnHelp) {
    if (pnHelp) *pnHelp = 0;
    if (!out || nMax == 0) return FALSE;
    UINT n = static_cast<UINT>(text.GetLength());
    if (n >= nMax) n = nMax - 1;
    std::wmemcpy(out, text.GetString(), n);
    out[n] = L'\0';
    return TRUE;
}

CString NameOr(const CString& name) {
    return name.IsEmpty() ? CString(L"an unnamed file") : name;
}

} // namespace

void AfxSetReportErrorHandler(AfxReportErrorHandler handler) {
    g_reportError = handler ? handler : DefaultReportError;
}

// An object built with bAutoDelete FALSE, for instance one on the stack, survives this call. For
// the others the pointer is dead afterwards.
void CException::Delete() {
    if (m_bAutoDelete) delete this;
}

// The base class has no text, but it still leaves an empty string for callers that ignore the
// result. CUserException inherits this version, so its GetMessage is empty.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    if (lpszError && nMaxError) *lpszError = L'\0';
    return FALSE;
}

// Calls the virtual GetErrorMessage, so a derived class has to override only that one. Text beyond
// 1023 characters is cut.
CString CException::GetMessage() const {
    wchar_t buf[1024];
    if (!GetErrorMessage(buf, 1024)) return CString();
    return CString(buf);
}

// The second argument, a message id, is ignored; the handler gets the text and nType.
int CException::ReportError(UINT nType, UINT) {
    CString text = GetMessage();
    if (text.IsEmpty()) text = L"An unsupported operation was attempted.";
    return g_reportError(text, nType);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR s, UINT n, UINT* h) const {
    return CopyMessage(L"Out of memory.", s, n, h);
}
BOOL CNotSupportedException::GetErrorMessage(LPTSTR s, UINT n, UINT* h) const {
    return CopyMessage(L"An unsupported operation was attempted.", s, n, h);
}
BOOL CInvalidArgException::GetErrorMessage(LPTSTR s, UINT n, UINT* h) const {
    return CopyMessage(L"Encountered an improper argument.", s, n, h);
}

// A null name is stored as an empty string, which NameOr later words as "an unnamed file".
CFileException::CFileException(int cause, LONG lOsError, LPCTSTR name)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(name ? name : L"") {}

// The sentence depends on m_cause and the name; m_lOsError is not shown. Cause fileNotFound with
// the name a.txt gives "a.txt was not found."
BOOL CFileException::GetErrorMessage(LPTSTR s, UINT n, UINT* h) const {
    CString f = NameOr(m_strFileName);
    CString text;
    switch (m_cause) {
    case none:
        text = L"No error occurred.";
        break;
    case fileNotFound:
        text = f + L" was not found.";
        break;
    case badPath:
        text = f + L" contains an invalid path.";
        break;
    case tooManyOpenFiles:
        text = f + L" could not be opened because there are too many open files.";
        break;
    case accessDenied:
        text = L"Access to " + f + L" was denied.";
        break;
    case invalidFile:
        text = L"An invalid file handle was associated with " + f + L".";
        break;
    case removeCurrentDir:
        text = f + L" could not be removed because it is the current directory.";
        break;
    case directoryFull:
        text = f + L" could not be created because the directory is full.";
        break;
    case badSeek:
        text = L"Seek failed on " + f + L".";
        break;
    case hardIO:
        text = L"A hardware I/O error was reported while accessing " + f + L".";
        break;
    case sharingViolation:
        text = L"A sharing violation occurred while accessing " + f + L".";
        break;
    case lockViolation:
        text = L"A locking violation occurred while accessing " + f + L".";
        break;
    case diskFull:
        text = L"Disk full while accessing " + f + L".";
        break;
    case endOfFile:
        text = L"An attempt was made to access " + f + L" past its end.";
        break;
    // genericException ends up here, as does a value outside the enum.
    default:
        text = L"An unexpected error occurred while accessing " + f + L".";
        break;
    }
    return CopyMessage(text, s, n, h);
}

// Several errno values share one cause, so the number is worth keeping beside it, as ThrowOsError
// does. directoryFull and endOfFile are never produced here.
int CFileException::OsErrorToException(LONG e) {
    switch (e) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

// Returns normally when the error is 0, so code after a call may run.
void CFileException::ThrowOsError(LONG lOsError, LPCTSTR name) {
    if (lOsError != 0) AfxThrowFileException(OsErrorToException(lOsError), lOsError, name);
}

CArchiveException::CArchiveException(int cause, LPCTSTR name)
    : m_cause(cause), m_strFileName(name ? name : L"") {}

// The causes come from this class's own enum: 3 is endOfFile here but badPath in CFileException,
// so the numbers must not be carried from one class to the other.
BOOL CArchiveException::GetErrorMessage(LPTSTR s, UINT n, UINT* h) const {
    CString f = NameOr(m_strFileName);
    CString text;
    switch (m_cause) {
    case none:
        text = L"No error occurred.";
        break;
    case readOnly:
        text = L"Tried to write to an archive opened for loading: " + f + L".";
        break;
    case endOfFile:
        text = L"Unexpected end of file while reading " + f + L".";
        break;
    case writeOnly:
        text = L"Tried to read from an archive opened for storing: " + f + L".";
        break;
    case badIndex:
        text = L"Invalid object reference in " + f + L" (the file has an incorrect format).";
        break;
    case badClass:
        text = L"Unexpected object class in " + f + L" (the file has an incorrect format).";
        break;
    case badSchema:
        text = L"Unsupported object version in " + f + L".";
        break;
    default:
        text = L"An unexpected error occurred while reading " + f + L".";
        break;
    }
    return CopyMessage(text, s, n, h);
}

// This and the helpers below leave m_bAutoDelete at its default of TRUE, so the catcher's Delete
// frees the object. A catch clause must name a pointer type to see it.
void AfxThrowMemoryException() {
    throw new CMemoryException;
}
void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}
void AfxThrowInvalidArgException() {
    throw new CInvalidArgException;
}
void AfxThrowUserException() {
    throw new CUserException;
}
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR name) {
    throw new CFileException(cause, lOsError, name);
}
void AfxThrowArchiveException(int cause, LPCTSTR name) {
    throw new CArchiveException(cause, name);
}
