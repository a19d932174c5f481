/*
 * Picks the transceiver block a wizard run edits, reads its settings into this page's members, and
 * writes them back with the clean-ups each transceiver family needs. The constructor calls
 * FindBlock, which picks the active block or looks one up by display name and data width, then
 * ReadWizData, which migrates old attribute names and fills the members. WriteWizData runs on
 * leaving the page and in batch runs. It deactivates every block and signal, marks the chosen
 * block used, writes the members into it, resizes and prunes pins and attributes, and then enables
 * or disables the later pages through EnableDependentPages. The m_isGT, m_isGT10 and m_isGT11
 * flags, read once from the main wizard, pick which attribute names and which clean-ups apply.
 */
#include "Qvz_MGTGeneralSetup.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTBlocks.h"
#include "Qvz_MGTText.h"
#include "Qvz_WizMain.h"
#include "Wg_Wizard.h"

using namespace Qvz_MGTText;

namespace {

// Issued whenever a block the wizard depends on cannot be found, both when reading and when
// writing.
const char* const kInternalDataError = "Tessel Wizard internal data error";

// False both when the attribute is missing and when it exists but cannot be edited.
bool Editable(Qvz_Block* block, const char* name) {
    const Qvz_Attribute* a = block->GetNamedAttribute(name);
    return a && a->IsEditable();
}

// Names the block does not have are skipped, so one list can serve blocks that hold only some of
// these attributes.
void DeleteAttributes(Qvz_Block* block, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Qvz_Attribute* a = block->GetNamedAttribute(name))
            block->DeleteAttribute(a);
}

// Falls back to the old display-name attribute only when the current one is empty. The result is
// empty only when both are.
Port::StringBase DisplayNameOf(const Qvz_Block* block) {
    Port::StringBase name = block->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME);
    if (name.IsEmpty())
        name = block->GetAttributeValue(Qvz_Attr::QVZ_OLD_DISPLAY_NAME);
    return name;
}

// The attribute holding the PMA speeds allowed at width.
Qvz_Attribute* PmaSpeedAttribute(Qvz_Block* block, const Port::StringBase& width) {
    // For width "4" this looks up QVZ_PMA_SPEED_4 first. The shared PMA_SPEED attribute is used
    // when no per-width attribute exists.
    Port::StringBase name;
    name.Format("QVZ_PMA_SPEED_%s", width.c_str());
    if (Qvz_Attribute* a = block->GetNamedAttribute(name))
        return a;
    return block->GetNamedAttribute(Qvz_Attr::PMA_SPEED);
}

// Page numbers handed to Qvz_MGTBlocks::PageTitle by EnablePages. EnableDependentPages relies on
// their order, since kCommaDetectPage to kChannelBondingPage is treated as one range.
enum PageIndex {
    kTransmitterPage = 1,
    kCommaDetectPage = 2,
    kReceiverPage = 3,
    kClockCorrectionPage = 4,
    kChannelBondingPage = 5
};

} // namespace

// The pin-name lists are filled even when the early return below is taken.
Qvz_MGTGeneralSetup::Qvz_MGTGeneralSetup(Qvz_WizMain* main)
    : Qvz_MGTWizPage(main), m_pcsPins{"CHBONDI",       "ENCHANSYNC",    "TXFORCECRCERR",
                                      "TXCHARISK",     "CHBONDDONE",    "CHBONDO",
                                      "RXCHARISCOMMA", "RXCHECKINGCRC", "RXCLKCORCNT",
                                      "RXCOMMADET",    "RXCRCERR",      "RXDISPERR",
                                      "RXLOSSOFSYNC",  "RXNOTINTABLE",  "RXREALIGN",
                                      "TXKERR",        "TXRUNDISP"},
      m_commaPins{"ENMCOMMAALIGN", "ENPCOMMAALIGN", "RXCHARISCOMMA", "RXCOMMADET",
                  "RXCRCERR",      "RXLOSSOFSYNC",  "RXREALIGN"},
      m_rxExtraPins{"ENCHANSYNC",    "CHBONDDONE",    "CHBONDO", "CHBONDI",
                    "ENMCOMMAALIGN", "ENPCOMMAALIGN", "LOOPBACK"},
      m_userClockPins{"RXUSRCLK", "RXUSRCLK2", "TXUSRCLK", "TXUSRCLK2"},
      m_tx64b66bPins{"TXENC64B66BUSE", "TXGEARBOX64B66BUSE", "TXSCRAM64B66BUSE"},
      m_rx64b66bPins{"RXDEC64B66BUSE", "RXBLOCKSYNC64B66BUSE", "RXDESCRAM64B66BUSE",
                     "RXIGNOREBTF"} {
    // Without the main wizard or its data nothing is read, and the members keep the values the
    // class gives them.
    if (!m_pWizMain || !m_pWizData)
        return;
    m_isGT = m_pWizMain->m_supportsMGT3;
    m_isGT10 = m_pWizMain->m_supportsMGT10;
    m_isGT11 = m_pWizMain->m_supportsMGT11;
    // Defaults for the first lookup. FindBlock replaces the name for GT10 and GT11, and
    // ReadWizData replaces both from the block it finds.
    m_displayName = "FibreChannel";
    m_dataWidth = "4";
    m_pBlock = nullptr;
    if (Qvz_Block* block = FindBlock())
        ReadWizData(block);
}

