/*
 * Reads and writes the clock correction attributes of the active block. ReadWizData takes the
 * block from StartRead and notes whether it supports GT10 or GT11. It reads the sequence length,
 * six flags, three bounded numbers, two masks and eight sequence characters into fields, and
 * pushes them to the view when there is one. WriteWizData checks the three numbers' ranges and the
 * latency order, then writes each attribute the block has. Masks are checked only for GT10 or GT11
 * blocks. DoBatchPage runs a read and then a write.
 */
#include "Qvz_MGTRCC.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTText.h"

#include <QComboBox>
#include <QSpinBox>

namespace {

// Index i of each table names sequence character i + 1, so m_seq1[i] and m_seq2[i] line up with
// it.
const char* const kSeq1Names[4] = {Qvz_Attr::CLK_COR_SEQ_1_1, Qvz_Attr::CLK_COR_SEQ_1_2,
                                   Qvz_Attr::CLK_COR_SEQ_1_3, Qvz_Attr::CLK_COR_SEQ_1_4};
const char* const kSeq2Names[4] = {Qvz_Attr::CLK_COR_SEQ_2_1, Qvz_Attr::CLK_COR_SEQ_2_2,
                                   Qvz_Attr::CLK_COR_SEQ_2_3, Qvz_Attr::CLK_COR_SEQ_2_4};

} // namespace

Qvz_MGTRCC::Qvz_MGTRCC(Qvz_WizMain* main) : Qvz_MGTWizPage(main) {}

Qvz_MGTRCC::~Qvz_MGTRCC() = default;

bool Qvz_MGTRCC::DoBatchPage() {
    if (!ReadWizData())
        return false;
    return WriteWizData();
}

Wg_WizardPage* Qvz_MGTRCC::GetGuiDlg() {
    return m_pGui;
}

// All outputs stay untouched when the block lacks the attribute. Otherwise the range starts at
// 0..31 for the repeat wait or 0..63 for the latencies.
void Qvz_MGTRCC::ReadNumber(Qvz_Block* block, const char* name, Qvz_MGTRCCView::SpinBoxId spin,
                            Port::StringBase& text, int& value, int& low, int& high) {
    const Qvz_Attribute* a = block->GetNamedAttribute(name);
    if (!a)
        return;
    low = 0;
    high = spin == Qvz_MGTRCCView::kRepeatWait ? 31 : 63;
    // Each legal value goes to GetRangeValues, which may change low and high through their
    // references.
    for (const Port::StringBase& legal : a->GetLegalValues().Items())
        Qvz_Attribute::GetRangeValues(legal, low, high);
    // The value is not clamped here; WriteWizData checks the range later. The spin box itself
    // clamps whatever it is given to the range just set.
    value = UT_STR::AToI(a->GetValue());
    text.Format("%d", value);
    if (Qvz_MGTRCCView* view = GuiView()) {
        if (QSpinBox* box = view->LatencySpinBox(spin)) {
            // Range first, so the old range does not clip the value.
            box->setRange(low, high);
            box->setValue(value);
        }
    }
}

