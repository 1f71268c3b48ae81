// The curve design dialogs this module has, registered for the curve-unit
// commands: each runs behind the commands' dialog interface, takes the picks,
// the working curve and the parameter texts the command prepared, and hands
// the designed curve back.
#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/fiveunitdlg.h"
#include "routeplan/curves/jbdlg.h"
#include "routeplan/curves/txdlg.h"
#include "routeplan/curves/txfqxdlg.h"
#include "routeplan/curves/yyldlg.h"
#include "routeplan/curves/yyscdlg.h"
#include "routeplan/curves/zhdlg.h"
#include "routeplan/traverse/traverscdlg.h"
#include "routeplan/traverse/traverscpicker.h"

#include <cstring>
#include <type_traits>

namespace {

// Adapts a dialog class to the interface the commands use. The dialog class must have the seven
// control ids and text members listed in DoModal, and a SetExternal overload of its own.
template <class Dialog> class CurveDialogRunner : public CurveUnitDialog {
public:
    explicit CurveDialogRunner(CWnd* parent) : m_dialog(parent) {}

    INT_PTR DoModal() override {
        m_dialog.m_curve = m_curve;
        // An empty drawn curve is not passed on, which leaves the dialog's own preview curve as it
        // was constructed.
        if (!m_drawnCurve.m_qxdyArr.IsEmpty()) m_dialog.m_previewCurve = m_drawnCurve;
        m_dialog.m_pick = m_selType;
        // ads_name is an array type, so it cannot be assigned and is copied by its size.
        std::memcpy(m_dialog.m_line1, m_line1, sizeof(ads_name));
        std::memcpy(m_dialog.m_arc, m_arc, sizeof(ads_name));
        std::memcpy(m_dialog.m_line2, m_line2, sizeof(ads_name));
        m_dialog.m_turnDeg = m_deflectionDeg;
        const struct {
            int control;
            CString* text;
        } texts[] = {{Dialog::IDC_R, &m_dialog.m_R},     {Dialog::IDC_A1, &m_dialog.m_A1},
                     {Dialog::IDC_A2, &m_dialog.m_A2},   {Dialog::IDC_LS1, &m_dialog.m_Ls1},
                     {Dialog::IDC_LS2, &m_dialog.m_Ls2}, {Dialog::IDC_T1, &m_dialog.m_T1},
                     {Dialog::IDC_T2, &m_dialog.m_T2}};
        for (const auto& t : texts) {
            const auto given = m_texts.find(t.control);
            // A control id missing from m_texts leaves the dialog's own starting text in place.
            if (given != m_texts.end()) *t.text = given->second;
        }
        SetExternal(m_dialog);
        const INT_PTR answer = m_dialog.DoModal();
        // Copied back whatever the answer, so a caller has to look at the returned value before it
        // uses the curve after a cancel.
        m_curve = m_dialog.m_curve;
        return answer;
    }

private:
    // The basic curve also shows its external distance.
    void SetExternal(CJbDlg& dialog) {
        const auto given = m_texts.find(CJbDlg::IDC_E);
        if (given != m_texts.end()) dialog.m_E = given->second;
    }
    // Does nothing, but the template calls SetExternal for each dialog type and would not compile
    // for CTxDlg without it.
    void SetExternal(CTxDlg&) {}

    Dialog m_dialog;
};

// The spiral dialogs between a line and a circle (the line picked first)
// or two circles.
template <class Dialog> class SpiralDialogRunner : public SpiralDesignDialog {
public:
    explicit SpiralDialogRunner(CWnd* parent) : m_dialog(parent) {}

    INT_PTR DoModal() override {
        // Decided at compile time: the branch not taken is discarded, so the line dialog needs no
        // second circle and the two-circle dialogs need no line members.
        if constexpr (std::is_same_v<Dialog, CZHDlg>) {
            m_dialog.m_lineId = m_firstId;
            m_dialog.m_circle1Id = m_secondId;
            m_dialog.m_R1 = m_R;
            m_dialog.m_lineStart = m_lineStart;
            m_dialog.m_lineEnd = m_lineEnd;
        } else {
            m_dialog.m_circle1Id = m_firstId;
            m_dialog.m_circle2Id = m_secondId;
            m_dialog.m_R1 = m_R1;
            m_dialog.m_R2 = m_R2;
            m_dialog.m_centre2 = m_centre2;
        }
        m_dialog.m_centre1 = m_centre1;
        // Runs after the picked ids, radii and centres are set and before the command's texts are
        // copied, so for the same control id the command's text is the one that stands.
        m_dialog.FillPickedTexts();
        for (const auto& [id, text] : m_texts)
            m_dialog.m_texts[id] = text;
        return m_dialog.DoModal();
    }

private:
    Dialog m_dialog;
};

// Gives each spiral dialog type a plain function of the same signature, which can be registered as
// its factory.
template <class Dialog> std::unique_ptr<SpiralDesignDialog> MakeSpiralDialog(CWnd* parent) {
    return std::make_unique<SpiralDialogRunner<Dialog>>(parent);
}

} // namespace

// The names are the keys the factories are filed under. They must stay the same here and in
// UnregisterBuiltInCurveDialogs.
void RegisterBuiltInCurveDialogs() {
    RegisterSpiralDialog(L"CZHDlg", MakeSpiralDialog<CZHDlg>);
    RegisterSpiralDialog(L"CYYLDlg", MakeSpiralDialog<CYYLDlg>);
    RegisterSpiralDialog(L"CYYSCDlg", MakeSpiralDialog<CYYSCDlg>);
    RegisterSpiralDialog(L"CYYCDlg", MakeSpiralDialog<CYYCDlg>);
    // The return type is spelled out so that the lambda yields the interface pointer and not one
    // to the runner type.
    RegisterCurveUnitDialog(L"CJbDlg", [](CWnd* parent) -> std::unique_ptr<CurveUnitDialog> {
        return std::make_unique<CurveDialogRunner<CJbDlg>>(parent);
    });
    RegisterCurveUnitDialog(L"CTxDlg", [](CWnd* parent) -> std::unique_ptr<CurveUnitDialog> {
        return std::make_unique<CurveDialogRunner<CTxDlg>>(parent);
    });
    RegisterCurveUnitDialog(L"CTxFqxDlg", CreateTxFqxDialog);
    RegisterCurveUnitDialog(L"CFiveUnitCurveDlg", CreateFiveUnitCurveDialog);
    RegisterTraverSCDialog(
        []() -> std::unique_ptr<TraverSCDialog> { return std::make_unique<TraverSCDialogRunner>(); });
    RegisterTraverSCPicks(
        []() -> std::unique_ptr<TraverSCPicks> { return std::make_unique<CTraverSCPicker>(); });
}

// Replaces each factory registered above with null: four spiral dialogs, four curve-unit dialogs
// and the two for the traverse. The factories are code of this module, so none may stay registered
// once it is unloaded; a new registration above needs its counterpart here.
void UnregisterBuiltInCurveDialogs() {
    for (const wchar_t* name : {L"CZHDlg", L"CYYLDlg", L"CYYSCDlg", L"CYYCDlg"})
        RegisterSpiralDialog(name, nullptr);
    RegisterCurveUnitDialog(L"CJbDlg", nullptr);
    RegisterCurveUnitDialog(L"CTxDlg", nullptr);
    RegisterCurveUnitDialog(L"CTxFqxDlg", nullptr);
    RegisterCurveUnitDialog(L"CFiveUnitCurveDlg", nullptr);
    RegisterTraverSCDialog(nullptr);
    RegisterTraverSCPicks(nullptr);
}