Qvz_MGTGeneralSetup::~Qvz_MGTGeneralSetup() = default;

// Returns null when there is no main wizard. anyWidth is passed through unchanged, and every call
// in this file passes false, so the width must match.
Qvz_Block* Qvz_MGTGeneralSetup::LookUpBlock(const Port::StringBase& displayName,
                                            const Port::StringBase& dataWidth,
                                            bool anyWidth) const {
    return m_pWizMain
               ? Qvz_MGTBlocks::Find(*m_pWizMain, m_pWizData, displayName, dataWidth, anyWidth)
               : nullptr;
}

// False when there is no main wizard, so page enabling then goes ahead.
bool Qvz_MGTGeneralSetup::IsBatch() const {
    return m_pWizMain && m_pWizMain->m_batchMode;
}

// A batch run has no dialog to leave, so the write happens directly and its result is the page's
// result.
bool Qvz_MGTGeneralSetup::DoBatchPage() {
    return WriteWizData();
}

// Besides returning the block, this can change the data: it clears the active block's pin signals,
// may switch which block is used, and may rename the block.
Qvz_Block* Qvz_MGTGeneralSetup::FindBlock() {
    Qvz_WizData* data = m_pWizData;
    if (!data)
        return nullptr;
    // The family name is set before either branch. Only the lookup below uses it, but it also
    // stays in m_displayName until ReadWizData overwrites it.
    if (m_isGT10)
        m_displayName = "10G Custom";
    else if (m_isGT11)
        m_displayName = "Custom";

    if (Qvz_Block* block = data->GetActiveBlock()) {
        // Pin signals are cleared before any replacement, so only the block that was active loses
        // them. A replacement block keeps whatever signals it had.
        block->ClearAllPinSignals();
        if (Is(block->GetPrimitiveName(), "GT10_ZEPHINE_8")) {
            block->SetIsUsed(false);
            Qvz_Block* replacement = data->GetPrimitiveBlock("GT10_ZEPHINE_4");
            // The obsolete block has already been marked unused here, so this failure leaves no
            // block in use.
            if (!replacement) {
                IssueMessage(kInternalDataError, false, false, false);
                return nullptr;
            }
            replacement->SetIsUsed(true);
            IssueMessage("The primitive GT10_ZEPHINE_8 is obsolete.  The wizard will use "
                         "GT10_ZEPHINE_4 instead.",
                         false, false, false);
            block = replacement;
        }
        // The 3GIO rename runs after the replacement above, so it sees the replacement block when
        // one was made.
        block = Rename3GIOBlock(data, block);
        FixBlockInstanceName(data, block);
        return block;
    }

    // With no active block, the default or family display name and m_dataWidth choose the block.
    Qvz_Block* block = LookUpBlock(m_displayName, m_dataWidth, false);
    if (!block)
        IssueMessage(kInternalDataError, false, false, false);
    return block;
}

Qvz_Block* Qvz_MGTGeneralSetup::Rename3GIOBlock(Qvz_WizData* data, Qvz_Block* block) {
    // Null input passes straight through, so a caller always gets back the block it should
    // continue with.
    if (!data || !block)
        return block;
    // Both the instance name and the primitive name are checked, so a block renamed by the user is
    // still caught.
    if (!BeginsWith(block->GetName(), "GT10_3GIO") &&
        !BeginsWith(block->GetPrimitiveName(), "GT10_3GIO"))
        return block;

    // Without a data width the new primitive name cannot be formed, so the block is kept as it is.
    Port::StringBase width;
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::RX_DATA_WIDTH))
        width = a->GetValue();
    else if (const Qvz_Attribute* q = block->GetNamedAttribute(Qvz_Attr::QVZ_RX_DATA_WIDTH))
        width = q->GetValue();
    else
        return block;

    // For width "2" this gives primitive GT10_PCI_EXPRESS_2, which is found by its instance name
    // GT10_PCI_EXPRESS_2_INST.
    const Port::StringBase newPrim = Port::StringBase("GT10_PCI_EXPRESS_") + width;
    Qvz_Block* newBlock = data->GetNamedBlock(newPrim + "_INST");
    // If no such block exists, or it is the same block, nothing is switched and no message is
    // issued.
    if (!newBlock || newBlock == block)
        return block;

    block->SetIsUsed(false);
    newBlock->SetIsUsed(true);
    Port::StringBase message;
    message.Format("The primitive %s has been changed to %s.  The wizard will use %s instead.",
                   block->GetPrimitiveName().c_str(), newPrim.c_str(), newPrim.c_str());
    IssueMessage(message, false, false, false);

    // Only attributes the new block already has are copied, and its own display name is kept.
    // Values the old block set carry over, and anything the new block lacks is dropped.
    for (const auto& attr : block->GetAttributes()) {
        if (Is(attr->GetName(), Qvz_Attr::MGT_DISPLAY_NAME))
            continue;
        if (Qvz_Attribute* target = newBlock->GetNamedAttribute(attr->GetName()))
            target->SetValue(attr->GetValue());
    }
    return newBlock;
}

// Instance names that begin with a digit get a prefix. For example "0_A" becomes "GT0_A".
void Qvz_MGTGeneralSetup::FixBlockInstanceName(Qvz_WizData* /*data*/, Qvz_Block* block) {
    // An empty name has no first character to test.
    if (!block || block->GetName().IsEmpty())
        return;
    if (UT_STR::IsDigit(static_cast<unsigned char>(block->GetName().GetAt(0))))
        block->SetName(Port::StringBase("GT") + block->GetName());
}

