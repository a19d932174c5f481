/*
 * Moves the General Setup values between the page's data side and its form, and also holds the
 * data side's `CreateGuiDlg`. `InitUIData` runs once: it hides the controls other families lack,
 * fills the type list, shows the block the page has read, and only then connects the slots.
 * Picking another type or width looks up another block, has the page read it and refreshes the
 * form. The radio and check slots only enable or disable groups. `SaveGUIToPage` copies the form
 * into the page's fields, both for the step-list preview and at Next, where `WriteWizData` decides
 * whether the wizard moves on.
 */
#include "Qvz_MGTGeneralSetupGui.h"

#include "GeneralSetupWidget.h"
#include "Qvz_AttrNames.h"
#include "Qvz_MGTGeneralSetup.h"
#include "Qvz_MGTPageGui.h"
#include "Qvz_MGTText.h"
#include "Qvz_StrArray.h"
#include "Qvz_WizMain.h"
#include "Wg_Wizard.h"

#include <QButtonGroup>

using Qvz_MGTText::Is;

namespace {

// The address quoted in the note on the user guide.
const char* const kSupportSite = "https://support.example.com";

// Gives the type and width combos' text in the form `LookUpBlock` and the `Is` comparisons take.
Port::StringBase TextOf(const QComboBox* combo) {
    return Port::StringBase::FromQString(combo->currentText());
}

// Switches ifTrue on when condition holds, else its sibling: exclusive radio
// buttons cannot be switched off by themselves.
void SetOn(QRadioButton* ifTrue, QRadioButton* otherwise, bool condition) {
    (condition ? ifTrue : otherwise)->setChecked(true);
}

} // namespace

// The form is made without a parent and handed to the wizard page by `setPageWidget`.
Qvz_MGTGeneralSetupGui::Qvz_MGTGeneralSetupGui(Qvz_MGTGeneralSetup* page, QWidget* parent)
    : Wg_WizardPage(parent), m_pPage(page) {
    m_pForm = new GeneralSetupWidget(nullptr, nullptr, {});
    setPageName("General Setup");
    setPageWidget(m_pForm);
}

Qvz_MGTGeneralSetupGui::~Qvz_MGTGeneralSetupGui() = default;

// Made here, beside the controller, so that the page's data side needs none
// of its widget code.
bool Qvz_MGTGeneralSetup::CreateGuiDlg(QWidget* parent) {
    // Without a parent no controller is made, and `GetGuiDlg` keeps returning what `m_pGui` held
    // before (null at first).
    if (!parent)
        return false;
    auto* gui = new Qvz_MGTGeneralSetupGui(this, parent);
    m_pGui = gui;
    // The constructor neither fills the form nor connects anything; without this call the form
    // stays at its designer defaults and no slot ever runs.
    gui->InitUIData();
    return true;
}

void Qvz_MGTGeneralSetupGui::onActive() {
    // The form keeps what the user left in it; only More Info is switched on
    // and the tooltips follow the block the page has read.
    Qvz_MGTControlTips::Apply(m_pForm, m_pPage ? m_pPage->m_pBlock : nullptr, ControlTips());
    Qvz_WizMain* main = m_pPage ? m_pPage->m_pWizMain : nullptr;
    if (main && main->m_pWizard)
        main->m_pWizard->enableMoreInfo(true);
    // `PreviewPages` first copies the form into the page, so the step list matches what the user
    // left in the form even on coming back to the page.
    PreviewPages();
}

bool Qvz_MGTGeneralSetupGui::onNext() {
    if (!m_pPage)
        return false;
    // `WriteWizData` validates and writes the page's fields, not the form, so the form must be
    // copied in first. On refusal the wizard stays here, with the copied fields kept.
    SaveGUIToPage();
    if (!m_pPage->WriteWizData())
        return false;
    return Wg_WizardPage::onNext();
}

void Qvz_MGTGeneralSetupGui::onMoreInfo() {
    if (m_pPage)
        m_pPage->InvokeMoreInfo("qvz_mgtintro");
}

