/*
 * Reads a transceiver block's receive channel-bonding settings into the page and writes them back
 * after checking them, in both window and batch runs. Read takes the active block, sets the family
 * flags and the bonding maximum, and fills the page fields; in a window run it also fills the
 * view's widgets and ends with the view's DataToWidgets. WriteWizData checks the page fields
 * against the ranges Read found before it sets any attribute. DoBatchPage chains the two.
 * WriteWizData, Placement and CheckSeqMasks rely on the family flags, maximum and lane IDs that
 * Read stores, so Read runs first on a block.
 */
#include "Qvz_MGTRCB.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTPageGui.h"
#include "Qvz_MGTText.h"
#include "Qvz_WizMain.h"

#include <QComboBox>
#include <QSpinBox>

#include <algorithm>

using namespace Qvz_MGTText;
using Port::StringBase;

namespace {

// The eight sequence characters, in the order of m_seq.
const char* const kSeqAttrs[Qvz_MGTRCB::kSeqCount] = {
    Qvz_Attr::CHAN_BOND_SEQ_1_1, Qvz_Attr::CHAN_BOND_SEQ_1_2, Qvz_Attr::CHAN_BOND_SEQ_1_3,
    Qvz_Attr::CHAN_BOND_SEQ_1_4, Qvz_Attr::CHAN_BOND_SEQ_2_1, Qvz_Attr::CHAN_BOND_SEQ_2_2,
    Qvz_Attr::CHAN_BOND_SEQ_2_3, Qvz_Attr::CHAN_BOND_SEQ_2_4};
// Indexes of CHAN_BOND_SEQ_1_2 and CHAN_BOND_SEQ_2_2, which carry the LANE_ID
// on Infiniband primitives of the older families.
constexpr int kSeq12 = 1;
constexpr int kSeq22 = 5;

} // namespace

Qvz_MGTRCB::Qvz_MGTRCB(Qvz_WizMain* main) : Qvz_MGTWizPage(main) {}

Qvz_MGTRCB::~Qvz_MGTRCB() = default;

// Writes with full true, so a batch step also sets LANE_ID, the bonding mode and LOC. A missing
// design or block fails the step, while a device with a family maximum of 0 passes untouched.
bool Qvz_MGTRCB::DoBatchPage() {
    switch (Read()) {
    case ReadResult::Read:
        return WriteWizData(true);
    case ReadResult::NoBonding:
        // The device cannot bond: there is nothing to check or write.
        return true;
    case ReadResult::NoData:
    case ReadResult::NoBlock:
        break;
    }
    return false;
}

// The first family flag the block reports picks the main's maximum, in the order GT3, GT10, GT11.
// A null block or main, a block of none of these families, or a negative maximum gives 0, which
// Read and WriteWizData take as no bonding. For GT11, a maximum of 7 becomes 7 - 7 % 2 = 6.
int Qvz_MGTRCB::FamilyMaximum(const Qvz_Block* block) const {
    if (!block || !m_pWizMain)
        return 0;
    int max = 0;
    if (block->SupportsMGT3())
        max = m_pWizMain->m_maxBondGT;
    else if (block->SupportsMGT10())
        max = m_pWizMain->m_maxBondGT10;
    else if (block->SupportsMGT11())
        // GT11s come in dual pairs.
        max = m_pWizMain->m_maxBondGT11 - m_pWizMain->m_maxBondGT11 % 2;
    return std::max(max, 0);
}

void Qvz_MGTRCB::SetFamily(const Qvz_Block* block) {
    GetFamily(block, m_isGT, m_isGT10, m_isGT11);
}

// The family comes from the flags SetFamily stored: GT11 is checked first, then GT10, and a block
// with neither is placed as a GT.
Qvz_MGTRCBPlacement Qvz_MGTRCB::Placement() const {
    const Qvz_Family family = m_isGT11   ? Qvz_Family::GT11
                              : m_isGT10 ? Qvz_Family::GT10
                                         : Qvz_Family::GT;
    return Qvz_MGTRCBPlacement(family, m_MaxCBondNum, m_primaryRowBottom);
}

// Index 0 is the page's own block, and index 1 onward are the blocks LoadLaneIds found for
// positions 2 and up. Any index outside the loaded list, including before any load, yields
// kNoLaneId.
StringBase Qvz_MGTRCB::GetLaneId(int index) const {
    if (index < 0 || index >= m_laneIds.GetSize())
        return kNoLaneId;
    return m_laneIds.GetAt(index);
}