bool Qvz_MGTRCC::ReadWizData() {
    Qvz_Block* block = StartRead(m_isBatch);
    if (!block)
        return false;
    // These flags decide whether masks are checked and how SetBinaryValue writes binary values.
    m_isGT11 = block->SupportsMGT11();
    m_isGT10 = block->SupportsMGT10();

    Qvz_MGTRCCView* view = GuiView();
    if (view)
        view->InitDataMembers(block);
    QComboBox* lengths = view ? view->SeqLengthComboBox() : nullptr;

    if (const Qvz_Attribute* len = block->GetNamedAttribute(Qvz_Attr::CLK_COR_SEQ_LEN)) {
        // The current length is kept only if it is one of the legal values; otherwise the
        // attribute's default is used.
        m_seqLength = len->GetLegalValues().Contains(len->GetValue()) ? len->GetValue()
                                                                      : len->GetDefaultValue();
        if (lengths)
            SetComboBoxText(lengths, m_seqLength);
    } else if (lengths) {
        lengths->clear();
        lengths->addItem(m_seqLength.ToQString());
        lengths->setCurrentIndex(0);
    }

    m_clkCorrectUse = IsTrue(block, Qvz_Attr::CLK_CORRECT_USE);
    m_keepIdle = IsTrue(block, Qvz_Attr::CLK_COR_KEEP_IDLE);
    m_insertIdleFlag = IsTrue(block, Qvz_Attr::CLK_COR_INSERT_IDLE_FLAG);
    m_seq2Use = IsTrue(block, Qvz_Attr::CLK_COR_SEQ_2_USE);
    m_seqDrop = IsTrue(block, Qvz_Attr::CLK_COR_SEQ_DROP);
    m_8b10bDe = IsTrue(block, Qvz_Attr::CLK_COR_8B10B_DE);

    ReadNumber(block, Qvz_Attr::CLK_COR_REPEAT_WAIT, Qvz_MGTRCCView::kRepeatWait, m_repeatWait,
               m_repeatWaitValue, m_repeatWaitLow, m_repeatWaitHigh);
    ReadNumber(block, Qvz_Attr::CLK_COR_MIN_LAT, Qvz_MGTRCCView::kMinLat, m_minLat, m_minLatValue,
               m_minLatLow, m_minLatHigh);
    ReadNumber(block, Qvz_Attr::CLK_COR_MAX_LAT, Qvz_MGTRCCView::kMaxLat, m_maxLat, m_maxLatValue,
               m_maxLatLow, m_maxLatHigh);

    const Qvz_Attribute* mask1 = block->GetNamedAttribute(Qvz_Attr::CLK_COR_SEQ_1_MASK);
    const Qvz_Attribute* mask2 = block->GetNamedAttribute(Qvz_Attr::CLK_COR_SEQ_2_MASK);
    // A missing mask attribute reads as "1111".
    m_seq1Mask = mask1 ? GetBinaryValue(mask1) : Port::StringBase("1111");
    m_seq2Mask = mask2 ? GetBinaryValue(mask2) : Port::StringBase("1111");

    for (int i = 0; i < 4; ++i) {
        // Missing sequence attributes leave the earlier m_seq1 and m_seq2 texts in place.
        if (const Qvz_Attribute* a = block->GetNamedAttribute(kSeq1Names[i]))
            m_seq1[i] = GetBinaryValue(a);
        if (const Qvz_Attribute* a = block->GetNamedAttribute(kSeq2Names[i]))
            m_seq2[i] = GetBinaryValue(a);
    }

    // On read the masks are checked with useDefaults set and the result is ignored. The messages
    // for this case say the defaults replace invalid masks.
    CheckMasks(block, true);

    if (view) {
        // The view is refreshed only once every field has been read.
        view->UpdateData(false);
        view->UpdateControls();
    }
    return true;
}

bool Qvz_MGTRCC::CheckMasks(Qvz_Block* block, bool useDefaults) {
    static const Qvz_MGTSeqMaskTexts kTexts = {
        Qvz_Attr::CLK_COR_SEQ_1_MASK,
        Qvz_Attr::CLK_COR_SEQ_2_MASK,
        Qvz_Attr::CLK_COR_SEQ_LEN,
        "The CLK_COR_SEQ_1_MASK(=%s) and CLK_COR_SEQ_2_MASK(=%s) values are not valid.  They each "
        "can have only %s %s (the length of the clock correction sequence).  Please change the "
        "mask values to be valid.",
        "The CLK_COR_SEQ_1_MASK value of %s is not valid.  It can have only %s %s (the length of "
        "the clock correction sequence).  Please change the value to be valid.",
        "The CLK_COR_SEQ_2_MASK value of %s is not valid.  It can have only %s %s (the length of "
        "the clock correction sequence).  Please change the value to be valid.",
        "The CLK_COR_SEQ_1_MASK(=%s) and CLK_COR_SEQ_2_MASK(=%s) values are not valid.  They each "
        "can have only %s %s (the length of the clock correction sequence).  The wizard will use "
        "the defaults (%s and %s, respectively%s) instead of the current values.",
        "The CLK_COR_SEQ_1_MASK value of %s is not valid.  It can have only %s %s (the length of "
        "the clock correction sequence).",
        "The CLK_COR_SEQ_2_MASK value of %s is not valid.  It can have only %s %s (the length of "
        "the clock correction sequence).",
        "  The wizard will use the default length %s and defaults for both CLK_COR_SEQ_1_MASK (%s) "
        "and CLK_COR_SEQ_2_MASK (%s) instead of the current values.",
        "  The wizard will use the default length %s and the CLK_COR_SEQ_1_MASK default %s instead "
        "of the current values."};
    // Blocks that are neither GT10 nor GT11 always pass.
    if (!m_isGT10 && !m_isGT11)
        return true;
    return CheckSequenceMasks(block, useDefaults, m_seq1Mask, m_seq2Mask, m_seqLength, kTexts);
}