void Qvz_MGTGeneralSetupGui::InitUIData() {
    if (!m_pPage)
        return;
    Qvz_MGTGeneralSetup& p = *m_pPage;
    GeneralSetupWidget& f = *m_pForm;

    // Controls of plain GT only, then of GT10 only, then the GT11 switches. This must come before
    // `RefreshForBlock`, which tests `gbPMASpeed->isHidden()` to decide whether PMA speeds are
    // loaded at all.
    for (QWidget* w :
         {static_cast<QWidget*>(f.cbHalfRate), static_cast<QWidget*>(f.bgImpedence),
          static_cast<QWidget*>(f.gbBREFCLK), static_cast<QWidget*>(f.bgRefClkSelectionGT3)})
        w->setVisible(p.m_isGT);
    for (QWidget* w : {static_cast<QWidget*>(f.gbPMASpeed), static_cast<QWidget*>(f.cbEnablePMA),
                       static_cast<QWidget*>(f.cbUseREFCLK), static_cast<QWidget*>(f.cbUseBREFCLK)})
        w->setVisible(p.m_isGT10);
    f.cbBypassPCS->setHidden(p.m_isGT11);
    f.gbRefClkSelection->setHidden(p.m_isGT11);
    f.bgTXRef->setVisible(p.m_isGT11);
    f.bgRXRef->setVisible(p.m_isGT11);
    f.bgGT11Mode->setHidden(!p.m_isGT11);

    // GT10 is tested before GT11, and any other target gets "DOC1".
    const char* guide = p.m_isGT10 ? "DOC2" : p.m_isGT11 ? "DOC3" : "DOC1";
    Port::StringBase note;
    note.Format("In order to ensure a successful multi-gigabit transceiver design, please review "
                "the Korvane Velomux Transceiver User Guide, %s.",
                guide);
    note += "  The user guide contains detailed information on digital and analog design "
            "considerations, including board level design guidelines to facilitate your system "
            "design.  The user guide is available on the Korvane support website, ";
    note += kSupportSite;
    note += " in the documentation category under the Products and Services heading.";
    f.textLabel1->setText(note.ToQString());

    // Sorted so the combo lists the types alphabetically. The list holds the current type, so
    // `RefreshForBlock` can select it.
    Qvz_StrArray types;
    p.GetMgtTypeChoices(types, p.m_pWizData);
    types.Sort();
    f.cbTransceiver->clear();
    for (const Port::StringBase& t : types.Items())
        f.cbTransceiver->addItem(t.ToQString());

    // With a null block the form keeps its designer values, but the slots are still connected
    // below.
    RefreshForBlock(p.m_pBlock);

    // Only now: the refresh above must not run the slots.
    connect(f.cbTransceiver, &QComboBox::textActivated, this,
            &Qvz_MGTGeneralSetupGui::OnComboMGTType);
    connect(f.cbMGTWidth, &QComboBox::textActivated, this,
            &Qvz_MGTGeneralSetupGui::OnComboDataWidth);
    // Qt lets a signal with an argument drive this argument-less slot; the id or checked state is
    // dropped and the slot reads the buttons itself.
    connect(f.bgRefClkSelectionGT3Buttons, &QButtonGroup::idClicked, this,
            &Qvz_MGTGeneralSetupGui::OnRadioRefClk);
    connect(f.bgREFCLKButtons, &QButtonGroup::idClicked, this,
            &Qvz_MGTGeneralSetupGui::OnRadioRefClk);
    connect(f.bgBREFCLKButtons, &QButtonGroup::idClicked, this,
            &Qvz_MGTGeneralSetupGui::OnRadioRefClk);
    connect(f.cbUseREFCLK, &QCheckBox::toggled, this, &Qvz_MGTGeneralSetupGui::OnRadioRefClk);
    connect(f.cbUseBREFCLK, &QCheckBox::toggled, this, &Qvz_MGTGeneralSetupGui::OnRadioRefClk);
    // Only the user's clicks (the form is loaded with the same switches).
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(f.cbTX), static_cast<QAbstractButton*>(f.cbRX),
          static_cast<QAbstractButton*>(f.cbBypassPCS),
          static_cast<QAbstractButton*>(f.radioSingleMGT),
          static_cast<QAbstractButton*>(f.radioBothMGTs)})
        connect(b, &QAbstractButton::clicked, this, &Qvz_MGTGeneralSetupGui::PreviewPages);
    // `toggled` rather than `clicked`: once connected, the `setChecked` calls of a later
    // `DataToWidgets` also update the TX/RX reference groups, while `PreviewPages` runs only on
    // clicks.
    connect(f.cbTX, &QCheckBox::toggled, this, &Qvz_MGTGeneralSetupGui::OnCheckTXRX);
    connect(f.cbRX, &QCheckBox::toggled, this, &Qvz_MGTGeneralSetupGui::OnCheckTXRX);
    connect(f.bgGT11ModeButtons, &QButtonGroup::idClicked, this,
            &Qvz_MGTGeneralSetupGui::OnSingleMGT);
}

