/*
 * Drives the Transmitter Setup form for a Qvz_MGTTransmitter page. It builds the form, wires its
 * checkboxes and encoding buttons to handlers, and puts pattern validators on the five text
 * entries. DataToWidgets and WidgetsToData copy the page's public fields to and from the controls,
 * skipping controls whose attribute the active block lacks. ReadPage and WritePage pass the block
 * side to the page's ReadWizData and WriteWizData. The CRC and encoding handlers copy the form
 * into the page first, because the update methods read the page's fields, not the widgets.
 */
#include "Qvz_MGTTransmitterGui.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTTXWidget.h"
#include "Qvz_MGTText.h"
#include "Qvz_MGTTransmitter.h"

Qvz_MGTTransmitterGui::Qvz_MGTTransmitterGui(Qvz_MGTTransmitter* page, QWidget* parent)
    : Qvz_MGTPageGui(page, parent, kEntryCount, "qvz_mgttx"), m_pPage(page) {
    m_pForm = new Qvz_MGTTXWidget(nullptr, nullptr, false, {});
    SetPageForm("Transmitter Setup", m_pForm);

    connect(m_pForm->leCRCValue, &QLineEdit::textChanged, this,
            &Qvz_MGTTransmitterGui::Validate_leCRCValue);
    connect(m_pForm->cbCRC, &QCheckBox::toggled, this, &Qvz_MGTTransmitterGui::OnCheckUseCrc);
    connect(m_pForm->bgEncodingButtons, &QButtonGroup::idClicked, this,
            &Qvz_MGTTransmitterGui::OnRadioEncoding);
    connect(m_pForm->cbPreDriver, &QCheckBox::toggled, this,
            &Qvz_MGTTransmitterGui::OnCheckPreDriver);
    connect(m_pForm->cbPostDriver, &QCheckBox::toggled, this,
            &Qvz_MGTTransmitterGui::OnCheckPostDriver);

    // Each pattern needs an exact count of digits: for example the default forced CRC "11010110"
    // fits ([01]){8}, and the default data tap "10110" fits ([01]){5}.
    SetupEntry(kForcedCrc, m_pForm->leCRCValue, "([01]){8}",
               "Please enter a valid 8-bit binary value for Forced CRC value");
    SetupEntry(kPreTapDac, m_pForm->lePreTapDac, "([01]){5}",
               "Please enter a valid 5-bit binary value for TXPRE_TAP_DAC");
    SetupEntry(kDatTapDac, m_pForm->leDatTapDac, "([01]){5}",
               "Please enter a valid 5-bit binary value for TXDAT_TAP_DAC");
    SetupEntry(kPostTapDac, m_pForm->lePostTapDac, "([01]){5}",
               "Please enter a valid 5-bit binary value for TXPOST_TAP_DAC");
    SetupEntry(kCrcInit, m_pForm->leCRCinit, "([0-9A-Fa-f]){8}",
               "Please enter a valid 8-digit gex value for TXCRCINITVAL");
    // All five entries are wired to ValidateLE_ALL.
    ConnectEntries(this, &Qvz_MGTTransmitterGui::ValidateLE_ALL);
}

Qvz_MGTTransmitterGui::~Qvz_MGTTransmitterGui() = default;

// Made here, beside the controller, so that the page's data side needs none
// of its widget code.
bool Qvz_MGTTransmitter::CreateGuiDlg(QWidget* parent) {
    // Without a parent no controller is made, so m_pGui stays null and the page's Gui() keeps
    // returning null.
    if (!parent)
        return false;
    m_pGui = new Qvz_MGTTransmitterGui(this, parent);
    return true;
}

// Maps six attribute names to their controls. The text entries for the tap DACs, forced CRC and
// CRC init are not in this map.
QWidget* Qvz_MGTTransmitterGui::ControlOf(const char* attribute) {
    const Qvz_MGTTXWidget& f = *m_pForm;
    return ControlFor(attribute, {{Qvz_Attr::TX_DIFF_CTRL, f.cbOVS},
                                  {Qvz_Attr::QVZ_TXCRC_DATAWIDTH, f.cbCRCwidth},
                                  {Qvz_Attr::CRC_FORMAT, f.cbCRCFormat},
                                  {Qvz_Attr::CRC_START_OF_PKT, f.cbSOP},
                                  {Qvz_Attr::CRC_END_OF_PKT, f.cbEOP},
                                  {Qvz_Attr::TX_PREEMPHASIS, f.sPre}});
}