void Qvz_MGTGeneralSetup::MigrateOldAttributes(Qvz_Block* block) {
    if (!block)
        return;
    // Entries with always false are the data widths. On GT blocks those keep their old names,
    // which is the name ReadWizData and WriteWizData use when m_isGT is set.
    const struct {
        const char* oldName;
        const char* newName;
        bool always;
    } renames[] = {
        {"BOOL_RX_USE", Qvz_Attr::QVZ_BOOL_RX_USE, true},
        {"BOOL_TX_USE", Qvz_Attr::QVZ_BOOL_TX_USE, true},
        {"CHAN_BOND_NUMBER", Qvz_Attr::QVZ_CHAN_BOND_NUMBER, true},
        {"CHAN_BOND_PRIMARY_ROW", Qvz_Attr::QVZ_CHAN_BOND_PRIMARY_ROW, true},
        {Qvz_Attr::RX_DATA_WIDTH, Qvz_Attr::QVZ_RX_DATA_WIDTH, false},
        {Qvz_Attr::TX_DATA_WIDTH, Qvz_Attr::QVZ_TX_DATA_WIDTH, false},
    };
    for (const auto& r : renames) {
        if (!r.always && m_isGT)
            continue;
        const Qvz_Attribute* old = block->GetNamedAttribute(r.oldName);
        if (!old)
            continue;
        // The value is copied out before RemoveAttribute, so it does not depend on the old
        // attribute surviving.
        const Port::StringBase value = old->GetValue();
        block->AddAttribute(r.newName, value);
        block->RemoveAttribute(r.oldName);
    }
}

void Qvz_MGTGeneralSetup::ReadWizData(Qvz_Block* block) {
    if (!block)
        return;
    // Migration must come first, so that the reads below find the new attribute names.
    MigrateOldAttributes(block);
    m_displayName = DisplayNameOf(block);
    m_dataWidth =
        block->GetAttributeValue(m_isGT ? Qvz_Attr::RX_DATA_WIDTH : Qvz_Attr::QVZ_RX_DATA_WIDTH);
    // SERDES_10B counts as set only when it reads exactly "TRUE". The use flags below count as set
    // unless they read exactly "FALSE", so a missing attribute leaves them on.
    m_serdes10b = Is(block->GetAttributeValue("SERDES_10B"), "TRUE");
    m_serdes10bEditable = Editable(block, "SERDES_10B");
    m_termination = block->GetAttributeValue("TERMINATION_IMP");
    m_terminationEditable = Editable(block, "TERMINATION_IMP");
    if (m_isGT11) {
        m_gt11Single = Is(block->GetAttributeValue(Qvz_Attr::QVZ_GT11_MODE), "SINGLE");
        m_gt11UseB = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_GT11_USE_B), "FALSE");
    }
    m_refClkVSel = block->GetAttributeValue(Qvz_Attr::REF_CLK_V_SEL);
    m_refClkVSelEditable = Editable(block, Qvz_Attr::REF_CLK_V_SEL);
    m_bRefClkDyn = block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BREFCLK_DYN);
    m_bRefClk = block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BREFCLK);
    // Kept as 0 or 1 rather than bool. A missing or empty value gives 1, and only "FALSE" gives 0.
    m_useRefClk = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_USE_REFCLK), "FALSE") ? 0 : 1;
    m_useBRefClk = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_USE_BREFCLK), "FALSE") ? 0 : 1;
    m_refClk = block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_REFCLK);
    m_refClkDyn = block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_REFCLK_DYN);
    m_bypassPcs = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BYPASS_PCS), "TRUE");
    m_bypassPcsEditable = Editable(block, Qvz_Attr::QVZX_ONLY_BYPASS_PCS);
    m_txabPmaClkSel = block->GetAttributeValue(Qvz_Attr::TXABPMACLKSEL);
    m_rxPmaClkSel = block->GetAttributeValue(Qvz_Attr::RXPMACLKSEL);
    m_enablePma = !Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_ENABLE_PMA), "FALSE");
    m_enablePmaEditable = Editable(block, Qvz_Attr::QVZX_ONLY_ENABLE_PMA);
    m_txUse = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_BOOL_TX_USE), "FALSE");
    m_rxUse = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_BOOL_RX_USE), "FALSE");
    m_pmaSpeed = block->GetAttributeValue(Qvz_Attr::PMA_SPEED);
    // Run before m_pmaSpeedEditable and m_pBlock are set. It may replace m_pmaSpeed with the
    // default allowed at m_dataWidth.
    CheckPmaSpeed(block, m_pmaSpeed, m_dataWidth);
    m_pmaSpeedEditable = Editable(block, Qvz_Attr::PMA_SPEED);
    // Set last, so m_pBlock stays unchanged when block is null.
    m_pBlock = block;
}

void Qvz_MGTGeneralSetup::CheckPmaSpeed(Qvz_Block* block, Port::StringBase& pmaSpeed,
                                        Port::StringBase& width) {
    if (!block)
        return;
    // Leaves the speed as read when the block has no speed attribute at all for this width.
    const Qvz_Attribute* attr = PmaSpeedAttribute(block, width);
    if (!attr)
        return;
    // A speed that is not among the legal values at this width, such as one left from another
    // width, becomes the attribute's default.
    if (!attr->GetLegalValues().Contains(pmaSpeed))
        pmaSpeed = attr->GetDefaultValue();
}

