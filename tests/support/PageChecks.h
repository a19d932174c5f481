#pragma once
// What page GUI tests read off a form (states, texts, checked buttons), and
// how a page refuses without data.

#include "GuiRig.h"

#include <QSpinBox>

#include <string>

// A sample target's block, edited; on "gt" the block whose attributes may change.
inline Qvz_WizData Edited(const char* target, const char* edits) {
    Qvz_WizData d = vt::Target(target, target == std::string("gt") ? "Custom" : nullptr, "4");
    vt::Edit(d, edits);
    return d;
}

// A page's controller in a window run, set up and shown as the dialog does.
template <class Gui, int Slot> struct PageRig : vt::GuiRig<Gui> {
    explicit PageRig(Qvz_WizData d, bool show = true) : vt::GuiRig<Gui>(std::move(d), Slot) {
        if (show) {
            this->gui->init();
            this->gui->onActive();
        }
    }
};

// Those of the blank-separated controls for which pick holds, each after a blank.
template <class Pick> std::string Names(const vt::FormAccess& f, const char* names, Pick pick) {
    std::string out;
    for (const QString& n : QString(names).split(' ', Qt::SkipEmptyParts))
        if (pick(f.W(n.toUtf8().constData())))
            out += " " + n.toStdString();
    return out;
}

// The hidden controls, then those shown but disabled (as the user sees
// them: a disabled group disables its children).
inline std::string FormStates(const vt::FormAccess& f, const char* names) {
    return "hidden:" + Names(f, names, [](QWidget* w) { return w->isHidden(); }) + "; disabled:" +
           Names(f, names, [](QWidget* w) { return !w->isHidden() && !w->isEnabled(); });
}

inline std::string CheckedOf(const vt::FormAccess& f, const char* names) {
    return Names(f, names, [](QWidget* w) { return w->property("checked").toBool(); });
}

// What labels and line edits show, spin boxes' range and value, lists'
// current text and count; joined by '|'.
inline std::string Texts(const vt::FormAccess& f, const char* names) {
    QStringList out;
    for (const QString& n : QString(names).split(' ', Qt::SkipEmptyParts)) {
        QWidget* w = f.W(n.toUtf8().constData());
        out << w->property("text").toString();
        if (auto* s = qobject_cast<QSpinBox*>(w))
            out.last() = QString("%1..%2=%3").arg(s->minimum()).arg(s->maximum()).arg(s->value());
        if (auto* c = qobject_cast<QComboBox*>(w))
            out.last() = QString("%1 of %2").arg(c->currentText()).arg(c->count());
    }
    return out.join('|').toStdString();
}

// Without an active block a page refuses saying so, without design data
// with the internal error; without a parent it makes no controller.
template <class Page> void ExpectRefusedWithoutData(int slot) {
    vt::Run run(vt::Target("gt10"));
    auto* page = static_cast<Page*>(run.Page(slot));
    run.data.SetAllBlksIsActive(false);
    EXPECT_FALSE(page->CreateGuiDlg(nullptr) || page->DoBatchPage() || page->WriteWizData());
    page->m_pWizData = nullptr;
    EXPECT_FALSE(page->ReadWizData() || page->WriteWizData());
    EXPECT_EQ(run.Messages(), "The design data has no active transceiver block.\n"
                              "The design data has no active transceiver block.\n"
                              "Tessel Wizard internal data error.\n"
                              "Tessel Wizard internal data error.");
}
