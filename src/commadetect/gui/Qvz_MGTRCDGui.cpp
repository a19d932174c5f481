/*
 * Runs the Receiver Comma Detect Setup page's form for a Qvz_MGTRCD page. onActive reads the
 * active block into the page's fields, sets each entry's validator and message for the family that
 * read found, and only then sets m_active. DataToWidgets and WidgetsToData copy fields to and from
 * the form. UpdateControls enables and labels controls from the block's attributes and the
 * turn-off state. m_active keeps the turn-off slot from running while the form is being loaded.
 */
#include "Qvz_MGTRCDGui.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRCD.h"
#include "Qvz_MGTRCDWidget.h"

#include <QRegularExpression>

namespace {

// Pattern and message of each validated entry, by family.
struct EntryPatterns {
    const char* gt11Pattern;
    const char* gt11Message;
    const char* pattern;
    const char* message;
};

// Indexed by EntryIndex: plus-comma, minus-comma, then mask. On GT11 the entries take 8, 8 and 3
// hex digits; on the other families each takes ten binary digits.
const EntryPatterns kEntries[Qvz_MGTRCDGui::kEntryCount] = {
    {"([0-9A-Fa-f]){8}", "Please enter a valid 8-digit hex value for Plus-comma value",
     "([01]){10}", "Please enter a valid 10-bit binary value for Plus-comma value"},
    {"([0-9A-Fa-f]){8}", "Please enter a valid 8-digit hex value for Minus-comma value",
     "([01]){10}", "Please enter a valid 10-bit binary value for Minus-comma value"},
    {"([0-9A-Fa-f]){3}", "Please enter a valid 3-digit hex value for Comma Mask", "([01]){10}",
     "Please enter a valid 10-bit binary value for Comma Mask"},
};

} // namespace

Qvz_MGTRCDGui::Qvz_MGTRCDGui(Qvz_MGTRCD* page, QWidget* parent)
    : Qvz_MGTPageGui(page, parent, kEntryCount, "qvz_mgtrx1"), m_pPage(page) {
    // The form is made without a Qt parent and handed to SetPageForm just after.
    m_pForm = new Qvz_MGTRCDWidget(nullptr, nullptr, false, {});
    SetPageForm("Receiver Comma Detect Setup", m_pForm);
    // Validators and connections wait for the first activation, when the
    // block's family is known; cbDisableCD is connected in init().
}

Qvz_MGTRCDGui::~Qvz_MGTRCDGui() = default;

// Made here, beside the controller, so that the page's data side needs none
// of its widget code.
bool Qvz_MGTRCD::CreateGuiDlg(QWidget* parent) {
    // Without a parent no controller is made and m_pGui stays null, so the page's Gui() keeps
    // returning null.
    if (!parent)
        return false;
    m_pGui = new Qvz_MGTRCDGui(this, parent);
    return true;
}

// ALIGN_COMMA_WORD is the only attribute given an explicit control here (cbAlign); ControlFor
// handles every other name.
QWidget* Qvz_MGTRCDGui::ControlOf(const char* attribute) {
    return ControlFor(attribute, {{Qvz_Attr::ALIGN_COMMA_WORD, m_pForm->cbAlign}});
}

bool Qvz_MGTRCDGui::ReadPage() {
    // A missing page counts as a failed read or write.
    return m_pPage && m_pPage->ReadWizData();
}

bool Qvz_MGTRCDGui::WritePage() {
    return m_pPage && m_pPage->WriteWizData();
}

void Qvz_MGTRCDGui::init() {
    // UniqueConnection stops a repeated init from connecting the slot a second time, which would
    // run the turn-off twice per toggle.
    connect(m_pForm->cbDisableCD, &QCheckBox::toggled, this, &Qvz_MGTRCDGui::OnCheckTurnoffComma,
            Qt::UniqueConnection);
}

void Qvz_MGTRCDGui::onActive() {
    // Cleared first, so that checkboxes set during the read do not fire OnCheckTurnoffComma on a
    // half-loaded form.
    m_active = false;
    // In a window run the read loads the form and runs UpdateControls.
    ReadPage();
    // Must follow ReadPage, because the read is what sets m_isGT11, and that flag picks the hex or
    // binary patterns.
    SetupEntries();
    ShowControlTips();
    m_active = true;
    EnableMoreInfo();
}

