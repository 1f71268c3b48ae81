// System variables, undo marks and the command line: the typed accessors of
// the host's system variables, the bracket every command of the suite puts
// around its work (Set0 ... Set1), undo marks, text sent to the command line
// and queries of the current view.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"
#include "mfc/cstring.h"

#include "db/adsdef.h"

// The kept system variables of one drawing session. Saves nest: only the
// outermost Save captures the variables and only the matching outermost
// Restore writes them back, so a command bracketed inside another command's
// bracket gives the user's own values back at the end.
template <class Policy> class cadVar {
public:
    virtual ~cadVar() = default;
    virtual void Save() = 0;
    virtual void Restore() = 0;
};

class toKVCadVar : public cadVar<toKVCadVar> {
public:
    toKVCadVar();
    ~toKVCadVar() override = default;
    toKVCadVar(const toKVCadVar&) = delete;
    toKVCadVar& operator=(const toKVCadVar&) = delete;

    // Nested: the first Save captures, later ones only count.
    void Save() override;
    // Nested: writes back when the outermost Save is matched (and after
    // that, again each time it is called with no Save open).
    void Restore() override;
    virtual void SetNeutral();
    int Depth() const { return m_depth; }

    int angdir = 0;
    double angbase = 0;
    int blipmode = 0;
    CString cecolor; // the host keeps CECOLOR as text ("BYLAYER", "1")
    CString celtype;
    CString clayer;
    int cmdecho = 1;
    int edgemode = 0;
    double elevation = 0;
    double filletrad = 0;
    double plinewid = 0;
    double snapang = 0;
    double thickness = 0;
    CString textstyle;

private:
    void Capture();
    void WriteBack();
    int m_depth = 0;
    bool m_captured = false;
};

namespace KV {

int SetCADVar(const wchar_t* name, int value);
int SetCADVar(const wchar_t* name, double value);
int SetCADVar(const wchar_t* name, const wchar_t* value);
int SetCADVar(const wchar_t* name, const double point[3]);
int SetCADVar(const wchar_t* name, AcGePoint3d point);
int GetCADVar(const wchar_t* name, int& out);
int GetCADVar(const wchar_t* name, double& out);
int GetCADVar(const wchar_t* name, CString& out);
int GetCADVar(const wchar_t* name, double (&out)[3]);
int GetCADVar(const wchar_t* name, AcGePoint3d& point);
int GetCADIntVar(const wchar_t* name);
double GetCADDblVar(const wchar_t* name);
CString GetCADStrVar(const wchar_t* name);
AcGePoint3d GetCADPtVar(const wchar_t* name);

// The module's kept variables (created at application load).
toKVCadVar* CadVarKeeper();
void CreateCadVarKeeper();
void DestroyCadVarKeeper();

void SaveCADVar();
void RestoreCADVar();
void Set0();
void Set1();
int ClearUNDO();
void UndoM();
void UndoB();
void UndoMGS();
void UndoMGE();

void SendStringToExecute(const wchar_t* text, bool enter);
// Types the text into the host's document window character by character,
// then Enter when asked; false (nothing sent) without a document window.
bool SendMsgToAcad(const wchar_t* text, bool enter);
// Two Escapes to the document window; false without one.
bool ClearAcadCmdLine();
// The host's file dialog: 1 with the chosen path, else 0.
int GetFileD(const wchar_t* title, const wchar_t* defaultName, const wchar_t* ext, int flags, CString& out);
// commonkit's message box over the host's main window.
int ShowMessage(const wchar_t* text1, const wchar_t* text2);
void GetScreenLBRT(double lowerLeft[3], double upperRight[3]);
double GetPickBoxWidth();
bool IsPtInView(const double point[3]);
void ZoomE();
// acedRedraw with the mode for every entity of the selection set.
void RedrawSS(const ads_name ss, int mode);

} // namespace KV

#pragma GCC visibility pop
