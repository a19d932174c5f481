/*
 * Reads the receiver settings of the active transceiver block into page fields, reconciles them,
 * and writes them back after checks. ReadWizData pulls CRC, loss-of-sync, LOS, equalizer and
 * sync-header counter values into fields and settles the decoding mode through ReadDecoding. It
 * fills the controller's combo and spin boxes when a controller exists, then ends with
 * UpdateData(false). WriteWizData validates the counters and the LOS pair first, then writes each
 * field back, mostly through SetIfPresent, which skips absent attributes. DoBatchPage chains the
 * read and the write without a form.
 */
#include "Qvz_MGTRX.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTPageGui.h"
#include "Qvz_MGTText.h"
#include "Qvz_WizMain.h"

#include <QComboBox>
#include <QSpinBox>
#include <string>
#include <utility>

using Qvz_MGTText::Is;

Qvz_MGTRX::Qvz_MGTRX(Qvz_WizMain* main) : Qvz_MGTWizPage(main) {
    // Without a wizard main, the family flags keep their initial values.
    if (main) {
        m_supportsMGT3 = main->m_supportsMGT3;
        m_supportsMGT10 = main->m_supportsMGT10;
        m_supportsMGT11 = main->m_supportsMGT11;
    }
}

Qvz_MGTRX::~Qvz_MGTRX() = default;

bool Qvz_MGTRX::DoBatchPage() {
    // A failed read stops the batch before anything is written. A read without design data
    // succeeds, and the write then only runs its checks.
    if (!ReadWizData())
        return false;
    return WriteWizData();
}

Wg_WizardPage* Qvz_MGTRX::GetGuiDlg() {
    return m_pGui;
}

Port::StringBase Qvz_MGTRX::AfeEqDigits(const Port::StringBase& value) {
    // The value is taken as the prefix followed by the digits; the prefix's bytes are skipped by
    // count, not compared.
    const std::size_t prefixLength = std::char_traits<char>::length(kAfeEqPrefix);
    if (value.GetLength() >= prefixLength)
        return TextFrom(value, prefixLength);
    // A shorter value cannot carry the full prefix. Take it as a short binary
    // literal (or bare digits) and widen it to three digits, so that the write
    // still produces a well-formed value; anything else reads as zero.
    const Port::StringBase digits = StripSizedLiteral(value, 0);
    // For a value shorter than the prefix, "11" becomes "011" and "1" becomes "001", while "12",
    // "" or "1010" become "000".
    if (digits.IsEmpty() || digits.GetLength() > 3)
        return "000";
    for (std::size_t i = 0; i < digits.GetLength(); ++i)
        if (digits.GetAt(i) != '0' && digits.GetAt(i) != '1')
            return "000";
    Port::StringBase out(std::string(3 - digits.GetLength(), '0'));
    out += digits;
    return out;
}

bool Qvz_MGTRX::IsDecimalNumber(const Port::StringBase& text) {
    // Leading blanks and one sign are allowed, then at least one digit and nothing else: " -12"
    // passes, while "+", "" and "12 " fail.
    std::size_t i = 0;
    while (text.GetAt(i) == ' ' || text.GetAt(i) == '\t')
        ++i;
    if (text.GetAt(i) == '+' || text.GetAt(i) == '-')
        ++i;
    if (i >= text.GetLength())
        return false;
    for (; i < text.GetLength(); ++i)
        if (!UT_STR::IsDigit(static_cast<unsigned char>(text.GetAt(i))))
            return false;
    return true;
}

bool Qvz_MGTRX::ReadWizData() {
    if (!m_pWizData)
        return true;
    // Without a wizard main, the read counts as batch.
    m_isBatch = m_pWizMain ? m_pWizMain->m_batchMode : true;
    Qvz_Block* block = m_pWizData->GetActiveBlock();
    // A missing block fails the read, whereas missing design data above succeeds with nothing
    // read.
    if (!block) {
        IssueMessage(kDataError, false, false, false);
        return false;
    }

    m_bypassPcs = IsTrue(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BYPASS_PCS));
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::RXAFEEQ))
        m_rxAfeEq = AfeEqDigits(a->GetValue());
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::RXCRCINITVAL))
        m_crcInitVal = StripSizedLiteral(a->GetValue(), 1);

    // LoadComboBoxes runs before any value is set, so the lists already hold the block's legal
    // values when SetComboBoxText selects one. Without a controller, control() yields null and
    // only the fields are set.
    Qvz_MGTPageGui* gui = Gui();
    if (gui)
        gui->LoadComboBoxes(block);
    // The form's control of an attribute, in a window run.
    auto control = [gui](const char* attribute) {
        return gui ? gui->ControlOf(attribute) : nullptr;
    };

    ReadDecoding(block);

    const struct {
        const char* attr;
        Port::StringBase& field;
    } choices[] = {{Qvz_Attr::RX_LOS_INVALID_INCR, m_losInvalidIncr},
                   {Qvz_Attr::RX_LOS_THRESHOLD, m_losThreshold},
                   {Qvz_Attr::QVZ_RXCRC_DATAWIDTH, m_crcDataWidth}};
    for (const auto& c : choices) {
        // An empty value leaves both the field and the list as they were.
        const Port::StringBase value = block->GetAttributeValue(c.attr);
        if (value.IsEmpty())
            continue;
        c.field = value;
        if (auto* combo = qobject_cast<QComboBox*>(control(c.attr)))
            SetComboBoxText(combo, value);
    }

    ReadCounter(block, Qvz_Attr::SH_CNT_MAX, qobject_cast<QSpinBox*>(control(Qvz_Attr::SH_CNT_MAX)),
                m_shCntMax, m_shCntMaxMin, m_shCntMaxMax, m_shCntMaxText);
    ReadCounter(block, Qvz_Attr::SH_INVALID_CNT_MAX,
                qobject_cast<QSpinBox*>(control(Qvz_Attr::SH_INVALID_CNT_MAX)), m_shInvalidCntMax,
                m_shInvalidCntMaxMin, m_shInvalidCntMaxMax, m_shInvalidCntMaxText);

    // This runs last, so the form takes the fields after every adjustment above.
    if (gui)
        gui->UpdateData(false);
    return true;
}