// Offers each display name once, from blocks of the family this run supports. Empty names,
// Zephine_8 and any name containing 3GIO are left out.
void Qvz_MGTGeneralSetup::GetMgtTypeChoices(Qvz_StrArray& out, Qvz_WizData* data) {
    out.RemoveAll();
    bool found = false;
    if (data) {
        for (const auto& block : data->GetBlocks()) {
            const Port::StringBase name = block->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME);
            if (out.Contains(name))
                continue;
            const bool offered = (block->SupportsMGT3() && m_isGT) ||
                                 (block->SupportsMGT10() && m_isGT10) ||
                                 (block->SupportsMGT11() && m_isGT11);
            if (!offered || name.IsEmpty() || Is(name, "Zephine_8") || Has(name, "3GIO"))
                continue;
            out.Add(name);
            if (name == m_displayName)
                found = true;
        }
    }
    // The current display name is appended at the end when no offered block matched it. The
    // selection is then always in the list, even when its block was filtered out or data is null.
    if (!found)
        out.Add(m_displayName);
}

// Returns a pointer to the list the attribute returns, not a copy. It is null when the block or
// its width attribute is missing.
Qvz_StrArray* Qvz_MGTGeneralSetup::GetDataWidthChoices(Qvz_Block* block) {
    if (!block)
        return nullptr;
    Qvz_Attribute* a =
        block->GetNamedAttribute(m_isGT ? Qvz_Attr::RX_DATA_WIDTH : Qvz_Attr::QVZ_RX_DATA_WIDTH);
    return a ? &a->GetLegalValues() : nullptr;
}

// Width selects the per-width speed attribute the same way CheckPmaSpeed does.
Qvz_StrArray* Qvz_MGTGeneralSetup::GetPmaSpeedChoices(Qvz_Block* block, Port::StringBase width) {
    if (!block)
        return nullptr;
    Qvz_Attribute* a = PmaSpeedAttribute(block, width);
    return a ? &a->GetLegalValues() : nullptr;
}

bool Qvz_MGTGeneralSetup::WriteWizData() {
    // Checked before anything is touched, so a run with neither mode refuses to leave the page and
    // changes no data.
    if (!m_txUse && !m_rxUse) {
        IssueMessage("Please select transmitter mode and/or receiver mode.", false, false, false);
        return false;
    }
    Qvz_WizData* data = m_pWizData;
    // With no design data there is nothing to write, and the page lets the user through.
    if (!data)
        return true;
    // Every block and signal is deactivated first, so only the block chosen below ends up in use.
    data->SetAllBlksIsActive(false);
    data->SetAllSigsIsActive(false);

    // The block is looked up again from the current selection rather than taken from m_pBlock, so
    // a type or width changed on the page picks a different block.
    Qvz_Block* block = LookUpBlock(m_displayName, m_dataWidth, false);
    if (!block) {
        IssueMessage(kInternalDataError, false, false, false);
        return false;
    }
    block->SetIsUsed(true);

    // SetIfPresent writes only attributes the block already has. The AddAttribute calls further
    // down are used for the values that are written through AddAttribute.
    SetIfPresent(block, Qvz_Attr::PMA_SPEED, m_pmaSpeed);
    SetIfPresent(block, Qvz_Attr::QVZX_ONLY_ENABLE_PMA, BoolText(m_enablePma));
    SetIfPresent(block, Qvz_Attr::TXABPMACLKSEL, m_txabPmaClkSel);
    SetIfPresent(block, Qvz_Attr::RXPMACLKSEL, m_rxPmaClkSel);

    // Named before the width is written: a GT name carries the width it had.
    const Port::StringBase primName = Qvz_MGTBlocks::PrimitiveName(block);
    // A clash only produces the message. The write still goes on and returns true.
    if (Is(primName, m_pWizMain->m_fileName))
        IssueMessage("The name of a Velomux transceiver primitive you selected is the same as "
                     "your file name.  This will cause an error during synthesis.  Please select "
                     "a different transceiver, or cancel out from the wizard and choose another "
                     "file name.",
                     false, false, false);

    // GT blocks keep the plain width names and other families use the QVZ_ names, matching
    // MigrateOldAttributes.
    if (m_isGT) {
        block->SetAttributeValue(Qvz_Attr::RX_DATA_WIDTH, m_dataWidth);
        block->SetAttributeValue(Qvz_Attr::TX_DATA_WIDTH, m_dataWidth);
    } else {
        block->SetAttributeValue(Qvz_Attr::QVZ_RX_DATA_WIDTH, m_dataWidth);
        block->SetAttributeValue(Qvz_Attr::QVZ_TX_DATA_WIDTH, m_dataWidth);
    }
    block->SetAttributeValue(Qvz_Attr::QVZ_BOOL_TX_USE, BoolText(m_txUse));
    block->SetAttributeValue(Qvz_Attr::QVZ_BOOL_RX_USE, BoolText(m_rxUse));
    SetIfPresent(block, "SERDES_10B", BoolText(m_serdes10b));
    // Runs after SERDES_10B is written and before the pruning below. Attributes it resets may
    // still be deleted afterwards by PruneGT10Attributes.
    ApplyPcsBypassResets(block);
    SetIfPresent(block, "TERMINATION_IMP", m_termination);

    if (m_isGT11) {
        // Single mode also sets channel bonding mode to NONE. Dual mode leaves the bonding mode as
        // it is.
        if (m_gt11Single) {
            block->AddAttribute(Qvz_Attr::QVZ_GT11_MODE, "SINGLE");
            block->AddAttribute(Qvz_Attr::CHAN_BOND_MODE, "NONE");
        } else {
            block->AddAttribute(Qvz_Attr::QVZ_GT11_MODE, "DUAL");
        }
        block->AddAttribute(Qvz_Attr::QVZ_GT11_USE_B, BoolText(m_gt11UseB));
    }
    SetIfPresent(block, Qvz_Attr::REF_CLK_V_SEL, m_refClkVSel);
    if (m_isGT10) {
        // The 0 or 1 clock selections are turned back into TRUE or FALSE text here.
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_USE_REFCLK, BoolText(m_useRefClk != 0));
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_USE_BREFCLK, BoolText(m_useBRefClk != 0));
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_REFCLK_DYN, m_refClkDyn);
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_REFCLK, m_refClk);
    }
    if (m_isGT) {
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_REFCLK_DYN, m_refClkDyn);
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_BREFCLK_DYN, m_bRefClkDyn);
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_REFCLK, m_refClk);
        block->AddAttribute(Qvz_Attr::QVZX_ONLY_BREFCLK, m_bRefClk);
    }

    // Takes the name computed before the widths were written, as the note above requires.
    SetPinWidths(block, primName);
    ResetZephineClockCorrection(block);
    PruneGT10Attributes(block);
    CleanUpGT11Attributes(block);
    // Runs last, so the pages are enabled from the attributes as written. Outside preview it may
    // also set the bonding number to 0.
    EnableDependentPages(block, block->GetPrimitiveName());
    return true;
}