// With resetIfLocked, an attribute the user may not edit is first put back to its default in the
// design, so the digits returned are the default's.
StringBase Qvz_MGTRCB::ReadBinary(Qvz_Attribute* attr, bool resetIfLocked) const {
    if (resetIfLocked && !attr->IsEditable())
        attr->SetValue(attr->GetDefaultValue());
    return GetBinaryValue(attr);
}

void Qvz_MGTRCB::WriteBinary(Qvz_Block* block, const char* name, const StringBase& digits) const {
    SetBinaryValue(block->GetNamedAttribute(name), digits, m_isGT11);
}

// Each legal entry overwrites lo and hi, so the last entry decides, and a plain number gives a
// one-value range. With no legal values the start bounds stay, e.g. 0 and 31 for CHAN_BOND_LIMIT.
// A missing attribute leaves every output untouched.
void Qvz_MGTRCB::ReadRange(Qvz_Block* block, const char* name, int lowStart, int highStart,
                           bool resetOutOfRange, int& value, StringBase& text, int& low, int& high,
                           QSpinBox* spin) {
    Qvz_Attribute* a = block->GetNamedAttribute(name);
    if (!a)
        return;
    int lo = lowStart;
    int hi = highStart;
    for (const StringBase& entry : a->GetLegalValues().Items()) {
        if (Qvz_Attribute::IsValueRange(entry))
            Qvz_Attribute::GetRangeValues(entry, lo, hi);
        else
            lo = hi = UT_STR::AToI(entry);
    }
    value = UT_STR::AToI(a->GetValue());
    // Without resetOutOfRange the value is kept as read, so in a batch run WriteWizData later
    // refuses it. Example: with bounds 0..15, an offset of 20 stays 20 and fails the write.
    if (resetOutOfRange && (value < lo || value > hi)) {
        a->SetValue(a->GetDefaultValue());
        value = UT_STR::AToI(a->GetValue());
    }
    // The range is set before the value, since a spin box clamps a value to whatever range it
    // holds.
    if (spin) {
        spin->setRange(lo, hi);
        spin->setValue(value);
    }
    text = UT_STR::IToA(value);
    low = lo;
    high = hi;
}

// Builds one entry per position from 1 to m_MaxCBondNum: the block's own LANE_ID first, then one
// from each block named by Numbered(name, "", k) for k from 2. A missing block or LANE_ID gives
// kNoLaneId, so a maximum of 4 always yields four entries.
void Qvz_MGTRCB::LoadLaneIds(Qvz_Block* block) {
    const StringBase& name = block->GetName();
    const Qvz_Attribute* own = block->GetNamedAttribute("LANE_ID");
    m_laneIds.RemoveAll();
    m_laneIds.Add(own ? own->GetValue() : StringBase(kNoLaneId));
    // One entry per bondable transceiver, so that every position has one.
    for (int k = 2; k <= m_MaxCBondNum; ++k) {
        const Qvz_Block* slave = m_pWizData->GetNamedBlock(Numbered(name, "", k));
        const Qvz_Attribute* id = slave ? slave->GetNamedAttribute("LANE_ID") : nullptr;
        m_laneIds.Add(id ? id->GetValue() : StringBase(kNoLaneId));
    }
    m_laneIdBlockName = name;
    m_laneIdsLoaded = true;
}

// A device that cannot bond counts as a failed read here, though DoBatchPage accepts it.
bool Qvz_MGTRCB::ReadWizData() {
    return Read() == ReadResult::Read;
}