bool Qvz_MGTTransmitterGui::ReadPage() {
    // Both directions need the page; with a null page they report false.
    return m_pPage && m_pPage->ReadWizData();
}

bool Qvz_MGTTransmitterGui::WritePage() {
    return m_pPage && m_pPage->WriteWizData();
}

// The output swing list is filled only for blocks that support MGT3. For a fibre channel block the
// start and end of packet lists are left as they are, as are the two read and write methods below,
// which skip those combos.
void Qvz_MGTTransmitterGui::LoadComboBoxes(Qvz_Block* block) {
    if (!block)
        return;
    if (block->SupportsMGT3())
        FillComboBox(m_pForm->cbOVS, block->GetNamedAttribute(Qvz_Attr::TX_DIFF_CTRL));
    FillComboBox(m_pForm->cbCRCwidth, block->GetNamedAttribute(Qvz_Attr::QVZ_TXCRC_DATAWIDTH));
    FillComboBox(m_pForm->cbCRCFormat, block->GetNamedAttribute(Qvz_Attr::CRC_FORMAT));
    if (!Qvz_MGTTransmitter::IsFibreChannel(block)) {
        FillComboBox(m_pForm->cbSOP, block->GetNamedAttribute(Qvz_Attr::CRC_START_OF_PKT));
        FillComboBox(m_pForm->cbEOP, block->GetNamedAttribute(Qvz_Attr::CRC_END_OF_PKT));
    }
}

void Qvz_MGTTransmitterGui::DataToWidgets() {
    if (!m_pPage)
        return;
    Qvz_MGTTransmitter& p = *m_pPage;
    Qvz_MGTTXWidget& f = *m_pForm;
    // The checkboxes' toggled signals are connected, so setChecked here can run OnCheckUseCrc and
    // the driver handlers.
    f.leCRCValue->setText(p.m_forcedCrcValue.ToQString());
    f.cbCRC->setChecked(p.m_crcUse);
    f.checkboxRatio->setChecked(p.m_crcClockDouble);

    // Exclusive radio buttons are switched off by checking their sibling.
    QRadioButton* mode = p.m_encodingMode == 0   ? f.rbDisableEncoding
                         : p.m_encodingMode == 1 ? f.rbDEC
                                                 : f.rbSEC;
    mode->setChecked(true);
    (p.m_staticEncoding == 0 ? f.rbEnable8B10B : f.rbEnable64)->setChecked(true);

    Qvz_Block* block = ActiveBlock();
    // Pre-emphasis and output swing are set only on GT pages whose block has the matching
    // attribute. Otherwise the controls keep whatever they showed before.
    if (block && p.m_isGT) {
        if (block->GetNamedAttribute(Qvz_Attr::TX_PREEMPHASIS))
            f.sPre->setValue(p.m_preEmphasisLevel);
        if (block->GetNamedAttribute(Qvz_Attr::TX_DIFF_CTRL))
            Qvz_WizPage::SetComboBoxText(f.cbOVS, p.m_diffCtrl);
    }
    if (block) {
        if (block->GetNamedAttribute(Qvz_Attr::CRC_FORMAT))
            Qvz_WizPage::SetComboBoxText(f.cbCRCFormat, p.m_crcFormat);
        const bool fibreChannel = Qvz_MGTTransmitter::IsFibreChannel(block);
        if (!fibreChannel && block->GetNamedAttribute(Qvz_Attr::CRC_START_OF_PKT))
            Qvz_WizPage::SetComboBoxText(f.cbSOP, p.m_crcStartOfPkt);
        if (!fibreChannel && block->GetNamedAttribute(Qvz_Attr::CRC_END_OF_PKT))
            Qvz_WizPage::SetComboBoxText(f.cbEOP, p.m_crcEndOfPkt);
    }

    // The CRC width, CRC init, tap DAC and driver controls are written whatever the block offers.
    Qvz_WizPage::SetComboBoxText(f.cbCRCwidth, p.m_crcDataWidth);
    f.leCRCinit->setText(p.m_crcInitVal.ToQString());
    f.lePreTapDac->setText(p.m_preTapDac.ToQString());
    f.leDatTapDac->setText(p.m_datTapDac.ToQString());
    f.lePostTapDac->setText(p.m_postTapDac.ToQString());
    f.cbPreDriver->setChecked(p.m_preDriverOn);
    f.cbPostDriver->setChecked(p.m_postDriverOn);
}