void Qvz_MGTGeneralSetup::SetPinWidths(Qvz_Block* block, const Port::StringBase& primName) {
    if (!block)
        return;
    // These primitives are left alone here. For GT10 and GT11 blocks, pin widths are set by
    // PruneGT10Attributes or kept as they are.
    if (Is(primName, "GT_CUSTOM") || BeginsWith(primName, "GT10_") || BeginsWith(primName, "GT11_"))
        return;
    // A width that is missing, not positive or too large for the 8-bit data
    // pins would give nonsense pins (or ones no design-data file can hold);
    // they keep the widths they have.
    const int n = UT_STR::AToI(m_dataWidth);
    // For width "4", n is 4, so TXDATA and RXDATA become 32 bits and every other width-dependent
    // pin becomes 4 bits.
    if (n <= 0 || n > Qvz_MaxWidth / 8)
        return;
    for (const auto& pin : block->GetPins()) {
        if (!pin->SupportsDataWidth())
            continue;
        const bool dataPin = Is(pin->GetName(), "TXDATA") || Is(pin->GetName(), "RXDATA");
        pin->SetWidth(dataPin ? 8 * n : n);
    }
}

void Qvz_MGTGeneralSetup::EnablePages(bool enable, int first, int last, const QString& why) {
    // Without a dialog, for example in a batch run with no wizard, nothing is enabled.
    Wg_Wizard* wizard = m_pWizMain ? m_pWizMain->m_pWizard : nullptr;
    if (!wizard)
        return;
    // A last of -1 means only the first page. For example, first 2 with last -1 touches page 2
    // alone.
    if (last == -1)
        last = first;
    for (int i = first; i <= last; ++i) {
        const char* title = Qvz_MGTBlocks::PageTitle(i);
        // Pages whose title is empty are skipped. The reason is passed only when disabling, so
        // enabling clears the reason shown in the step list.
        if (*title)
            wizard->enablePage(title, enable, enable ? QString() : why);
    }
}

// Runs FindBlock, with its effects on the data, and then updates the pages without writing the
// bonding number.
void Qvz_MGTGeneralSetup::PreviewDependentPages() {
    if (Qvz_Block* block = m_pWizData ? FindBlock() : nullptr)
        EnableDependentPages(block, block->GetPrimitiveName(), true);
}