void Qvz_MGTRCDGui::SetupEntries() {
    // Without a page the binary patterns are used.
    const bool gt11 = m_pPage && m_pPage->m_isGT11;
    QLineEdit* const edits[kEntryCount] = {m_pForm->lePCV, m_pForm->leMCV, m_pForm->leCommaMask};
    for (int i = 0; i < kEntryCount; ++i) {
        const EntryPatterns& e = kEntries[i];
        SetupEntry(i, edits[i], gt11 ? e.gt11Pattern : e.pattern, gt11 ? e.gt11Message : e.message);
    }
    ConnectEntries(this, &Qvz_MGTRCDGui::ValidateLE_ALL);
}

void Qvz_MGTRCDGui::LoadComboBoxes(Qvz_Block* block) {
    // Cleared even when there is no block, so items from an earlier block never linger; a block
    // without ALIGN_COMMA_WORD leaves the combo empty.
    m_pForm->cbAlign->clear();
    if (block)
        FillComboBox(m_pForm->cbAlign, block->GetNamedAttribute(Qvz_Attr::ALIGN_COMMA_WORD));
}

void Qvz_MGTRCDGui::DataToWidgets() {
    if (!m_pPage)
        return;
    // Loading cbDisableCD must not run its slot on half-loaded widgets.
    const bool wasActive = m_active;
    // Saved and restored rather than set to true, so a call from OnCheckTurnoffComma ends active
    // while a call made during onActive stays inactive.
    m_active = false;
    const Qvz_MGTRCD& p = *m_pPage;
    Qvz_MGTRCDWidget& f = *m_pForm;
    f.cbPComma->setChecked(p.m_decPcommaDetect != 0);
    f.cbMComma->setChecked(p.m_decMcommaDetect != 0);
    f.cbAlignMSB->setChecked(p.m_alignCommaMsb != 0);
    f.cbVComma->setChecked(p.m_decValidCommaOnly != 0);
    f.cbDisableCD->setChecked(p.m_turnOffComma != 0);

    QRadioButton* const mcd[3] = {f.rbDynamicMCD, f.rbAlwaysMCD, f.rbDisableMCD};
    QRadioButton* const pcd[3] = {f.rbDynamicPCD, f.rbAlwaysPCD, f.rbDisablePCD};
    // A mode outside 0..2 checks no button and leaves the group as it was.
    if (p.m_mcommaMode >= 0 && p.m_mcommaMode < 3)
        mcd[p.m_mcommaMode]->setChecked(true);
    if (p.m_pcommaMode >= 0 && p.m_pcommaMode < 3)
        pcd[p.m_pcommaMode]->setChecked(true);

    f.lePCV->setText(p.m_pcommaValue.ToQString());
    f.leMCV->setText(p.m_mcommaValue.ToQString());
    f.leCommaMask->setText(p.m_commaMask.ToQString());
    Qvz_WizPage::SetComboBoxText(f.cbAlign, p.m_alignCommaWord);
    m_active = wasActive;
}

void Qvz_MGTRCDGui::WidgetsToData() {
    if (!m_pPage)
        return;
    Qvz_MGTRCD& p = *m_pPage;
    const Qvz_MGTRCDWidget& f = *m_pForm;
    // Each bool is stored as 1 or 0 in the int32_t fields.
    p.m_decPcommaDetect = f.cbPComma->isChecked();
    p.m_decMcommaDetect = f.cbMComma->isChecked();
    p.m_alignCommaMsb = f.cbAlignMSB->isChecked();
    p.m_decValidCommaOnly = f.cbVComma->isChecked();
    p.m_turnOffComma = f.cbDisableCD->isChecked();
    // Adds up to the CommaMode values: Always gives 1, Disable gives 2, and Dynamic, or no button
    // checked at all, gives 0 (kModeDynamic).
    p.m_mcommaMode = (f.rbAlwaysMCD->isChecked() ? 1 : 0) + (f.rbDisableMCD->isChecked() ? 2 : 0);
    p.m_pcommaMode = (f.rbAlwaysPCD->isChecked() ? 1 : 0) + (f.rbDisablePCD->isChecked() ? 2 : 0);
    p.m_pcommaValue = Port::StringBase::FromQString(f.lePCV->text());
    p.m_mcommaValue = Port::StringBase::FromQString(f.leMCV->text());
    p.m_commaMask = Port::StringBase::FromQString(f.leCommaMask->text());
    ReadComboBox(f.cbAlign, p.m_alignCommaWord);
}

