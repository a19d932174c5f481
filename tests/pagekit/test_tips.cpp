// The forms' tooltips: every input the user sees has one, and every
// attribute it names is one of the shown block's, with that block's legal
// values and editable flag.

#include "GuiRig.h"
#include "Qvz_MGTControlTips.h"
#include "Qvz_MGTGeneralSetup.h"
#include "Wg_WizardPage.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace {

// ExpectTips looks at every child widget of the form and keeps only visible inputs. For each one,
// any tooltip line that starts with an attribute name is checked against the given block. The name
// must exist in that block, and the line must contain LegalText for that attribute and widget. The
// line must also end with the fixed-for-this-block suffix exactly when the attribute is not
// editable.
void ExpectTips(const vt::FormAccess& f, const Qvz_Block* block, const std::string& where) {
    // Group 1 captures the name. A line such as "SH_CNT_MAX: ..." or "SH_CNT_MAX = 5" matches. A
    // line that starts in lower case or lacks the ": " or " = " separator counts as free text and
    // is skipped.
    static const QRegularExpression named("^([A-Z][A-Z0-9_]*)(: | = )");
    int inputs = 0;
    for (QWidget* w : f.form->findChildren<QWidget*>()) {
        // Widgets whose parent is a spin box or combo box are internal pieces of that input, such
        // as a spin box's line edit, so they are skipped. isVisibleTo(f.form) drops inputs hidden
        // within the form even when the form itself is not on screen.
        if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
              qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
              qobject_cast<QAbstractSlider*>(w)) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()) || !w->isVisibleTo(f.form))
            continue; // not an input, a part of one, or hidden
        // The count feeds the final check, so a form where no widget qualified fails instead of
        // passing with nothing checked.
        ++inputs;
        // Every failure below is reported with the page and the widget's object name.
        SCOPED_TRACE(where + " " + vt::Str(w->objectName()));
        EXPECT_FALSE(w->toolTip().isEmpty());
        for (const QString& line : w->toolTip().split('\n')) {
            const QRegularExpressionMatch m = named.match(line);
            if (!m.hasMatch())
                continue;
            const Qvz_Attribute* a = block->GetNamedAttribute(m.captured(1).toStdString());
            // ASSERT_NE returns from ExpectTips at the first unknown name, so the remaining
            // widgets of this form go unchecked.
            ASSERT_NE(a, nullptr) << vt::Str(line);
            // The widget is passed because, when the attribute has no legal values, LegalText
            // describes what the input itself accepts.
            EXPECT_TRUE(line.contains(Qvz_MGTControlTips::LegalText(*a, w))) << vt::Str(line);
            EXPECT_EQ(line.endsWith("; fixed for this block"), !a->IsEditable()) << vt::Str(line);
            // A list offers the attribute's legal values: the tip names the right one.
            auto* list = qobject_cast<QComboBox*>(w);
            // The combo check runs only when the attribute lists legal values. An empty list puts
            // no bound on the items offered.
            for (int i = 0; list && !a->GetLegalValues().IsEmpty() && i < list->count(); ++i)
                EXPECT_TRUE(a->GetLegalValues().Contains(list->itemText(i).toStdString()))
                    << vt::Str(line) << " offers " << vt::Str(list->itemText(i));
        }
    }
    // No visible input on a page counts as a failure.
    EXPECT_GT(inputs, 0) << where;
}

// Every page from General Setup through Channel Bonding is built for each target and type. On
// General Setup the tips are checked against the page's own m_pBlock, then checked again after
// switching to another transceiver type.
TEST(ControlTips, EveryShownInputNamesWhatItWritesForTheShownBlock) {
    // otherType: General Setup switches to it, another block.
    struct Row {
        const char *target, *type, *width, *edits, *otherType;
    } rows[] = {
        {"gt", "Custom", "2", "", "Infiniband"},
        {"gt10", "10G Custom", "4", "-CLK_COR_SEQ_1_1;-CHAN_BOND_SEQ_1_1", "OC48"},
        {"gt10", "Infiniband", "4", "", "XAUI"},
        {"gt11", "Custom", "4", "", "XAUI"},
    };
    for (const Row& r : rows) {
        for (int slot = Qvz_MGTWizMain::kGeneralSetup; slot <= Qvz_MGTWizMain::kChannelBonding;
             ++slot) {
            // The data is made afresh for each slot, so edits and the type switch on one page do
            // not carry into the next.
            Qvz_WizData d = vt::Target(r.target, r.type, r.width);
            vt::Edit(d, r.edits);
            vt::GuiRig<Wg_WizardPage> rig(std::move(d), slot);
            // onActive is called, as when the page is entered, before any tip is read.
            rig.gui->onActive();
            const std::string where =
                std::string(r.target) + " " + r.type + " " + vt::Str(rig.gui->pageName());
            auto* general = slot == Qvz_MGTWizMain::kGeneralSetup
                                ? static_cast<Qvz_MGTGeneralSetup*>(rig.page)
                                : nullptr;
            // Pages other than General Setup are checked against the rig's active block.
            ExpectTips(rig, general ? general->m_pBlock : rig.Block(), where);
            if (!general)
                continue;
            // m_pBlock is read again after the pick, so the second check uses the block General
            // Setup switched to.
            rig.Pick("cbTransceiver", r.otherType);
            ExpectTips(rig, general->m_pBlock, where + " then " + r.otherType);
        }
    }
}

// Ranges are shown low to high, so "31..0" reads "0 to 31". Eight values are listed in full. Nine
// or more show the first six, then "..." and the count.
TEST(ControlTips, LegalValuesShowRangesAndShortenLongLists) {
    const struct {
        std::vector<const char*> legal;
        const char* shown;
    } rows[] = {
        {{}, "no legal values listed"},
        {{"1..255"}, "1 to 255"},
        {{"31..0", "40"}, "0 to 31, 40"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "1, 2, 3, 4, 5, 6, 7, 8"},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "1, 2, 3, 4, 5, 6, ... (9 values)"},
    };
    for (const auto& r : rows) {
        Qvz_Attribute a("A", "");
        for (const char* v : r.legal)
            a.GetLegalValues().Add(v);
        EXPECT_EQ(vt::Str(Qvz_MGTControlTips::LegalText(a)), r.shown);
    }
    // Without legal values, what the input takes.
    QLineEdit entry;
    entry.setValidator(
        new QRegularExpressionValidator(QRegularExpression("([0-9A-Fa-f]){3}"), &entry));
    // When an attribute has no legal values, the widget decides the text. The validator of three
    // hex digits gives "entered as 3 hexadecimal digits", and a spin box gives its range.
    QSpinBox counter;
    counter.setRange(2, 9);
    const Qvz_Attribute unlisted("A", "");
    EXPECT_EQ(vt::Str(Qvz_MGTControlTips::LegalText(unlisted, &entry)),
              "entered as 3 hexadecimal digits");
    EXPECT_EQ(vt::Str(Qvz_MGTControlTips::LegalText(unlisted, &counter)), "2 to 9");
}

} // namespace