Qvz_MGTRCB::ReadResult Qvz_MGTRCB::Read() {
    Qvz_Block* block = StartRead(m_isBatch);
    // NoData means there is no design data at all, while NoBlock means data exists but StartRead
    // gave no block.
    if (!block)
        return m_pWizData ? ReadResult::NoBlock : ReadResult::NoData;
    SetFamily(block);
    m_MaxCBondNum = FamilyMaximum(block);
    // Returns before any field is read, so the page keeps its earlier values; WriteWizData sees
    // the same 0 and writes nothing.
    if (m_MaxCBondNum == 0)
        return ReadResult::NoBonding;

    m_displayName = block->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME);
    const bool gui = GuiMode();
    QComboBox* seqLenCombo = gui ? m_pView->SeqLenComboBox() : nullptr;
    Qvz_Attribute* seqLen = block->GetNamedAttribute(Qvz_Attr::CHAN_BOND_SEQ_LEN);
    Qvz_MGTPageGui::FillComboBox(seqLenCombo, seqLen);

    // ONE_SHOT TRUE means no repeat, so m_allowRepeat is its inverse; WriteWizData maps it back
    // the same way.
    m_allowRepeat = Is(block->GetAttributeValue(Qvz_Attr::CHAN_BOND_ONE_SHOT), "TRUE") ? 0 : 1;
    if (Qvz_Attribute* use2 = block->GetNamedAttribute(Qvz_Attr::CHAN_BOND_SEQ_2_USE)) {
        if (!use2->IsEditable())
            use2->SetValue(use2->GetDefaultValue());
        m_seq2Use = Is(use2->GetValue(), "TRUE") ? 1 : 0;
    }

    // Any value but FALSE counts as receive in use; FALSE makes the bonding number read as 0.
    const bool rxUsed = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_BOOL_RX_USE), "FALSE");
    QSpinBox* numberSpin = gui ? m_pView->CBondNumSpinBox() : nullptr;
    if (Has(m_displayName, "XAUI")) {
        // XAUI always bonds its four lanes.
        m_cbondNum = 4;
        m_cbondNumText = "4";
        if (numberSpin) {
            numberSpin->setRange(4, 4);
            numberSpin->setValue(4);
        }
    } else if (const Qvz_Attribute* number =
                   block->GetNamedAttribute(Qvz_Attr::QVZ_CHAN_BOND_NUMBER)) {
        m_cbondNum = rxUsed ? UT_STR::AToI(number->GetValue()) : 0;
        if (numberSpin) {
            numberSpin->setRange(m_MinCBondNum, m_MaxCBondNum);
            numberSpin->setValue(m_cbondNum);
        }
        m_cbondNumText = UT_STR::IToA(m_cbondNum);
    }
    ReadRange(block, Qvz_Attr::CHAN_BOND_LIMIT, 0, 31, true, m_limit, m_limitText, m_limitMin,
              m_limitMax, gui ? m_pView->LimitSpinBox() : nullptr);
    ReadRange(block, Qvz_Attr::CHAN_BOND_OFFSET, 0, 15, false, m_offset, m_offsetText, m_offsetMin,
              m_offsetMax, gui ? m_pView->OffsetSpinBox() : nullptr);
    ReadRange(block, Qvz_Attr::CHAN_BOND_WAIT, 1, 15, false, m_wait, m_waitText, m_waitMin,
              m_waitMax, gui ? m_pView->WaitSpinBox() : nullptr);

    // In a window run, a length the combo box does not offer is reset to the default in the
    // design. In a batch run, an illegal length is replaced only in the page, and the design keeps
    // its value until WriteWizData writes the page's.
    if (seqLen) {
        StringBase value = seqLen->GetValue();
        if (seqLenCombo) {
            if (GetComboBoxIndex(seqLenCombo, value) == -1) {
                value = seqLen->GetDefaultValue();
                seqLen->SetValue(value);
            }
            SetComboBoxText(seqLenCombo, value);
            m_seqLen = value;
        } else {
            m_seqLen = seqLen->GetLegalValues().Contains(value) ? value : seqLen->GetDefaultValue();
        }
    }

    // Masks are read even when locked, while the sequence characters below reset locked values to
    // their defaults.
    if (Qvz_Attribute* mask = block->GetNamedAttribute(Qvz_Attr::CHAN_BOND_SEQ_1_MASK))
        m_seq1Mask = ReadBinary(mask, false);
    if (Qvz_Attribute* mask = block->GetNamedAttribute(Qvz_Attr::CHAN_BOND_SEQ_2_MASK))
        m_seq2Mask = ReadBinary(mask, false);

    const bool infiniband = Has(m_displayName, "Infiniband");
    for (int s = 0; s < kSeqCount; ++s) {
        // For Infiniband on families other than GT11, the two characters show the block's LANE_ID;
        // without a LANE_ID they keep their earlier page values.
        if (infiniband && !m_isGT11 && (s == kSeq12 || s == kSeq22)) {
            // These two sequence characters carry the lane's own LANE_ID.
            if (const Qvz_Attribute* id = block->GetNamedAttribute("LANE_ID"))
                m_seq[s] = id->GetValue();
        } else if (Qvz_Attribute* a = block->GetNamedAttribute(kSeqAttrs[s])) {
            m_seq[s] = ReadBinary(a, true);
        }
    }

    // The value "1" maps to 0 and anything else to 1; WriteWizData writes 0 back as "1".
    if (const Qvz_Attribute* row = block->GetNamedAttribute(Qvz_Attr::QVZ_CHAN_BOND_PRIMARY_ROW))
        m_primaryRowBottom = row->GetValue().Compare("1", Port::CompareSearch) == 0 ? 0 : 1;

    // Lane IDs are reloaded only for a new block name, so a re-read of the same block keeps the
    // list already held.
    if (!m_isGT11 && infiniband &&
        (!m_laneIdsLoaded || block->GetName().Compare(m_laneIdBlockName, Port::CompareExact) != 0))
        LoadLaneIds(block);

    // The answer is ignored here; WriteWizData runs the same check and refuses on failure.
    CheckSeqMasks(block, true);

    // The widgets are loaded last, so they show the values after every reset above.
    if (gui)
        m_pView->DataToWidgets();
    return ReadResult::Read;
}