void Qvz_MGTGeneralSetupGui::RefreshForBlock(Qvz_Block* block) {
    if (!block || !m_pPage)
        return;
    Qvz_MGTGeneralSetup& p = *m_pPage;
    GeneralSetupWidget& f = *m_pForm;
    // Each block has its own legal widths, so the width list is reloaded before the page's width
    // is selected in it; a block without a width attribute leaves the combo empty.
    Qvz_WizPage::SetComboBoxText(f.cbTransceiver, p.m_displayName);
    LoadComboBox(f.cbMGTWidth, p.GetDataWidthChoices(block));
    Qvz_WizPage::SetComboBoxText(f.cbMGTWidth, p.m_dataWidth);
    // Only GT10 targets show the PMA speed box, so the speed list is loaded for no other family.
    if (!f.gbPMASpeed->isHidden()) {
        LoadComboBox(f.cbPMASpeed, p.GetPmaSpeedChoices(block, p.m_dataWidth));
        UpdatePmaSpeed(block);
    }
    DataToWidgets();
    // Another type or width is another block, with legal values of its own.
    Qvz_MGTControlTips::Apply(m_pForm, block, ControlTips());
}

void Qvz_MGTGeneralSetupGui::LoadComboBox(QComboBox* combo, Qvz_StrArray* list) {
    if (!combo)
        return;
    // Cleared even for a null list, so a block without the attribute leaves no items of the
    // previous block behind.
    combo->clear();
    if (!list)
        return;
    for (const Port::StringBase& item : list->Items())
        combo->addItem(item.ToQString());
}

Port::StringBase Qvz_MGTGeneralSetupGui::GetCurrentWidthSetting() const {
    return TextOf(m_pForm->cbMGTWidth);
}

void Qvz_MGTGeneralSetupGui::UpdatePmaSpeed(Qvz_Block* block) {
    if (!block || !m_pPage || !block->GetNamedAttribute(Qvz_Attr::PMA_SPEED))
        return;
    // Works on copies, with the width taken from the form rather than from `m_dataWidth`. After a
    // 10G Custom width change the page still holds the old width. Only the combo shows a replaced
    // speed; the page learns it when `SaveGUIToPage` reads the combo back.
    Port::StringBase speed = m_pPage->m_pmaSpeed;
    Port::StringBase width = GetCurrentWidthSetting();
    m_pPage->CheckPmaSpeed(block, speed, width);
    Qvz_WizPage::SetComboBoxText(m_pForm->cbPMASpeed, speed);
    m_pForm->cbPMASpeed->setEnabled(m_pPage->m_pmaSpeedEditable);
}

