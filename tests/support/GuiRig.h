#pragma once
// A window run of the wizard over sample-target data with one page's GUI
// controller made, so tests drive real widgets found by object name and read
// what the page writes.

#include "Design.h"
#include "Qvz_MGTWizPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <string>
#include <vector>

namespace vt {

struct RecordingHelp : Qvz_HelpHandler {
    void Open(const Port::StringBase& key) override { keys.push_back(key.str()); }
    std::vector<std::string> keys;
};

// Widgets of a form found by object name; a missing one fails the test.
struct FormAccess {
    QWidget* form = nullptr;
    template <class T = QWidget> T* W(const char* name) const {
        T* w = form ? form->findChild<T*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    bool Shown(const char* name) const { return !W(name)->isHidden(); }
    // As the user sees it: a disabled group disables its children.
    bool Enabled(const char* name) const { return W(name)->isEnabled(); }
    void Type(const char* name, const char* text) const { W<QLineEdit>(name)->setText(text); }
    std::string Text(const char* name) const { return Str(W<QLineEdit>(name)->text()); }
    void Click(const char* name) const { W<QAbstractButton>(name)->click(); }
    bool Checked(const char* name) const { return W<QAbstractButton>(name)->isChecked(); }
    void Check(const char* name, bool on = true) const { W<QAbstractButton>(name)->setChecked(on); }
    // Picks an item by text as the user would (the activation signal fires).
    void Pick(const char* name, const char* text) const {
        QComboBox* c = W<QComboBox>(name);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << name << ": " << text;
        c->setCurrentIndex(i);
        emit c->textActivated(c->itemText(i));
        emit c->activated(i);
    }
    std::string Current(const char* name) const { return Str(W<QComboBox>(name)->currentText()); }
};

// One page's controller, made as the wizard makes it in a window run (not
// yet activated).
template <class Gui> struct GuiRig : Run, FormAccess {
    GuiRig(Qvz_WizData d, int slot) : Run(std::move(d), Qvz_RunMode::Window) {
        main.SetHelpHandler(&help);
        page = static_cast<Qvz_MGTWizPage*>(Page(slot));
        EXPECT_TRUE(page->CreateGuiDlg(&parent));
        gui = static_cast<Gui*>(page->GetGuiDlg());
        form = gui ? gui->pageWidget() : nullptr;
    }
    RecordingHelp help;
    QWidget parent;
    Qvz_MGTWizPage* page = nullptr;
    Gui* gui = nullptr;
};

} // namespace vt