void Qvz_MGTRX::ReadDecoding(Qvz_Block* block) {
    // The flag is stored as 1 or 0, and any value but "TRUE" reads as 0. The CRC flags below
    // change only when their attributes exist.
    m_lossOfSyncFsm = IsTrue(block->GetAttributeValue(Qvz_Attr::RX_LOSS_OF_SYNC_FSM)) ? 1 : 0;
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::RX_CRC_USE))
        m_rxCrcUse = IsTrue(a->GetValue());
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::QVZ_RXCRC_USE))
        m_crcUse = IsTrue(a->GetValue());
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::RXCRCCLOCKDOUBLE))
        m_crcClockDouble = IsTrue(a->GetValue());

    // A decoder the user may switch off and has switched off wins over the
    // wizard's own decoding choice.
    const Qvz_Attribute* decodeUse = block->GetNamedAttribute(Qvz_Attr::RX_DECODE_USE);
    // Returning here skips the static choice, so m_staticDecoding keeps whatever it held.
    if (decodeUse && Is(decodeUse->GetValue(), "FALSE") && decodeUse->IsEditable()) {
        m_decodingMode = kDecodingDisabled;
        return;
    }

    Port::StringBase staticValue;
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_DEC_STATIC)) {
        staticValue = a->GetValue();
        // Any value but "8B10B" counts as 64B66B.
        m_staticDecoding = Is(staticValue, "8B10B") ? kStatic8B10B : kStatic64B66B;
    }

    bool allowNone = true, allow8B10B = true, allow64B66B = true;
    // Only the flags are used. With no PMA speed attribute all three stay true, and the mode
    // follows the block's value directly.
    GetGT10EncodingChoices(block, allowNone, allow8B10B, allow64B66B);

    // Without this attribute, m_decodingMode keeps its earlier value.
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_DECODING)) {
        const Port::StringBase& mode = a->GetValue();
        if (Is(mode, "DISABLE")) {
            // Worked case: mode "DISABLE" with allowNone false becomes static.
            m_decodingMode = allowNone ? kDecodingDisabled : kDecodingStatic;
        } else if (Is(mode, "DYNAMIC")) {
            if (allow8B10B && allow64B66B)
                m_decodingMode = kDecodingDynamic;
            else if (!allow8B10B && !allow64B66B)
                m_decodingMode = kDecodingDisabled;
            else
                m_decodingMode = kDecodingStatic;
        } else if (!allow8B10B && !allow64B66B) {
            m_decodingMode = kDecodingDisabled;
        } else {
            // Any other mode reads as static. For example, static "8B10B" with 8B/10B refused but
            // 64B/66B allowed switches the choice to 64B66B.
            m_decodingMode = kDecodingStatic;
            if (!allow8B10B && Is(staticValue, "8B10B"))
                m_staticDecoding = kStatic64B66B;
            else if (!allow64B66B && Is(staticValue, "64B66B"))
                m_staticDecoding = kStatic8B10B;
        }
    }
    // First-family transceivers have no dynamic decoding control.
    if (m_supportsMGT3 && m_decodingMode == kDecodingDynamic)
        m_decodingMode = kDecodingStatic;
}

