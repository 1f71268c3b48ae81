// A curve design dialog behind the curve-unit commands' dialog interface:
// the picks, the working and preview curve and the parameter texts the
// command prepared go in, the designed curve comes back.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/curvedialogs.h"

#include <cstring>
#include <utility>
#include <vector>

template <class Dialog> class UnitDialogRunner : public CurveUnitDialog {
public:
    // Which text of the dialog each edit control's text goes to.
    using Texts = std::vector<std::pair<int, CString Dialog::*>>;

    UnitDialogRunner(CWnd* parent, Texts texts) : m_dialog(parent), m_textOf(std::move(texts)) {}

    INT_PTR DoModal() override {
        m_dialog.m_curve = m_curve;
        if (!m_drawnCurve.m_qxdyArr.IsEmpty()) m_dialog.m_previewCurve = m_drawnCurve;
        m_dialog.m_pick = m_selType;
        std::memcpy(m_dialog.m_line1, m_line1, sizeof(ads_name));
        std::memcpy(m_dialog.m_arc, m_arc, sizeof(ads_name));
        std::memcpy(m_dialog.m_line2, m_line2, sizeof(ads_name));
        m_dialog.m_turnDeg = m_deflectionDeg;
        for (const auto& [control, text] : m_textOf) {
            const auto given = m_texts.find(control);
            if (given != m_texts.end()) m_dialog.*text = given->second;
        }
        const INT_PTR answer = m_dialog.DoModal();
        m_curve = m_dialog.m_curve;
        return answer;
    }

    Dialog& dialog() { return m_dialog; }

private:
    Dialog m_dialog;
    Texts m_textOf;
};

#pragma GCC visibility pop