void Qvz_MGTGeneralSetup::EnableDependentPages(Qvz_Block* block, const Port::StringBase& primType,
                                               bool preview) {
    if (!block)
        return;
    // A batch run has no dialog; only the bonding switch-off is recorded.
    const bool batch = IsBatch();
    // In batch runs the page calls are skipped, but noBonding still writes, so the data ends up
    // the same as in a dialog run.
    auto enable = [&](bool on, int first, int last, const QString& why) {
        if (!batch)
            EnablePages(on, first, last, why);
    };
    auto noBonding = [&] {
        if (!preview)
            block->SetAttributeValue(Qvz_Attr::QVZ_CHAN_BOND_NUMBER, "0");
    };

    const Port::StringBase display = DisplayNameOf(block);
    const bool bypass = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_BYPASS_PCS) && m_bypassPcs;
    // Only %1 is filled here, and each use below fills %2. For display "OC48" and clock correction
    // this reads "The OC48 type does not use clock correction."
    const QString unused = QString("The %1 type does not use %2.").arg(display.ToQString());

    // The transmitter page depends only on the transmit mode, whatever the primitive.
    enable(m_txUse, kTransmitterPage, -1, "The transmitter is not used (General Setup).");

    if (!m_rxUse) {
        // One call covers comma detect through channel bonding, and turning bonding off also
        // writes 0 bonding channels.
        enable(false, kCommaDetectPage, kChannelBondingPage,
               "The receiver is not used (General Setup).");
        noBonding();
    } else {
        // Comma detect, receiver, clock correction, channel bonding.
        bool comma = true, clockCor = true, bonding = true, single = false;
        // The cases are tested in order. The exact primitive names come first, then the family of
        // the block.
        if (Is(primType, "GT_FIBRE_CHAN") || Is(primType, "GT_ETHERNET")) {
            comma = false;
            bonding = false;
        } else if (Is(primType, "GT_CUSTOM")) {
            // Everything stays on.
        } else if (block->SupportsMGT10()) {
            if (Is(display, "OC192") || Is(display, "OC48")) {
                clockCor = false;
                bonding = false;
            } else if (Is(display, "ZephineX") || Is(display, "Ethernet") ||
                       Is(display, "FibreChannel")) {
                comma = false;
            }
        } else if (block->SupportsMGT11()) {
            // GT11 has clock correction only when the block has some attribute starting with
            // CLK_COR. Bonding is off in single mode, and then the reason names the tile.
            clockCor = block->HasAttrWPrefix("CLK_COR");
            bonding = !m_gt11Single;
            single = m_gt11Single;
        } else {
            // Any block outside the families tested above keeps every page except comma detection.
            comma = false;
        }
        enable(comma, kCommaDetectPage, -1, unused.arg("comma detection"));
        enable(true, kReceiverPage, -1, QString());
        enable(clockCor, kClockCorrectionPage, -1, unused.arg("clock correction"));
        enable(bonding, kChannelBondingPage, -1,
               single ? "Channel bonding needs both transceivers of the tile (General Setup)."
                      : unused.arg("channel bonding"));
        if (!bonding)
            noBonding();
    }

    // Tested after the receiver cases, so a bypassed PCS switches clock correction and channel
    // bonding off again even after they were enabled above.
    if (bypass) {
        enable(false, kClockCorrectionPage, kChannelBondingPage,
               "The PCS is bypassed (General Setup).");
        noBonding();
    }
}

void Qvz_MGTGeneralSetup::ApplyPcsBypassResets(Qvz_Block* block) {
    if (!block)
        return;
    Qvz_Attribute* bypassAttr = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_BYPASS_PCS);
    // Blocks without the bypass attribute are left untouched, and none of the resets below are
    // applied.
    if (!bypassAttr)
        return;
    // When the PCS is not bypassed, only the flag is written. Settings reset by an earlier
    // bypassed write are not brought back.
    if (!m_bypassPcs) {
        bypassAttr->SetValue("FALSE");
        return;
    }
    bypassAttr->SetValue("TRUE");
    block->SetAttributeValue(Qvz_Attr::QVZX_ONLY_TX_8B10B_USE, "FALSE");
    // Without the PCS none of its coding, alignment or buffering can be in use.
    const struct {
        const char* name;
        const char* value;
    } resets[] = {
        {Qvz_Attr::ALIGN_COMMA_MSB, "FALSE"},     {Qvz_Attr::CHAN_BOND_MODE, "OFF"},
        {Qvz_Attr::CLK_CORRECT_USE, "FALSE"},     {Qvz_Attr::COMMA_10B_MASK, "0000000000"},
        {Qvz_Attr::DEC_MCOMMA_DETECT, "FALSE"},   {Qvz_Attr::DEC_PCOMMA_DETECT, "FALSE"},
        {Qvz_Attr::MCOMMA_DETECT, "FALSE"},       {Qvz_Attr::PCOMMA_DETECT, "FALSE"},
        {Qvz_Attr::RX_CRC_USE, "FALSE"},          {Qvz_Attr::RX_DECODE_USE, "FALSE"},
        {Qvz_Attr::TX_CRC_USE, "FALSE"},          {Qvz_Attr::RX_BUFFER_USE, "FALSE"},
        {Qvz_Attr::RX_LOSS_OF_SYNC_FSM, "FALSE"},
    };
    // Resets go through SetIfPresent, so each family gets only the ones its block has.
    for (const auto& r : resets)
        SetIfPresent(block, r.name, r.value);
}