bool Qvz_MGTRCC::WriteWizData() {
    if (!m_pWizData) {
        IssueMessage(kDataError, false, false, false);
        return false;
    }

    Port::StringBase text;
    // The checks run in order: repeat wait, maximum latency, minimum latency, then maximum above
    // minimum. The first failure shows its message and stops before anything is written to the
    // block.
    const int repeatWait = UT_STR::AToI(m_repeatWait);
    if (repeatWait < m_repeatWaitLow || repeatWait > m_repeatWaitHigh) {
        text.Format("The allowable range for the minimum number of RXUSRCLK cycles is between %d "
                    "and %d.",
                    m_repeatWaitLow, m_repeatWaitHigh);
        IssueMessage(text, false, false, false);
        return false;
    }
    m_maxLatValue = UT_STR::AToI(m_maxLat);
    if (m_maxLatValue < m_maxLatLow || m_maxLatValue > m_maxLatHigh) {
        text.Format("The allowable range for the maximum clock correction latency is between %d "
                    "and %d.",
                    m_maxLatLow, m_maxLatHigh);
        IssueMessage(text, false, false, false);
        return false;
    }
    m_minLatValue = UT_STR::AToI(m_minLat);
    if (m_minLatValue < m_minLatLow || m_minLatValue > m_minLatHigh) {
        text.Format("The allowable range for the minimum clock correction latency is between %d "
                    "and %d.",
                    m_minLatLow, m_minLatHigh);
        IssueMessage(text, false, false, false);
        return false;
    }
    // Equal latencies are refused too: a minimum of 10 with a maximum of 10 fails. Batch and
    // interactive runs word the message differently.
    if (m_maxLatValue <= m_minLatValue) {
        IssueMessage(m_isBatch ? "The Maximum Latency (CLK_COR_MAX_LAT) value must be greater "
                                 "than the Minimum Latency (CLK_COR_MIN_LAT) value.  The wizard "
                                 "cannot continue."
                               : "Please enter a Maximum Latency value that is greater than the "
                                 "Minimum Latency value.",
                     false, false, false);
        return false;
    }

    Qvz_Block* block = ActiveBlockOrSay();
    if (!block)
        return false;

    // Written before the masks are checked, so it stays even when they are refused.
    SetIfPresent(block, Qvz_Attr::CLK_COR_REPEAT_WAIT, m_repeatWait);
    // A refused mask returns false after CLK_COR_REPEAT_WAIT is written; every later attribute
    // keeps its old value.
    if (!CheckMasks(block, false))
        return false;

    SetIfPresent(block, Qvz_Attr::CLK_CORRECT_USE, BoolText(m_clkCorrectUse != 0));
    SetIfPresent(block, Qvz_Attr::CLK_COR_KEEP_IDLE, BoolText(m_keepIdle != 0));
    SetIfPresent(block, Qvz_Attr::CLK_COR_INSERT_IDLE_FLAG, BoolText(m_insertIdleFlag != 0));
    // Clock correction needs the receive buffer.
    if (Qvz_Attribute* buffer = block->GetNamedAttribute(Qvz_Attr::RX_BUFFER_USE))
        if (Qvz_MGTText::Is(buffer->GetValue(), "FALSE"))
            buffer->SetValue("TRUE");
    SetIfPresent(block, Qvz_Attr::CLK_COR_SEQ_LEN, m_seqLength);
    // TRUE is written only when m_seq2Use is exactly 1.
    SetIfPresent(block, Qvz_Attr::CLK_COR_SEQ_2_USE, BoolText(m_seq2Use == 1));
    for (int i = 0; i < 4; ++i)
        SetBinaryValue(block->GetNamedAttribute(kSeq1Names[i]), m_seq1[i], m_isGT11);
    for (int i = 0; i < 4; ++i)
        SetBinaryValue(block->GetNamedAttribute(kSeq2Names[i]), m_seq2[i], m_isGT11);
    SetBinaryValue(block->GetNamedAttribute(Qvz_Attr::CLK_COR_SEQ_1_MASK), m_seq1Mask, m_isGT11);
    SetBinaryValue(block->GetNamedAttribute(Qvz_Attr::CLK_COR_SEQ_2_MASK), m_seq2Mask, m_isGT11);
    // The latency texts are written, not the parsed values checked above.
    SetIfPresent(block, Qvz_Attr::CLK_COR_MIN_LAT, m_minLat);
    SetIfPresent(block, Qvz_Attr::CLK_COR_MAX_LAT, m_maxLat);
    SetIfPresent(block, Qvz_Attr::CLK_COR_SEQ_DROP, BoolText(m_seqDrop != 0));
    SetIfPresent(block, Qvz_Attr::CLK_COR_8B10B_DE, BoolText(m_8b10bDe != 0));
    return true;
}