// Every check comes before the first attribute is set, so a refusal leaves the block as it was.
// With full false, the write stops before LANE_ID, CHAN_BOND_MODE and LOC.
bool Qvz_MGTRCB::WriteWizData(bool full) {
    Qvz_Block* block = ActiveBlockOrSay();
    if (!block)
        return false;
    // On a device that cannot bond, the page's values were never read from
    // the block; writing them would overwrite its settings with page defaults.
    if (FamilyMaximum(block) == 0)
        return true;

    // The count is taken from its text, which is what gets written. Between the bounds, 1 is still
    // refused: with a maximum of 8, both 1 and 9 fail.
    int n = UT_STR::AToI(m_cbondNumText);
    if (n < m_MinCBondNum || n == 1 || n > m_MaxCBondNum) {
        StringBase text;
        text.Format("The allowable range for the number of channel bonded transceivers is between "
                    "0 and %d, excluding 1.",
                    m_MaxCBondNum);
        IssueMessage(text, false, false, false);
        return false;
    }
    // A window run refuses an odd count. A batch run lowers it by one, warns, and writes the
    // lowered text. Since the check above passed, 5 becomes 4 and 3 becomes 2, never 1.
    if (m_isGT11 && n % 2 != 0) {
        if (!m_isBatch) {
            IssueMessage("Because dual GT11s will be generated, the number of channel bonded "
                         "transceivers must be an even number.",
                         false, false, false);
            return false;
        }
        const int old = n;
        n -= 1;
        StringBase text;
        text.Format("Because dual GT11s will be generated, the number of channel bonded "
                    "transceivers must be an even number.  The current number of %d has been "
                    "changed to be %d.",
                    old, n);
        IssueMessage(text, false, false, false);
        m_cbondNumText = UT_STR::IToA(n);
    }
    m_cbondNum = n;

    const struct {
        int value, low, high;
        const char* text;
    } ranges[] = {
        {m_limit, m_limitMin, m_limitMax,
         "The allowable range for the maximum number of bytes a slave receiver can read is "
         "between %d and %d."},
        {m_wait, m_waitMin, m_waitMax,
         "The allowable range for the minimum number of RXUSRCLK cycles is between %d and %d."},
        {m_offset, m_offsetMin, m_offsetMax,
         "The allowable range for the offset from channel bonding sequence is between %d and "
         "%d."},
    };
    // The values are checked against the bounds ReadRange found; the first one out of range is the
    // only one reported, and it stops the write.
    for (const auto& r : ranges) {
        if (r.value < r.low || r.value > r.high) {
            StringBase text;
            text.Format(r.text, r.low, r.high);
            IssueMessage(text, false, false, false);
            return false;
        }
    }
    if (!CheckSeqMasks(block, false))
        return false;

    auto set = [block](const char* name, const StringBase& value) {
        SetIfPresent(block, name, value);
    };
    set(Qvz_Attr::QVZ_CHAN_BOND_PRIMARY_ROW, m_primaryRowBottom == 0 ? "1" : "0");
    set(Qvz_Attr::CHAN_BOND_ONE_SHOT, m_allowRepeat != 0 ? "FALSE" : "TRUE");
    set(Qvz_Attr::QVZ_CHAN_BOND_NUMBER, m_cbondNumText);
    set(Qvz_Attr::CHAN_BOND_LIMIT, m_limitText);
    set(Qvz_Attr::CHAN_BOND_WAIT, m_waitText);
    set(Qvz_Attr::CHAN_BOND_OFFSET, m_offsetText);
    QComboBox* seqLenCombo = GuiMode() ? m_pView->SeqLenComboBox() : nullptr;
    // A list without items (no legal lengths) has no choice to write; the
    // length read stays.
    StringBase seqLen = m_seqLen;
    Qvz_MGTPageGui::ReadComboBox(seqLenCombo, seqLen);
    set(Qvz_Attr::CHAN_BOND_SEQ_LEN, seqLen);
    WriteBinary(block, Qvz_Attr::CHAN_BOND_SEQ_1_MASK, m_seq1Mask);
    WriteBinary(block, Qvz_Attr::CHAN_BOND_SEQ_2_MASK, m_seq2Mask);
    set(Qvz_Attr::CHAN_BOND_SEQ_2_USE, m_seq2Use != 0 ? "TRUE" : "FALSE");
    for (int s = 0; s < kSeqCount; ++s)
        WriteBinary(block, kSeqAttrs[s], m_seq[s]);
    if (!full)
        return true;

    // Coming after the loop, position 0's lane ID overwrites SEQ_1_2 and SEQ_2_2, which matches
    // how Read filled them.
    if (!m_isGT11 && Has(m_displayName, "Infiniband")) {
        const StringBase laneId = GetLaneId(0);
        block->SetAttributeValue("LANE_ID", laneId);
        block->SetAttributeValue(kSeqAttrs[kSeq12], laneId);
        block->SetAttributeValue(kSeqAttrs[kSeq22], laneId);
    }
    // A count of 0 turns bonding off (NONE on GT11, OFF otherwise) and sets no LOC. Any other
    // count makes this block the master at position 0's location.
    if (n == 0) {
        block->SetAttributeValue(Qvz_Attr::CHAN_BOND_MODE, m_isGT11 ? "NONE" : "OFF");
        return true;
    }
    block->SetAttributeValue(Qvz_Attr::CHAN_BOND_MODE, "MASTER");
    block->SetAttributeValue("LOC", MakeLocString(GetLocX(0), GetLocY(0)));
    return true;
}