void Qvz_MGTGeneralSetupGui::DataToWidgets() {
    if (!m_pPage)
        return;
    const Qvz_MGTGeneralSetup& p = *m_pPage;
    GeneralSetupWidget& f = *m_pForm;

    f.cbHalfRate->setChecked(p.m_serdes10b);
    f.cbHalfRate->setEnabled(p.m_serdes10bEditable);
    // Any termination other than "50", including an empty one, shows 75 Ohms.
    SetOn(f.rb50Ohms, f.rb75Ohms, Is(p.m_termination, "50"));
    f.bgImpedence->setEnabled(p.m_terminationEditable);

    if (p.m_isGT) {
        // An exact comparison: any value but "0" selects BREFCLK, matching the "1"/"0" that
        // `SaveGUIToPage` writes.
        SetOn(f.rbUseREFCLK, f.rbUseBREFCLK, p.m_refClkVSel == "0");
        f.bgRefClkSelectionGT3->setEnabled(p.m_refClkVSelEditable);
        SetOn(f.rbStaticControlB, f.rbDynamicControlB, Is(p.m_bRefClkDyn, "STATIC"));
        // Reversed test: BREFCLK2 is shown for every value but "BREFCLK", an empty one included.
        SetOn(f.rbBREFCLK2, f.rbBREFCLK, !Is(p.m_bRefClk, "BREFCLK"));
    }
    if (p.m_isGT10) {
        f.cbUseREFCLK->setChecked(p.m_useRefClk != 0);
        f.cbUseBREFCLK->setChecked(p.m_useBRefClk != 0);
        // Makes the REFCLK/BREFCLK groups follow the check boxes just set.
        OnRadioRefClk();
        f.cbEnablePMA->setChecked(p.m_enablePma);
        f.cbEnablePMA->setEnabled(p.m_enablePmaEditable);
    }

    // Unlike the B clock, the REFCLK choices are set for every family.
    SetOn(f.rbStaticControl, f.rbDynamicControl, Is(p.m_refClkDyn, "STATIC"));
    SetOn(f.rbREFCLK2, f.rbREFCLK, Is(p.m_refClk, "REFCLK2"));

    f.cbBypassPCS->setChecked(p.m_bypassPcs);
    f.cbBypassPCS->setEnabled(p.m_bypassPcsEditable);

    if (p.m_isGT11) {
        SetOn(f.radioSingleMGT, f.radioBothMGTs, p.m_gt11Single);
        SetOn(f.radioB, f.radioA, p.m_gt11UseB);
        // The A/B choice matters only in single mode, so it is enabled only then.
        f.buttonGrpSingleMGT->setEnabled(f.radioSingleMGT->isChecked());
        // A value other than REFCLK1 or REFCLK2, an empty one included, shows GREFCLK.
        QRadioButton* tx = Is(p.m_txabPmaClkSel, "REFCLK1")   ? f.rbTXREFCLK
                           : Is(p.m_txabPmaClkSel, "REFCLK2") ? f.rbTXREFCLK2
                                                              : f.rbTXGREFCLK;
        tx->setChecked(true);
        QRadioButton* rx = Is(p.m_rxPmaClkSel, "REFCLK1")   ? f.rbRXREFCLK
                           : Is(p.m_rxPmaClkSel, "REFCLK2") ? f.rbRXREFCLK2
                                                            : f.rbRXGREFCLK;
        rx->setChecked(true);
    }

    f.cbTX->setChecked(p.m_txUse);
    f.cbRX->setChecked(p.m_rxUse);
    // Runs after every radio button is set, so the static-control groups are enabled by the final
    // states for every family.
    OnRadioRefClk();
}

void Qvz_MGTGeneralSetupGui::SaveGUIToPage() {
    if (!m_pPage)
        return;
    Qvz_MGTGeneralSetup& p = *m_pPage;
    const GeneralSetupWidget& f = *m_pForm;

    // Every field is written whatever the family, hidden controls included. A GT11 target, for
    // example, gets `m_refClkVSel` from the hidden reference-clock radio buttons.
    Qvz_MGTPageGui::ReadComboBox(f.cbTransceiver, p.m_displayName);
    Qvz_MGTPageGui::ReadComboBox(f.cbMGTWidth, p.m_dataWidth);
    Qvz_MGTPageGui::ReadComboBox(f.cbPMASpeed, p.m_pmaSpeed);
    p.m_txUse = f.cbTX->isChecked();
    p.m_rxUse = f.cbRX->isChecked();
    // "1" only when BREFCLK is checked, otherwise "0", even with neither button checked.
    p.m_refClkVSel = f.rbUseBREFCLK->isChecked() ? "1" : "0";
    p.m_refClkDyn = f.rbStaticControl->isChecked() ? "STATIC" : "DYNAMIC";
    p.m_refClk = f.rbREFCLK2->isChecked() ? "REFCLK2" : "REFCLK";
    p.m_useRefClk = f.cbUseREFCLK->isChecked() ? 1 : 0;
    p.m_useBRefClk = f.cbUseBREFCLK->isChecked() ? 1 : 0;
    p.m_bRefClkDyn = f.rbStaticControlB->isChecked() ? "STATIC" : "DYNAMIC";
    p.m_bRefClk = f.rbBREFCLK2->isChecked() ? "BREFCLK2" : "BREFCLK";
    p.m_serdes10b = f.cbHalfRate->isChecked();
    p.m_bypassPcs = f.cbBypassPCS->isChecked();
    p.m_termination = f.rb75Ohms->isChecked() ? "75" : "50";
    p.m_gt11Single = f.radioSingleMGT->isChecked();
    p.m_gt11UseB = f.radioB->isChecked();
    p.m_enablePma = f.cbEnablePMA->isChecked();
    // REFCLK2 is tested first, then GREFCLK; with no button checked the value is REFCLK1, as
    // `DataToWidgets` reads it back.
    p.m_txabPmaClkSel = f.rbTXREFCLK2->isChecked()   ? "REFCLK2"
                        : f.rbTXGREFCLK->isChecked() ? "GREFCLK"
                                                     : "REFCLK1";
    p.m_rxPmaClkSel = f.rbRXREFCLK2->isChecked()   ? "REFCLK2"
                      : f.rbRXGREFCLK->isChecked() ? "GREFCLK"
                                                   : "REFCLK1";
}

