/*
 * Controller of the "Receiver Setup" page: it moves the public fields of Qvz_MGTRX into the
 * designer form and back, and shows or enables controls by which attributes the active block has
 * and by the decoding choice. ReadPage and WritePage only hand over to the page's ReadWizData and
 * WriteWizData. DataToWidgets fills the form from the fields, and WidgetsToData does the reverse.
 * The Update methods read the page's fields, not the widgets. So each slot first runs
 * WidgetsToData and then reruns only the Update methods that depend on the control that changed.
 */
#include "Qvz_MGTRXGui.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRX.h"
#include "Qvz_MGTRXWidget.h"

// Made here, beside the controller, so that the page's data side needs none
// of its widget code.
bool Qvz_MGTRX::CreateGuiDlg(QWidget* parent) {
    // Without a parent no controller is made, and m_pGui keeps whatever it held before.
    if (!parent)
        return false;
    m_pGui = new Qvz_MGTRXGui(this, parent);
    return true;
}

// kEntryCount tells the base how many validated line edits the two SetupEntry calls below fill.
Qvz_MGTRXGui::Qvz_MGTRXGui(Qvz_MGTRX* page, QWidget* parent)
    : Qvz_MGTPageGui(page, parent, kEntryCount, "qvz_mgtrx2"), m_pPage(page) {
    // The form is made without a parent and handed to SetPageForm under the page title.
    m_pForm = new Qvz_MGTRXWidget(nullptr, nullptr, false, {});
    SetPageForm("Receiver Setup", m_pForm);

    // idClicked sends the ids set in the form's constructor, but the slots take no argument: they
    // read every button again through WidgetsToData.
    connect(m_pForm->bgDecodingButtons, &QButtonGroup::idClicked, this,
            &Qvz_MGTRXGui::OnRadioDecoding);
    connect(m_pForm->bgStaticDecodingControlButtons, &QButtonGroup::idClicked, this,
            &Qvz_MGTRXGui::OnRadio8b10bDecoding);
    // toggled also fires when DataToWidgets calls setChecked; the slots return at once unless
    // m_active is set.
    connect(m_pForm->cbLossOfSync, &QCheckBox::toggled, this, &Qvz_MGTRXGui::OnCheckRxLossOfSync);
    connect(m_pForm->cbUseCRC, &QCheckBox::toggled, this, &Qvz_MGTRXGui::OnCheckUseCRC);

    // The pattern takes exactly three binary digits, such as "101". The "9'b000000" prefix is
    // never typed, which matches m_rxAfeEq holding only the digits.
    SetupEntry(kAfeEq, m_pForm->leRXAFEEQ, "([01]){3}",
               "Please enter a valid 3-bit binary value for RXAFEEQ");
    SetupEntry(kCrcInit, m_pForm->leCRCinit, "([0-9A-Fa-f]){8}",
               "Please enter a valid 8-digit hex value for RXCRCINITVAL");
    ConnectEntries(this, &Qvz_MGTRXGui::ValidateLE_ALL);
}

Qvz_MGTRXGui::~Qvz_MGTRXGui() = default;

// Without a page the read fails.
bool Qvz_MGTRXGui::ReadPage() {
    return m_pPage && m_pPage->ReadWizData();
}

bool Qvz_MGTRXGui::WritePage() {
    return m_pPage && m_pPage->WriteWizData();
}

// Only these five attributes have a control here. The data side finds the lists and spin boxes by
// attribute name, so it needs no widget header.
QWidget* Qvz_MGTRXGui::ControlOf(const char* attribute) {
    const Qvz_MGTRXWidget& f = *m_pForm;
    return ControlFor(attribute, {{Qvz_Attr::RX_LOS_INVALID_INCR, f.cbRXIncr},
                                  {Qvz_Attr::RX_LOS_THRESHOLD, f.cbRXThreshold},
                                  {Qvz_Attr::QVZ_RXCRC_DATAWIDTH, f.cbRxCRCwidth},
                                  {Qvz_Attr::SH_CNT_MAX, f.sbSHMax},
                                  {Qvz_Attr::SH_INVALID_CNT_MAX, f.sbSHInvalidMax}});
}