bool Qvz_MGTRCB::CheckSeqMasks(Qvz_Block* block, bool onRead) {
    static const Qvz_MGTSeqMaskTexts kTexts = {
        Qvz_Attr::CHAN_BOND_SEQ_1_MASK,
        Qvz_Attr::CHAN_BOND_SEQ_2_MASK,
        Qvz_Attr::CHAN_BOND_SEQ_LEN,
        "The masks for channel bonding sequences 1 and 2 (CHAN_BOND_SEQ_1_MASK(=%s) and "
        "CHAN_BOND_SEQ_2_MASK(=%s)) are not valid.  They each can have only %s %s (the length of "
        "the channel bonding sequence (CHAN_BOND_SEQ_LEN)).  Please change the mask values to be "
        "valid.",
        "The mask for channel bonding sequence 1 (CHAN_BOND_SEQ_1_MASK=%s) is not valid.  It can "
        "have only %s %s (the length of the channel bonding sequence).  Please change the value "
        "to be valid.",
        "The mask for channel bonding sequence 2 (CHAN_BOND_SEQ_2_MASK=%s) is not valid.  It can "
        "have only %s %s (the length of the channel bonding sequence).  Please change the value "
        "to be valid.",
        "The masks for channel bonding sequence 1 (CHAN_BOND_SEQ_1_MASK=%s) and sequence 2 "
        "(CHAN_BOND_SEQ_2_MASK=%s) are not valid.  They each can have only %s %s (the length of "
        "the channel bonding sequence (CHAN_BOND_SEQ_LEN)).  The wizard will use the defaults (%s "
        "and %s, respectively%s) instead of the current values.",
        "The mask for channel bonding sequence 1 (CHAN_BOND_SEQ_1_MASK=%s) is not valid.  It can "
        "have only %s %s (the length of the channel bonding sequence (CHAN_BOND_SEQ_LEN)).",
        "The mask for channel bonding sequence 2 (CHAN_BOND_SEQ_2_MASK=%s) is not valid.  It can "
        "have only %s %s (the length of the channel bonding sequence (CHAN_BOND_SEQ_LEN)).",
        "  The wizard will use the default length %s and defaults for both CHAN_BOND_SEQ_1_MASK "
        "(%s) and CHAN_BOND_SEQ_2_MASK (%s) instead of the current values.",
        "  The wizard will use the default length %s and the CHAN_BOND_SEQ_1_MASK default %s "
        "instead of the current values."};
    // A given block's own family flags decide; with a null block, the page's stored flags decide.
    // Families other than GT10 and GT11 always pass.
    const bool gt10 = block ? block->SupportsMGT10() : m_isGT10;
    const bool gt11 = block ? block->SupportsMGT11() : m_isGT11;
    if (!gt10 && !gt11)
        return true;
    return CheckSequenceMasks(block, onRead, m_seq1Mask, m_seq2Mask, m_seqLen, kTexts);
}