void Qvz_MGTRCDGui::UpdateControls() {
    Qvz_Block* block = ActiveBlock();
    // Without a block or a page, every control keeps its current state.
    if (!block || !m_pPage)
        return;
    Qvz_MGTRCDWidget& f = *m_pForm;
    const bool off = m_pPage->m_turnOffComma != 0;
    // A PCS bypass also greys the decoder checkboxes and valid-comma-only, on top of the turn-off.
    const bool bypass = Qvz_MGTWizPage::IsTrue(block, Qvz_Attr::QVZX_ONLY_BYPASS_PCS);

    // One row each for the plus- and minus-comma, so the same enabling rules apply to both.
    const struct {
        QWidget* group;
        const char* attr10;
        const char* attr32;
        QWidget *label, *msb, *lsb, *edit;
        const char* detect;
        QWidget* detectGroup;
        const char* decoder;
        QWidget* decoderBox;
    } commas[] = {
        {f.gbPCD, Qvz_Attr::PCOMMA_10B_VALUE, Qvz_Attr::PCOMMA_32B_VALUE,
         f.IDC_STATIC_PCOMMA_10B_VALUE, f.IDC_STATIC_MSB_PCOMMA, f.IDC_STATIC_LSB_PCOMMA, f.lePCV,
         Qvz_Attr::PCOMMA_DETECT, f.bgPCD, Qvz_Attr::DEC_PCOMMA_DETECT, f.cbPComma},
        {f.gbMCD, Qvz_Attr::MCOMMA_10B_VALUE, Qvz_Attr::MCOMMA_32B_VALUE,
         f.IDC_STATIC_MCOMMA_10B_VALUE, f.IDC_STATIC_MSB_MCOMMA, f.IDC_STATIC_LSB_MCOMMA, f.leMCV,
         Qvz_Attr::MCOMMA_DETECT, f.bgMCD, Qvz_Attr::DEC_MCOMMA_DETECT, f.cbMComma}};
    for (const auto& c : commas) {
        // The 10-bit pattern attribute is preferred; the 32-bit one is used only when the block
        // lacks it.
        const Qvz_Attribute* pattern = block->GetNamedAttribute(c.attr10);
        if (!pattern)
            pattern = block->GetNamedAttribute(c.attr32);
        // The group follows the turn-off also without a pattern attribute, so
        // that a greyed group from an earlier block cannot trap its
        // detection choices.
        c.group->setEnabled(!off);
        EnableAll({c.label, c.msb, c.lsb, c.edit}, IsEditable(pattern) && !off);
        // The detection radio group and the decoder checkbox each follow their own attribute, so
        // either can be greyed while the pattern stays editable.
        c.detectGroup->setEnabled(IsEditable(block->GetNamedAttribute(c.detect)) && !off);
        c.decoderBox->setEnabled(IsEditable(block->GetNamedAttribute(c.decoder)) && !off &&
                                 !bypass);
    }

    const Qvz_Attribute* mask = block->GetNamedAttribute(Qvz_Attr::COMMA_10B_MASK);
    ApplyAttrRow(mask, !off,
                 {f.IDC_STATIC_COMMA_10B_MASK, f.leCommaMask, f.IDC_STATIC_MSB_COMMA,
                  f.IDC_STATIC_LSB_COMMA});
    const Qvz_Attribute* validOnly = block->GetNamedAttribute(Qvz_Attr::DEC_VALID_COMMA_ONLY);
    ApplyAttrRow(validOnly, !off && !bypass, {f.cbVComma});
    const Qvz_Attribute* msb = block->GetNamedAttribute(Qvz_Attr::ALIGN_COMMA_MSB);
    ApplyAttrRow(msb, !off, {f.cbAlignMSB});
    const Qvz_Attribute* word = block->GetNamedAttribute(Qvz_Attr::ALIGN_COMMA_WORD);
    ApplyAttrRow(word, !off, {f.IDC_STATIC_ALIGN_COMMA_WORD, f.cbAlign});

    // The first family numbers its bits the other way round.
    const bool gt = block->SupportsMGT3();
    // On blocks that support MGT3, the left label reads LSB and the right reads MSB; on all others
    // it is the reverse.
    const QString left = gt ? "LSB" : "MSB", right = gt ? "MSB" : "LSB";
    for (QLabel* l : {f.IDC_STATIC_MSB_PCOMMA, f.IDC_STATIC_MSB_MCOMMA, f.IDC_STATIC_MSB_COMMA})
        l->setText(left);
    for (QLabel* l : {f.IDC_STATIC_LSB_PCOMMA, f.IDC_STATIC_LSB_MCOMMA, f.IDC_STATIC_LSB_COMMA})
        l->setText(right);

    const bool gt11 = block->SupportsMGT11();
    // The label texts match the patterns SetupEntries installs: 8 hex digits on GT11, ten binary
    // digits elsewhere.
    const QString patternEnd = gt11 ? " (8 hex digits):" : " (10-bit value):";
    f.IDC_STATIC_PCOMMA_10B_VALUE->setText("&Plus-comma value" + patternEnd);
    f.IDC_STATIC_MCOMMA_10B_VALUE->setText("&Minus-comma value" + patternEnd);
    f.IDC_STATIC_COMMA_10B_MASK->setText(QString("&Comma mask") +
                                         (gt11 ? " (3 hex digits):" : " (10-bit value):"));
}