void Qvz_MGTGeneralSetup::ResetZephineClockCorrection(Qvz_Block* block) {
    // Only the primitive named exactly GT_ZEPHINE is handled here.
    if (!block || !Is(block->GetPrimitiveName(), "GT_ZEPHINE"))
        return;
    // The sequence length follows the data width, so width "2" writes a length of "2".
    block->SetAttributeValue(Qvz_Attr::CLK_COR_SEQ_LEN, m_dataWidth);

    // Writes only attributes that exist and marks each one changed.
    auto assign = [&](const char* name, const Port::StringBase& value) {
        if (Qvz_Attribute* a = block->GetNamedAttribute(name)) {
            a->SetValue(value);
            a->SetChanged(true);
        }
    };
    // Leaves out unchanged when the attribute is missing. That is why each use below is guarded by
    // the return value.
    auto defaultOf = [&](const char* name, Port::StringBase& out) {
        const Qvz_Attribute* a = block->GetNamedAttribute(name);
        if (a)
            out = a->GetDefaultValue();
        return a != nullptr;
    };

    Port::StringBase value;
    if (defaultOf(Qvz_Attr::CLK_COR_SEQ_1_1, value))
        assign(Qvz_Attr::CLK_COR_SEQ_1_1, value);

    const char* const kZeroSequence = "00000000000"; // the 11-bit form
    // Width 1 uses only the first character and zeroes the other three. Width 2 keeps the first
    // two at their defaults and zeroes the rest.
    if (Is(m_dataWidth, "1")) {
        assign(Qvz_Attr::CLK_COR_SEQ_1_2, kZeroSequence);
        assign(Qvz_Attr::CLK_COR_SEQ_1_3, kZeroSequence);
        assign(Qvz_Attr::CLK_COR_SEQ_1_4, kZeroSequence);
    } else if (Is(m_dataWidth, "2")) {
        if (defaultOf(Qvz_Attr::CLK_COR_SEQ_1_2, value))
            assign(Qvz_Attr::CLK_COR_SEQ_1_2, value);
        assign(Qvz_Attr::CLK_COR_SEQ_1_3, kZeroSequence);
        assign(Qvz_Attr::CLK_COR_SEQ_1_4, kZeroSequence);
    } else if (Is(m_dataWidth, "4")) {
        // Four-byte sequences repeat the second character's default.
        if (defaultOf(Qvz_Attr::CLK_COR_SEQ_1_2, value)) {
            assign(Qvz_Attr::CLK_COR_SEQ_1_2, value);
            assign(Qvz_Attr::CLK_COR_SEQ_1_3, value);
            assign(Qvz_Attr::CLK_COR_SEQ_1_4, value);
        }
    }
}