void Qvz_MGTGeneralSetupGui::OnComboMGTType(const QString& text) {
    if (!m_pPage || !m_pPage->m_pWizData)
        return;
    const Port::StringBase type = Port::StringBase::FromQString(text);
    Qvz_Block* block = m_pPage->LookUpBlock(type, GetCurrentWidthSetting(), false);
    // A type offered only at other widths is still taken.
    if (!block)
        block = m_pPage->LookUpBlock(type, GetCurrentWidthSetting(), true);
    if (!block)
        return;
    // Reading the new block replaces all of the page's fields, so the user's other settings give
    // way to the block's. The form then shows them, and the step list follows.
    m_pPage->ReadWizData(block);
    RefreshForBlock(block);
    PreviewPages();
}

void Qvz_MGTGeneralSetupGui::OnComboDataWidth(const QString& text) {
    if (!m_pPage)
        return;
    const Qvz_MGTGeneralSetup& p = *m_pPage;
    // GT widths are taken at Next: every width is the same block there.
    if (!p.m_isGT10 && !p.m_isGT11)
        return;
    const Port::StringBase type = TextOf(m_pForm->cbTransceiver);
    // GT11 "Custom" keeps the page as it is at any width.
    if (p.m_isGT11 && Is(type, "Custom"))
        return;
    const Port::StringBase width = Port::StringBase::FromQString(text);
    Qvz_Block* block = p.LookUpBlock(type, width, false);
    if (!block)
        return;
    if (p.m_isGT10 && Is(type, "10G Custom")) {
        // One block serves every width: keep the user's other settings.
        LoadComboBox(m_pForm->cbPMASpeed, m_pPage->GetPmaSpeedChoices(block, width));
        UpdatePmaSpeed(block);
        return;
    }
    m_pPage->ReadWizData(block);
    RefreshForBlock(block);
    PreviewPages();
}

void Qvz_MGTGeneralSetupGui::OnRadioRefClk() {
    if (!m_pPage)
        return;
    GeneralSetupWidget& f = *m_pForm;
    // The static choices can be used only while static control is selected.
    f.bgStaticControl->setEnabled(f.rbStaticControl->isChecked());
    f.bgStaticControlB->setEnabled(f.rbStaticControlB->isChecked());
    if (m_pPage->m_isGT) {
        f.gbREFCLK->setEnabled(f.rbUseREFCLK->isChecked());
        f.gbBREFCLK->setEnabled(f.rbUseBREFCLK->isChecked());
    }
    // GT uses the radio buttons and GT10 the check boxes; if both flags were set, the GT10 test,
    // run last, would decide.
    if (m_pPage->m_isGT10) {
        f.gbREFCLK->setEnabled(f.cbUseREFCLK->isChecked());
        f.gbBREFCLK->setEnabled(f.cbUseBREFCLK->isChecked());
    }
}

void Qvz_MGTGeneralSetupGui::OnCheckTXRX() {
    m_pForm->bgTXRef->setEnabled(m_pForm->cbTX->isChecked());
    // A direction that is not used has no reference clock to choose.
    m_pForm->bgRXRef->setEnabled(m_pForm->cbRX->isChecked());
}

void Qvz_MGTGeneralSetupGui::OnSingleMGT() {
    m_pForm->buttonGrpSingleMGT->setEnabled(m_pForm->radioSingleMGT->isChecked());
}

void Qvz_MGTGeneralSetupGui::PreviewPages() {
    // The step list shows at once which pages the form's choices leave out;
    // the block itself is written at Next.
    if (!m_pPage)
        return;
    SaveGUIToPage();
    // Only the step list changes; the block is written at Next.
    m_pPage->PreviewDependentPages();
}