void Qvz_MGTRCDGui::OnCheckTurnoffComma() {
    // Ignores toggles made while DataToWidgets loads the form or before the first activation ends.
    if (!m_active || !m_pPage)
        return;
    // The form goes into the fields first, so that m_turnOffComma already holds the new check
    // state when UpdateControls and ApplyTurnOffComma read it.
    WidgetsToData();
    UpdateControls();
    // On: the decoder flags, MSB alignment and mask come back from the
    // block; off: they are cleared.
    m_pPage->ApplyTurnOffComma();
    // Shows the values that were cleared or restored. m_active is lowered inside, so setting
    // cbDisableCD here does not re-enter this slot.
    DataToWidgets();
}

void Qvz_MGTRCDGui::ValidateEntry(int index, QLineEdit* edit, const char* gt11Message,
                                  const char* message) {
    if (!m_pPage)
        return;
    // The entry's whole pattern, as Next checks it, not only its length: a
    // longer or non-digit text loaded from the block is no more valid.
    const EntryPatterns& e = kEntries[index];
    const bool gt11 = m_pPage->m_isGT11;
    // anchoredPattern makes the whole text match. For example, eleven binary digits "00000000001"
    // fail the ([01]){10} pattern, even though they contain a run of ten.
    const QRegularExpression re(
        QRegularExpression::anchoredPattern(QString::fromUtf8(gt11 ? e.gt11Pattern : e.pattern)));
    if (re.match(edit->text()).hasMatch())
        return;
    // On a mismatch the message is shown and focus goes back to the bad entry; a match returns
    // silently.
    m_pPage->IssueMessage(gt11 ? gt11Message : message, false, false, false);
    edit->setFocus();
}

void Qvz_MGTRCDGui::ValidatePComma() {
    // These shorter messages replace the table's messages; SetupEntry receives the table's
    // messages instead.
    ValidateEntry(kPlusComma, m_pForm->lePCV,
                  "Please enter a valid 8-digit hex decimal value for comma value",
                  "Please enter a valid 10-bit binary value for comma value");
}

void Qvz_MGTRCDGui::ValidateMComma() {
    ValidateEntry(kMinusComma, m_pForm->leMCV,
                  "Please enter a valid 8-digit hex decimal value for comma value",
                  "Please enter a valid 10-bit binary value for comma value");
}

void Qvz_MGTRCDGui::ValidateCommaMask() {
    ValidateEntry(kCommaMask, m_pForm->leCommaMask,
                  "Please enter a valid 3-digit hex decimal value for comma mask",
                  "Please enter a valid 10-bit binary value for comma mask");
}