// Each list is refilled from its attribute on the block. A null block leaves the lists as they
// are.
void Qvz_MGTRXGui::LoadComboBoxes(Qvz_Block* block) {
    if (!block)
        return;
    FillComboBox(m_pForm->cbRXIncr, block->GetNamedAttribute(Qvz_Attr::RX_LOS_INVALID_INCR));
    FillComboBox(m_pForm->cbRXThreshold, block->GetNamedAttribute(Qvz_Attr::RX_LOS_THRESHOLD));
    FillComboBox(m_pForm->cbRxCRCwidth, block->GetNamedAttribute(Qvz_Attr::QVZ_RXCRC_DATAWIDTH));
}

void Qvz_MGTRXGui::DataToWidgets() {
    if (!m_pPage)
        return;
    const Qvz_MGTRX& p = *m_pPage;
    Qvz_MGTRXWidget& f = *m_pForm;
    Qvz_WizPage::SetComboBoxText(f.cbRXIncr, p.m_losInvalidIncr);
    Qvz_WizPage::SetComboBoxText(f.cbRXThreshold, p.m_losThreshold);
    Qvz_WizPage::SetComboBoxText(f.cbRxCRCwidth, p.m_crcDataWidth);
    f.sbSHInvalidMax->setValue(p.m_shInvalidCntMax);
    f.sbSHMax->setValue(p.m_shCntMax);
    f.cbLossOfSync->setChecked(p.m_lossOfSyncFsm != 0);

    // An exclusive group ignores switching its checked button off: the
    // choice that is meant is checked instead.
    QRadioButton* mode = p.m_decodingMode == Qvz_MGTRX::kDecodingDynamic  ? f.rbDDC
                         : p.m_decodingMode == Qvz_MGTRX::kDecodingStatic ? f.rbSDC
                                                                          : f.rbDisableDecoding;
    mode->setChecked(true);
    (p.m_staticDecoding == Qvz_MGTRX::kStatic64B66B ? f.rb64BDecoding : f.rb8BDecoding)
        ->setChecked(true);

    // There are two separate CRC switches: cbCRC holds RX_CRC_USE (m_rxCrcUse) and cbUseCRC holds
    // QVZ_RXCRC_USE (m_crcUse).
    f.cbCRC->setChecked(p.m_rxCrcUse);
    f.cbUseCRC->setChecked(p.m_crcUse);
    f.checkboxRatio->setChecked(p.m_crcClockDouble);
    // The line edits get only the stored digits, which the validators above expect.
    f.leRXAFEEQ->setText(p.m_rxAfeEq.ToQString());
    f.leCRCinit->setText(p.m_crcInitVal.ToQString());
}

void Qvz_MGTRXGui::WidgetsToData() {
    if (!m_pPage)
        return;
    Qvz_MGTRX& p = *m_pPage;
    const Qvz_MGTRXWidget& f = *m_pForm;
    // The two loss-of-sync lists are read back only when the active block has that attribute.
    // Otherwise the fields keep what they held, such as the defaults "1" and "4".
    if (Qvz_Block* block = ActiveBlock()) {
        if (block->GetNamedAttribute(Qvz_Attr::RX_LOS_INVALID_INCR))
            ReadComboBox(f.cbRXIncr, p.m_losInvalidIncr);
        if (block->GetNamedAttribute(Qvz_Attr::RX_LOS_THRESHOLD))
            ReadComboBox(f.cbRXThreshold, p.m_losThreshold);
    }
    ReadComboBox(f.cbRxCRCwidth, p.m_crcDataWidth);
    p.m_shInvalidCntMax = f.sbSHInvalidMax->value();
    // The text copies are kept in step with the spin boxes. For example, a spin value of 64 gives
    // "64".
    p.m_shInvalidCntMaxText.Format("%d", static_cast<int>(p.m_shInvalidCntMax));
    p.m_shCntMax = f.sbSHMax->value();
    p.m_shCntMaxText.Format("%d", static_cast<int>(p.m_shCntMax));
    p.m_lossOfSyncFsm = f.cbLossOfSync->isChecked() ? 1 : 0;
    // The group is exclusive, so at most one term is non-zero. Dynamic gives 1, static gives 2,
    // and "disable" or nothing checked gives 0, which is kDecodingDisabled.
    p.m_decodingMode = (f.rbDDC->isChecked() ? Qvz_MGTRX::kDecodingDynamic : 0) +
                       (f.rbSDC->isChecked() ? Qvz_MGTRX::kDecodingStatic : 0);
    // Any state other than 64B/66B checked counts as 8B/10B.
    p.m_staticDecoding =
        f.rb64BDecoding->isChecked() ? Qvz_MGTRX::kStatic64B66B : Qvz_MGTRX::kStatic8B10B;
    p.m_rxCrcUse = f.cbCRC->isChecked();
    p.m_crcUse = f.cbUseCRC->isChecked();
    p.m_crcClockDouble = f.checkboxRatio->isChecked();
    // No prefix is added here; only the typed digits are stored.
    p.m_rxAfeEq = Port::StringBase::FromQString(f.leRXAFEEQ->text());
    p.m_crcInitVal = Port::StringBase::FromQString(f.leCRCinit->text());
}