void Qvz_MGTTransmitterGui::WidgetsToData() {
    if (!m_pPage)
        return;
    Qvz_MGTTransmitter& p = *m_pPage;
    const Qvz_MGTTXWidget& f = *m_pForm;
    p.m_forcedCrcValue = Port::StringBase::FromQString(f.leCRCValue->text());
    p.m_crcUse = f.cbCRC->isChecked();
    p.m_crcClockDouble = f.checkboxRatio->isChecked();

    // The mode is read from the buttons, not the group ids, because the ids (Dynamic 0, Static 1,
    // Disable 2) differ from the page's numbers. Dynamic gives 1, Static gives 2, and Disable,
    // with neither of the other two checked, gives 0.
    p.m_encodingMode = (f.rbDEC->isChecked() ? 1 : 0) + (f.rbSEC->isChecked() ? 2 : 0);
    p.m_staticEncoding = f.rbEnable64->isChecked() ? 1 : 0;

    Qvz_Block* block = ActiveBlock();
    if (block && p.m_isGT) {
        if (block->GetNamedAttribute(Qvz_Attr::TX_PREEMPHASIS)) {
            p.m_preEmphasisLevel = f.sPre->value();
            // The slider's number is also kept as text, for example level 3 gives "3".
            p.m_preEmphasisText.Format("%d", p.m_preEmphasisLevel);
        }
        if (block->GetNamedAttribute(Qvz_Attr::TX_DIFF_CTRL))
            ReadComboBox(f.cbOVS, p.m_diffCtrl);
    }
    if (block) {
        if (block->GetNamedAttribute(Qvz_Attr::CRC_FORMAT))
            ReadComboBox(f.cbCRCFormat, p.m_crcFormat);
        const bool fibreChannel = Qvz_MGTTransmitter::IsFibreChannel(block);
        if (!fibreChannel && block->GetNamedAttribute(Qvz_Attr::CRC_START_OF_PKT))
            ReadComboBox(f.cbSOP, p.m_crcStartOfPkt);
        if (!fibreChannel && block->GetNamedAttribute(Qvz_Attr::CRC_END_OF_PKT))
            ReadComboBox(f.cbEOP, p.m_crcEndOfPkt);
    }

    // These fields are read back whatever the block offers, to match DataToWidgets.
    ReadComboBox(f.cbCRCwidth, p.m_crcDataWidth);
    p.m_crcInitVal = Port::StringBase::FromQString(f.leCRCinit->text());
    p.m_preTapDac = Port::StringBase::FromQString(f.lePreTapDac->text());
    p.m_datTapDac = Port::StringBase::FromQString(f.leDatTapDac->text());
    p.m_postTapDac = Port::StringBase::FromQString(f.lePostTapDac->text());
    p.m_preDriverOn = f.cbPreDriver->isChecked();
    p.m_postDriverOn = f.cbPostDriver->isChecked();
}

void Qvz_MGTTransmitterGui::UpdateControls() {
    Qvz_Block* block = ActiveBlock();
    if (!block)
        return;
    Qvz_MGTTXWidget& f = *m_pForm;
    // Blocks that support neither MGT10 nor MGT11 show the pre-emphasis and output swing groups.
    // The tap emphasis group appears only when the block has TXPRE_TAP_PD.
    const bool firstFamily = !block->SupportsMGT10() && !block->SupportsMGT11();
    f.gbPre->setVisible(firstFamily);
    f.gbOVS->setVisible(firstFamily);
    f.gbEmphasis->setVisible(block->GetNamedAttribute(Qvz_Attr::TXPRE_TAP_PD) != nullptr);
    UpdateCrcControls();
    UpdateEncodingControls(block);
    // toggled fires only on a change, so these calls bring the tap fields' enabling into line with
    // checkboxes whose state setChecked did not change.
    OnCheckPreDriver();
    OnCheckPostDriver();
}

