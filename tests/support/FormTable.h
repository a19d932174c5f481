#pragma once
// Form tables: a page controller over an edited sample block, driven by a
// short script, then which controls are hidden or disabled and what Next writes.

#include "GuiRig.h"

#include <memory>

// Sample blocks, as the first fields of a row.
#define GT_FIBRE "gt", nullptr, "4"
#define GT_CUSTOM "gt", "Custom", "4"
#define GT10 "gt10", nullptr, "4"
#define GT11 "gt11", nullptr, "4"

namespace pf {

// A page's controller over a sample block with edits, activated and driven
// by a script; then the controls of the test's list that the user does not
// see and those seen but disabled, and what Next writes (null: Next is not pressed).
struct FormRow {
    const char* target;
    const char* type; // null: the target's own active block
    const char* width;
    const char* edits;
    const char* script; // "NAME" clicks, "NAME=TEXT" enters, separated by blanks
    const char* hidden;
    const char* disabled;
    const char* changes = nullptr; // against the block before activation
    int device = 0; // families the device offers (1 GT, 2 GT10, 4 GT11); 0: the target's
};

template <class Gui>
std::unique_ptr<vt::GuiRig<Gui>> Open(int slot, const char* target, const char* type,
                                      const char* width, const char* edits, int device = 0) {
    Qvz_WizData d = vt::Target(target, type, width);
    vt::Edit(d, edits);
    if (device) {
        d.Target().supportsGT = device & 1;
        d.Target().supportsGT10 = device & 2;
        d.Target().supportsGT11 = device & 4;
    }
    return std::make_unique<vt::GuiRig<Gui>>(std::move(d), slot);
}

inline void Act(const vt::FormAccess& f, const char* script) {
    for (const QString& step : QString(script).split(' ', Qt::SkipEmptyParts)) {
        const std::string name = vt::Str(step.section('=', 0, 0));
        const QString text = step.section('=', 1);
        QWidget* w = f.W(name.c_str());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(text);
        else if (qobject_cast<QComboBox*>(w))
            f.Pick(name.c_str(), vt::Str(text).c_str());
        else if (w->property("value").isValid()) // a slider or spin box
            w->setProperty("value", text.toInt());
        else
            f.Click(name.c_str());
    }
}

// Of names, those hidden from the user, or (disabled) seen but disabled.
inline std::string Which(const vt::FormAccess& f, const char* names, bool disabled) {
    std::string out;
    for (const QString& n : QString(names).split(' ', Qt::SkipEmptyParts)) {
        const QWidget* w = f.W(vt::Str(n).c_str());
        if (disabled ? w->isVisibleTo(f.form) && !w->isEnabled() : !w->isVisibleTo(f.form))
            out += (out.empty() ? "" : " ") + vt::Str(n);
    }
    return out;
}

template <class Gui> void ExpectForm(int slot, const FormRow& r, const char* names = "") {
    SCOPED_TRACE(std::string(r.target) + " " + (r.type ? r.type : "-") + " {" + r.edits + "} " +
                 r.script);
    auto g = Open<Gui>(slot, r.target, r.type, r.width, r.edits, r.device);
    const vt::Snapshot before = vt::Attributes(g->Block());
    g->gui->onActive();
    Act(*g, r.script);
    EXPECT_EQ(Which(*g, names, false), r.hidden);
    EXPECT_EQ(Which(*g, names, true), r.disabled);
    for (const Qvz_Message& m : g->sink.messages)
        EXPECT_FALSE(m.flag1 || m.flag2 || m.flag3) << m.text.str();
    if (r.changes) {
        EXPECT_TRUE(g->gui->onNext()) << g->Messages();
        EXPECT_EQ(vt::Changes(before, vt::Attributes(g->Block())), r.changes);
    }
}

} // namespace pf