// The four Update calls read only the page's fields and set separate widgets, so their order does
// not matter.
void Qvz_MGTRXGui::UpdateControls() {
    Qvz_Block* block = ActiveBlock();
    if (!block || !m_pPage)
        return;
    Qvz_MGTRXWidget& f = *m_pForm;
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::RX_CRC_USE)) {
        f.cbCRC->setVisible(true);
        // The RX_CRC_USE box can be changed only when the attribute is editable and the PCS is not
        // bypassed.
        f.cbCRC->setEnabled(a->IsEditable() && !m_pPage->m_bypassPcs);
    } else {
        f.cbCRC->setVisible(false);
    }
    f.gbEqualization->setVisible(block->GetNamedAttribute(Qvz_Attr::RXAFEEQ) != nullptr);
    UpdateCrcControls();
    UpdateLossOfSyncControls(block);
    UpdateDecodingControls(block);
    Update64bControls(block);
}

void Qvz_MGTRXGui::UpdateCrcControls() {
    Qvz_Block* block = ActiveBlock();
    if (!block || !m_pPage)
        return;
    Qvz_MGTRXWidget& f = *m_pForm;
    // The switch comes from the page's field. This is why OnCheckUseCRC runs WidgetsToData before
    // calling here.
    const bool on = m_pPage->m_crcUse;
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::QVZ_RXCRC_USE)) {
        f.gbCRC->setVisible(true);
        f.cbUseCRC->setEnabled(a->IsEditable());
    } else {
        f.gbCRC->setVisible(false);
    }
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::QVZ_RXCRC_DATAWIDTH), on,
                 {f.labelCRCwidth, f.cbRxCRCwidth});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::RXCRCCLOCKDOUBLE), on, {f.checkboxRatio});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::RXCRCINITVAL), on,
                 {f.labelCRCinit, f.leCRCinit});
}

void Qvz_MGTRXGui::UpdateLossOfSyncControls(Qvz_Block* block) {
    block = BlockOrActive(block);
    if (!block || !m_pPage)
        return;
    const Qvz_MGTRX& p = *m_pPage;
    // Dynamic decoding counts as using 8B/10B. Only "disabled" or static 64B/66B leave it unused.
    const bool unused8B10B = p.m_decodingMode == Qvz_MGTRX::kDecodingDisabled ||
                             (p.m_decodingMode == Qvz_MGTRX::kDecodingStatic &&
                              p.m_staticDecoding == Qvz_MGTRX::kStatic64B66B);
    // For example, static 8B/10B with the FSM box cleared keeps that box enabled but turns both
    // counter rows off.
    const bool countersOff = unused8B10B || p.m_lossOfSyncFsm == 0;

    Qvz_MGTRXWidget& f = *m_pForm;
    f.gb8BSynchronization->setEnabled(!unused8B10B);
    f.cbLossOfSync->setEnabled(!unused8B10B);
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::RX_LOS_INVALID_INCR), !countersOff,
                 {f.IDC_STATIC_RX_LOS_INVALID_INCR, f.cbRXIncr});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::RX_LOS_THRESHOLD), !countersOff,
                 {f.IDC_STATIC_RX_LOS_THRESHOLD, f.cbRXThreshold});
}