void Qvz_MGTTransmitterGui::UpdateCrcControls() {
    Qvz_Block* block = ActiveBlock();
    if (!block || !m_pPage)
        return;
    Qvz_MGTTXWidget& f = *m_pForm;
    // The page's stored flag is used, not the checkbox, so a caller must run WidgetsToData first
    // to act on a fresh click.
    const bool crcUse = m_pPage->m_crcUse;

    // QVZ_TXCRC_USE wins when the block has it. With only TX_CRC_USE, bypassing the PCS also
    // disables the box. With neither, the CRC group is hidden.
    if (const Qvz_Attribute* own = block->GetNamedAttribute(Qvz_Attr::QVZ_TXCRC_USE)) {
        f.gbCRC->setVisible(true);
        f.cbCRC->setVisible(true);
        f.cbCRC->setEnabled(own->IsEditable());
    } else if (const Qvz_Attribute* prim = block->GetNamedAttribute(Qvz_Attr::TX_CRC_USE)) {
        f.gbCRC->setVisible(true);
        f.cbCRC->setVisible(true);
        f.cbCRC->setEnabled(prim->IsEditable() && !m_pPage->m_bypassPcs);
    } else {
        f.gbCRC->setVisible(false);
        f.cbCRC->setVisible(false);
    }

    // Each CRC row gets its attribute, null when the block lacks it, together with the CRC flag.
    // The clock-double row has no label, so it passes nullptr.
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::CRC_FORMAT), crcUse,
                 {f.IDC_STATIC_CRC_FORMAT, f.cbCRCFormat});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::TX_CRC_FORCE_VALUE), crcUse,
                 {f.IDC_STATIC_TX_CRC_FORCE_VALUE, f.leCRCValue});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::CRC_START_OF_PKT), crcUse,
                 {f.IDC_STATIC_CRC_START_OF_PKT, f.cbSOP});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::CRC_END_OF_PKT), crcUse,
                 {f.IDC_STATIC_CRC_END_OF_PKT, f.cbEOP});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::QVZ_TXCRC_DATAWIDTH), crcUse,
                 {f.labelCRCwidth, f.cbCRCwidth});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::TXCRCCLOCKDOUBLE), crcUse,
                 {nullptr, f.checkboxRatio});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::TXCRCINITVAL), crcUse,
                 {f.labelCRCinit, f.leCRCinit});
}

void Qvz_MGTTransmitterGui::UpdateEncodingControls(Qvz_Block* block) {
    // A null block means the page's active block. If there is still none, or no page, nothing
    // changes.
    if (!block)
        block = ActiveBlock();
    if (!block || !m_pPage)
        return;
    const Qvz_MGTTransmitter& p = *m_pPage;
    // Static mode is page mode 2. The returned locks decide which encoding buttons stay enabled
    // below.
    const CodingLocks l =
        LockedCoding(block, block->SupportsMGT10(), p.m_bypassPcs, p.m_encodingMode == 2,
                     Qvz_Attr::QVZX_ONLY_ENCODING, Qvz_Attr::QVZX_ONLY_ENC_STATIC);
    const bool allOff = l.allOff;

    Qvz_MGTTXWidget& f = *m_pForm;
    const bool isGT = block->SupportsMGT3();
    const bool custom = Qvz_MGTText::Is(block->GetPrimitiveName(), "GT_CUSTOM");
    // Disable is offered on non-GT blocks, or on a GT block only when its primitive is GT_CUSTOM.
    // Dynamic is never enabled for a GT block.
    f.rbDisableEncoding->setEnabled(!allOff && (!isGT || custom));
    f.gbEncoding->setEnabled(!allOff);
    f.rbDEC->setEnabled(!allOff && !l.dynamicOff && !isGT);
    f.rbSEC->setEnabled(!allOff);
    f.rbEnable8B10B->setEnabled(!allOff && !l.off8B10B);
    f.rbEnable64->setEnabled(!allOff && !l.off64B66B);
    // 64B/66B is shown only for blocks that support MGT10 or MGT11.
    f.rbEnable64->setVisible(block->SupportsMGT10() || block->SupportsMGT11());
}

void Qvz_MGTTransmitterGui::OnRadioEncoding() {
    // Clicks are ignored while m_active is false. Otherwise the form is copied into the page
    // first, because UpdateEncodingControls reads m_encodingMode from the page.
    if (!m_active)
        return;
    WidgetsToData();
    UpdateEncodingControls(ActiveBlock());
}

void Qvz_MGTTransmitterGui::OnCheckPostDriver() {
    // No m_active check here, so UpdateControls can call this directly to set the enabled state.
    const bool on = m_pForm->cbPostDriver->isChecked();
    m_pForm->labelPostTap->setEnabled(on);
    m_pForm->lePostTapDac->setEnabled(on);
}

void Qvz_MGTTransmitterGui::OnCheckPreDriver() {
    const bool on = m_pForm->cbPreDriver->isChecked();
    m_pForm->labelPreTap->setEnabled(on);
    m_pForm->lePreTapDac->setEnabled(on);
}

void Qvz_MGTTransmitterGui::OnCheckUseCrc() {
    // Like OnRadioEncoding, this copies the form first, because UpdateCrcControls reads m_crcUse
    // from the page.
    if (!m_active)
        return;
    WidgetsToData();
    UpdateCrcControls();
}