void Qvz_MGTGeneralSetup::PruneGT10Attributes(Qvz_Block* block) {
    // Applies to every GT10 block, whatever the primitive, and deletes attributes and pins.
    if (!block || !block->SupportsMGT10())
        return;
    DeleteAttributes(block, {"PMARXFDETSEL",
                             "PMATXCMSET0",
                             "PMATXCMSET1",
                             "PMATXVCODACSEL",
                             "PMAVSEL",
                             "TX_6466SCRAMBLER_USE",
                             "TX_6466GEARBOX_USE",
                             Qvz_Attr::CHAN_BOND_WAIT,
                             Qvz_Attr::CHAN_BOND_OFFSET,
                             Qvz_Attr::ALIGN_COMMA_MSB,
                             Qvz_Attr::CLK_COR_REPEAT_WAIT,
                             "CLK_COR_ADJ_MAX",
                             Qvz_Attr::CLK_COR_KEEP_IDLE,
                             Qvz_Attr::CLK_COR_INSERT_IDLE_FLAG,
                             Qvz_Attr::CRC_END_OF_PKT,
                             Qvz_Attr::CRC_FORMAT,
                             Qvz_Attr::CRC_START_OF_PKT,
                             Qvz_Attr::RX_CRC_USE,
                             Qvz_Attr::TX_CRC_FORCE_VALUE,
                             Qvz_Attr::TX_CRC_USE,
                             "CLK_COR_64B66B_SV",
                             "LANE0_COMMA_SUB",
                             "LANE1_COMMA_SUB",
                             "LANE2_COMMA_SUB",
                             "LANE3_COMMA_SUB",
                             "LANE4_COMMA_SUB",
                             "LANE5_COMMA_SUB",
                             "LANE6_COMMA_SUB",
                             "LANE7_COMMA_SUB",
                             "PMARXCALSEL",
                             "PMATXCALSEL",
                             "SEQUENCE_ORDERED_SET"});

    // Pins are deleted by name, and names the block does not have are skipped.
    for (const char* name :
         {"DISPREGSEL", "PMALOOPBACK", "PMARXCLK0SEL", "PMARXCLK1SEL", "PMARXLATCHSEL",
          "PMARXRECCLKSEL", "PMATXCLK0SEL", "PMATXCLK1SEL", "PMATXLATCHSEL", "PMATXOUTCLKSEL",
          "RXDECODEUSE", "PMAPWRDN", "PMAREGLOAD", "PMACMOUT", "PMACMIN", "PMATERMEN",
          "TXFORCECRCERR", "RXCHECKINGCRC", "RXCRCERR"})
        if (Qvz_Pin* pin = block->GetNamedPin(name))
            block->DeletePin(pin);

    const struct {
        const char* name;
        int width;
    } widths[] = {{"CHBONDI", 5}, {"CHBONDO", 5}, {"RXINTDATAWIDTH", 2}, {"TXINTDATAWIDTH", 2}};
    for (const auto& w : widths)
        if (Qvz_Pin* pin = block->GetNamedPin(w.name))
            pin->SetWidth(w.width);

    // Only this primitive gets TXKERR at width 1 with the DATAWIDTH flag.
    if (Is(block->GetPrimitiveName(), "GT10_ZEPHINE_1")) {
        if (Qvz_Pin* pin = block->GetNamedPin("TXKERR")) {
            pin->SetWidth(1);
            pin->AddFlag("DATAWIDTH");
        }
    }

    // Uses the display name chosen on the page, not the block's own display name attribute. The
    // groups can overlap, and a name already deleted by an earlier group is simply skipped.
    const Port::StringBase& shown = m_displayName;
    if (Is(shown, "Zephine") || Is(shown, "PCI Express") || Is(shown, "Infiniband") ||
        Is(shown, "XAUI") || Is(shown, "OC192") || Is(shown, "OC48"))
        DeleteAttributes(block, {Qvz_Attr::SH_CNT_MAX, Qvz_Attr::SH_INVALID_CNT_MAX});
    if (Is(shown, "FibreChannel") || Is(shown, "Ethernet") || Is(shown, "ZephineX"))
        DeleteAttributes(block, {Qvz_Attr::ALIGN_COMMA_WORD, Qvz_Attr::COMMA_10B_MASK,
                                 Qvz_Attr::CLK_COR_8B10B_DE, Qvz_Attr::DEC_MCOMMA_DETECT,
                                 Qvz_Attr::DEC_PCOMMA_DETECT, Qvz_Attr::DEC_VALID_COMMA_ONLY});
    if (Is(shown, "ZephineX"))
        DeleteAttributes(block, {Qvz_Attr::MCOMMA_10B_VALUE, Qvz_Attr::MCOMMA_DETECT,
                                 Qvz_Attr::PCOMMA_10B_VALUE, Qvz_Attr::PCOMMA_DETECT});
    // OC192 and OC48 drop every bonding and clock correction setting, which matches
    // EnableDependentPages disabling those pages for these types.
    if (Is(shown, "OC192") || Is(shown, "OC48"))
        DeleteAttributes(block, {Qvz_Attr::CHAN_BOND_LIMIT,
                                 Qvz_Attr::CHAN_BOND_MODE,
                                 "CHAN_BOND_NUMBER",
                                 Qvz_Attr::CHAN_BOND_ONE_SHOT,
                                 Qvz_Attr::CHAN_BOND_SEQ_1_1,
                                 Qvz_Attr::CHAN_BOND_SEQ_1_2,
                                 Qvz_Attr::CHAN_BOND_SEQ_1_3,
                                 Qvz_Attr::CHAN_BOND_SEQ_1_4,
                                 Qvz_Attr::CHAN_BOND_SEQ_1_MASK,
                                 Qvz_Attr::CHAN_BOND_SEQ_2_1,
                                 Qvz_Attr::CHAN_BOND_SEQ_2_2,
                                 Qvz_Attr::CHAN_BOND_SEQ_2_3,
                                 Qvz_Attr::CHAN_BOND_SEQ_2_4,
                                 Qvz_Attr::CHAN_BOND_SEQ_2_MASK,
                                 Qvz_Attr::CHAN_BOND_SEQ_2_USE,
                                 Qvz_Attr::CHAN_BOND_SEQ_LEN,
                                 "DEC_8B10B_SEL",
                                 Qvz_Attr::CLK_COR_8B10B_DE,
                                 Qvz_Attr::CLK_COR_MAX_LAT,
                                 Qvz_Attr::CLK_COR_MIN_LAT,
                                 Qvz_Attr::CLK_COR_SEQ_1_1,
                                 Qvz_Attr::CLK_COR_SEQ_1_2,
                                 Qvz_Attr::CLK_COR_SEQ_1_3,
                                 Qvz_Attr::CLK_COR_SEQ_1_4,
                                 Qvz_Attr::CLK_COR_SEQ_1_MASK,
                                 Qvz_Attr::CLK_COR_SEQ_2_1,
                                 Qvz_Attr::CLK_COR_SEQ_2_2,
                                 Qvz_Attr::CLK_COR_SEQ_2_3,
                                 Qvz_Attr::CLK_COR_SEQ_2_4,
                                 Qvz_Attr::CLK_COR_SEQ_2_MASK,
                                 Qvz_Attr::CLK_COR_SEQ_2_USE,
                                 Qvz_Attr::CLK_COR_SEQ_DROP,
                                 Qvz_Attr::CLK_COR_SEQ_LEN,
                                 Qvz_Attr::CLK_CORRECT_USE});
}

// Applies to every GT11 block, and rewrites old values into the forms the code below expects.
void Qvz_MGTGeneralSetup::CleanUpGT11Attributes(Qvz_Block* block) {
    if (!block || !block->SupportsMGT11())
        return;
    DeleteAttributes(block,
                     {"RXRECCLK2_USE_SYNC", "TXOUTCLK2_USE_SYNC", "QVZX_ONLY_GT11_CLK",
                      "COMMA_32B_MASK", Qvz_Attr::RX_LOS_INVALID_INCR, Qvz_Attr::RX_LOS_THRESHOLD});

    // Only an exact match is replaced with NONE. Other values are kept.
    for (const char* name : {"TXFDCAL_CLOCK_DIVIDE", "RXFDCAL_CLOCK_DIVIDE"})
        if (Qvz_Attribute* a = block->GetNamedAttribute(name))
            if (Is(a->GetValue(), "2'b00"))
                a->SetValue("NONE");
    // Sized binary divider settings are an older form; the default replaces them.
    for (const char* name : {"TXPLLNDIVSEL", "RXPLLNDIVSEL"})
        if (Qvz_Attribute* a = block->GetNamedAttribute(name))
            if (Has(a->GetValue(), "4'b"))
                a->SetValue(a->GetDefaultValue());
    // Only this exact value is rewritten, to the same digits with the b added.
    if (Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::CLK_COR_SEQ_1_MASK))
        if (Is(a->GetValue(), "4'1100"))
            a->SetValue("4'b1100");
}