void Qvz_MGTRX::ReadCounter(Qvz_Block* block, const char* attrName, QSpinBox* spin, int32_t& value,
                            int32_t& low, int32_t& high, Port::StringBase& text) {
    Qvz_Attribute* a = block->GetNamedAttribute(attrName);
    if (!a)
        return;
    // The bounds 1 to 255 hold when no legal value parses as a range; when several do, the last
    // one wins.
    int lo = 1, hi = 255;
    const Qvz_StrArray& legal = a->GetLegalValues();
    for (int i = 0; i < legal.GetSize(); ++i) {
        int l = 0, h = 0;
        if (Qvz_Attribute::GetRangeValues(legal.GetAt(i), l, h)) {
            lo = l;
            hi = h;
        }
    }
    // A range written high to low still means the values between them.
    if (lo > hi)
        std::swap(lo, hi);
    // This step and the next change the attribute in the block during a read, not only the field.
    if (a->GetValue().GetLength() == 8)
        a->SetValue(a->GetDefaultValue());
    // A value that is no number would read as whatever digits it starts
    // with; the block's default stands in for it when that is a number.
    if (!IsDecimalNumber(a->GetValue()) && IsDecimalNumber(a->GetDefaultValue()))
        a->SetValue(a->GetDefaultValue());
    // The value is not clamped here. QSpinBox::setValue keeps the box within lo..hi, but value and
    // text keep the block's number, so an out-of-range one is caught by CheckCounter on write.
    value = UT_STR::AToI(a->GetValue());
    if (spin) {
        spin->setRange(lo, hi);
        spin->setValue(value);
    }
    text.Format("%d", static_cast<int>(value));
    low = lo;
    high = hi;
}

bool Qvz_MGTRX::CheckCounter(const char* attrName, const Port::StringBase& text, int32_t low,
                             int32_t high) {
    // With low 1 and high 15, "7" passes, while "16", "x" or "" are refused with the range
    // message.
    const int32_t n = UT_STR::AToI(text);
    if (IsDecimalNumber(text) && n >= low && n <= high)
        return true;
    Port::StringBase message;
    message.Format("The allowable range for the attribute %s is between %d and %d.", attrName,
                   static_cast<int>(low), static_cast<int>(high));
    IssueMessage(message, false, false, false);
    return false;
}

bool Qvz_MGTRX::WriteWizData() {
    // These checks run before the design data is looked at, so even a page without data refuses
    // bad counters or LOS values.
    if (!CheckCounter(Qvz_Attr::SH_CNT_MAX, m_shCntMaxText, m_shCntMaxMin, m_shCntMaxMax))
        return false;
    if (!CheckCounter(Qvz_Attr::SH_INVALID_CNT_MAX, m_shInvalidCntMaxText, m_shInvalidCntMaxMin,
                      m_shInvalidCntMaxMax))
        return false;
    // The values are compared as numbers: an invalid increment of 8 against a threshold of 4 is
    // refused, while 4 against 4 passes.
    if (UT_STR::AToI(m_losInvalidIncr) > UT_STR::AToI(m_losThreshold)) {
        IssueMessage("The value of RX_LOS_THRESHOLD must be at least as big as the value of "
                     "RX_LOS_INVLID_INCR.",
                     false, false, false);
        return false;
    }
    if (!m_pWizData)
        return true;
    Qvz_Block* block = m_pWizData->GetActiveBlock();
    // A missing block refuses the write without a message, and nothing has been written yet.
    if (!block)
        return false;

    SetIfPresent(block, Qvz_Attr::RX_LOS_INVALID_INCR, m_losInvalidIncr);
    SetIfPresent(block, Qvz_Attr::RX_LOS_THRESHOLD, m_losThreshold);
    SetIfPresent(block, Qvz_Attr::RX_LOSS_OF_SYNC_FSM, BoolText(m_lossOfSyncFsm != 0));
    // The mode and RX_DECODE_USE are written only when the decoding attribute exists, and
    // RX_DECODE_USE is FALSE exactly when the mode is disabled.
    if (block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_DECODING)) {
        const char* mode = m_decodingMode == kDecodingDisabled  ? "DISABLE"
                           : m_decodingMode == kDecodingDynamic ? "DYNAMIC"
                                                                : "STATIC";
        SetIfPresent(block, Qvz_Attr::QVZX_ONLY_DECODING, mode);
        SetIfPresent(block, Qvz_Attr::RX_DECODE_USE, BoolText(m_decodingMode != kDecodingDisabled));
    }
    SetIfPresent(block, Qvz_Attr::QVZX_ONLY_DEC_STATIC, m_staticDecoding != 0 ? "64B66B" : "8B10B");
    SetIfPresent(block, Qvz_Attr::RX_CRC_USE, BoolText(m_rxCrcUse));
    SetIfPresent(block, Qvz_Attr::QVZ_RXCRC_USE, BoolText(m_crcUse));
    SetIfPresent(block, Qvz_Attr::QVZ_RXCRC_DATAWIDTH, m_crcDataWidth);
    SetIfPresent(block, Qvz_Attr::RXCRCCLOCKDOUBLE, BoolText(m_crcClockDouble));
    // The value is written back as hexadecimal with four bits per digit, so "FFFF" becomes
    // "16'hFFFF", undoing the strip done on read.
    SetIfPresent(block, Qvz_Attr::RXCRCINITVAL, GetSizedLiteral(m_crcInitVal, 1));
    SetIfPresent(block, Qvz_Attr::SH_CNT_MAX, m_shCntMaxText);
    SetIfPresent(block, Qvz_Attr::SH_INVALID_CNT_MAX, m_shInvalidCntMaxText);
    // The prefix goes back in front of the digits, the reverse of AfeEqDigits on read.
    SetIfPresent(block, Qvz_Attr::RXAFEEQ, Port::StringBase(kAfeEqPrefix) + m_rxAfeEq);
    return true;
}