void Qvz_MGTRXGui::Update64bControls(Qvz_Block* block) {
    block = BlockOrActive(block);
    if (!block || !m_pPage)
        return;
    const Qvz_MGTRX& p = *m_pPage;
    const bool static8B10B = p.m_decodingMode == Qvz_MGTRX::kDecodingStatic &&
                             p.m_staticDecoding == Qvz_MGTRX::kStatic8B10B;
    // This is true for dynamic decoding or static 64B/66B, and false for static 8B/10B or
    // disabled.
    const bool decodes64B66B = p.m_decodingMode != Qvz_MGTRX::kDecodingDisabled && !static8B10B;

    // The group stands and falls with SH_CNT_MAX.
    Qvz_MGTRXWidget& f = *m_pForm;
    // The group box goes with the SH_CNT_MAX row, so a block without that attribute loses the
    // whole group, even if it has SH_INVALID_CNT_MAX.
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::SH_CNT_MAX), decodes64B66B,
                 {f.IDC_STATIC_SH_CNT_MAX, f.sbSHMax, f.gb64BSynchronization});
    ApplyAttrRow(block->GetNamedAttribute(Qvz_Attr::SH_INVALID_CNT_MAX), decodes64B66B,
                 {f.IDC_STATIC_SH_INVALID_CNT_MAX, f.sbSHInvalidMax});
}

void Qvz_MGTRXGui::UpdateDecodingControls(Qvz_Block* block) {
    block = BlockOrActive(block);
    if (!block || !m_pPage)
        return;
    const Qvz_MGTRX& p = *m_pPage;
    // The receiver goes by the device's families, not by the block's.
    const CodingLocks l = LockedCoding(
        block, p.m_supportsMGT10, p.m_bypassPcs, p.m_decodingMode == Qvz_MGTRX::kDecodingStatic,
        Qvz_Attr::QVZX_ONLY_DECODING, Qvz_Attr::QVZX_ONLY_DEC_STATIC);
    const bool allOff = l.allOff;

    Qvz_MGTRXWidget& f = *m_pForm;
    f.gbDecoding->setEnabled(!allOff);
    f.rbDisableDecoding->setEnabled(!allOff);
    // Dynamic decoding is also never offered when the device supports the MGT3 family.
    f.rbDDC->setEnabled(!allOff && !l.dynamicOff && !p.m_supportsMGT3);
    f.rbSDC->setEnabled(!allOff);
    f.rb8BDecoding->setEnabled(!allOff && !l.off8B10B);
    f.rb64BDecoding->setEnabled(!allOff && !l.off64B66B);
    // Visibility depends only on the families, not on the locks. The button stays hidden, whatever
    // allOff is, unless MGT10 or MGT11 is supported.
    f.rb64BDecoding->setVisible(p.m_supportsMGT10 || p.m_supportsMGT11);
}

void Qvz_MGTRXGui::OnCheckRxLossOfSync() {
    if (!m_active)
        return;
    WidgetsToData();
    // The FSM box affects only the loss-of-sync counter rows.
    UpdateLossOfSyncControls(nullptr);
}

void Qvz_MGTRXGui::OnCheckUseCRC() {
    if (!m_active)
        return;
    WidgetsToData();
    UpdateCrcControls();
}

void Qvz_MGTRXGui::OnRadioDecoding() {
    if (!m_active)
        return;
    WidgetsToData();
    // The decoding mode feeds the locks, the 8B/10B counters and the 64B/66B group, so all three
    // are refreshed.
    Qvz_Block* block = ActiveBlock();
    UpdateDecodingControls(block);
    UpdateLossOfSyncControls(block);
    Update64bControls(block);
}

void Qvz_MGTRXGui::OnRadio8b10bDecoding() {
    if (!m_active)
        return;
    WidgetsToData();
    // The static choice does not enter the locks, which use only the mode, so the decoding group
    // is left as it is.
    Update64bControls(nullptr);
    UpdateLossOfSyncControls(nullptr);
}
