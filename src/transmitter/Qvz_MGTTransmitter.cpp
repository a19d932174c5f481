/*
 * Data side of the transmitter page: ReadWizData copies the active block's attributes into member
 * fields and, when a GUI exists, into the form's lists and slider; WriteWizData copies the fields
 * back into the block. Reading also corrects values. The pre-emphasis level is clamped to the
 * slider's range. A CRC format the list lacks becomes the default. The encoding mode is resolved
 * against the choices GetGT10EncodingChoices allows, with a message when it changes. The family
 * flags set during the read decide what the write touches, so a write relies on an earlier read.
 * DoBatchPage runs the two in a row.
 */
#include "Qvz_MGTTransmitter.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTPageGui.h"
#include "Qvz_MGTText.h"

#include <QComboBox>
#include <QSlider>

#include <algorithm>
#include <utility>

namespace {

// Decimal text as a whole (blanks, sign, digits, nothing after); text that
// is no number cannot be a slider position.
bool IsWholeDecimal(const Port::StringBase& text) {
    // A digit is required after the optional blanks and sign. For example, " -12" passes, while
    // "", "+" and "12a" fail.
    const std::string& s = text.str();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < s.size() && UT_STR::IsDigit(static_cast<unsigned char>(s[i])))
        ++i;
    return i > digits && i == s.size();
}

} // namespace

Qvz_MGTTransmitter::Qvz_MGTTransmitter(Qvz_WizMain* main) : Qvz_MGTWizPage(main) {}

Qvz_MGTTransmitter::~Qvz_MGTTransmitter() = default;

// The result of the read is not checked; WriteWizData looks up the active block again by itself.
bool Qvz_MGTTransmitter::DoBatchPage() {
    m_isBatch = true;
    ReadWizData();
    return WriteWizData();
}

Wg_WizardPage* Qvz_MGTTransmitter::GetGuiDlg() {
    return m_pGui;
}

// A null block is not Fibre Channel.
bool Qvz_MGTTransmitter::IsFibreChannel(const Qvz_Block* block) {
    return block && Qvz_MGTText::Is(block->GetPrimitiveName(), "GT_FIBRE_CHAN");
}

bool Qvz_MGTTransmitter::ReadWizData() {
    Qvz_Block* block = StartRead(m_isBatch);
    if (!block)
        return false;

    // m_isGT decides below, and again in WriteWizData, whether pre-emphasis and swing are handled
    // at all.
    GetFamily(block, m_isGT, m_isGT10, m_isGT11);
    m_bypassPcs = IsTrue(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BYPASS_PCS));

    Qvz_MGTPageGui* gui = Gui();
    // The lists are refilled before any text is selected in them.
    if (gui)
        gui->LoadComboBoxes(block);
    // The form's list of an attribute, in a window run.
    auto list = [gui](const char* attribute) {
        return gui ? qobject_cast<QComboBox*>(gui->ControlOf(attribute)) : nullptr;
    };

    if (m_isGT) {
        SetSliderValue(block);
        const Port::StringBase swing = block->GetAttributeValue(Qvz_Attr::TX_DIFF_CTRL);
        // An empty value leaves the field's current text in place.
        if (!swing.IsEmpty()) {
            m_diffCtrl = swing;
            if (QComboBox* combo = list(Qvz_Attr::TX_DIFF_CTRL))
                SetComboBoxText(combo, swing);
        }
    }

    const Port::StringBase width = block->GetAttributeValue(Qvz_Attr::QVZ_TXCRC_DATAWIDTH);
    if (!width.IsEmpty()) {
        m_crcDataWidth = width;
        if (QComboBox* combo = list(Qvz_Attr::QVZ_TXCRC_DATAWIDTH))
            SetComboBoxText(combo, width);
    }

    if (Qvz_Attribute* format = block->GetNamedAttribute(Qvz_Attr::CRC_FORMAT)) {
        Port::StringBase value = format->GetValue();
        if (QComboBox* combo = list(Qvz_Attr::CRC_FORMAT)) {
            // A format the list does not offer falls back to the primitive's default.
            if (GetComboBoxIndex(combo, value) == -1) {
                value = format->GetDefaultValue();
                format->SetValue(value);
            }
            SetComboBoxText(combo, value);
        }
        m_crcFormat = value;
    }

    // Fibre Channel blocks skip the start- and end-of-packet values, both here and in
    // WriteWizData.
    if (!IsFibreChannel(block)) {
        const Port::StringBase sop = block->GetAttributeValue(Qvz_Attr::CRC_START_OF_PKT);
        if (!sop.IsEmpty()) {
            m_crcStartOfPkt = sop;
            if (QComboBox* combo = list(Qvz_Attr::CRC_START_OF_PKT))
                SetComboBoxText(combo, sop);
        }
        const Port::StringBase eop = block->GetAttributeValue(Qvz_Attr::CRC_END_OF_PKT);
        if (!eop.IsEmpty()) {
            m_crcEndOfPkt = eop;
            if (QComboBox* combo = list(Qvz_Attr::CRC_END_OF_PKT))
                SetComboBoxText(combo, eop);
        }
    }

    ResolveEncoding(block);

    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::TXPRE_TAP_PD))
        m_preDriverOn = IsTrue(a->GetValue());
    if (const Qvz_Attribute* a = block->GetNamedAttribute("TXPOST_TAP_PD"))
        m_postDriverOn = IsTrue(a->GetValue());
    // The second argument, 0 here and 1 for TXCRCINITVAL, is matched by the same argument to
    // GetSizedLiteral in WriteWizData.
    if (const Qvz_Attribute* a = block->GetNamedAttribute("TXPRE_TAP_DAC"))
        m_preTapDac = StripSizedLiteral(a->GetValue(), 0);
    if (const Qvz_Attribute* a = block->GetNamedAttribute("TXDAT_TAP_DAC"))
        m_datTapDac = StripSizedLiteral(a->GetValue(), 0);
    if (const Qvz_Attribute* a = block->GetNamedAttribute("TXPOST_TAP_DAC"))
        m_postTapDac = StripSizedLiteral(a->GetValue(), 0);

    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::TX_CRC_FORCE_VALUE))
        m_forcedCrcValue = a->GetValue();
    if (const Qvz_Attribute* a = block->GetNamedAttribute(Qvz_Attr::TXCRCINITVAL))
        m_crcInitVal = StripSizedLiteral(a->GetValue(), 1);

    // This runs only after every field has been set.
    if (gui)
        gui->UpdateData(false);
    return true;
}

void Qvz_MGTTransmitter::SetSliderValue(Qvz_Block* block) {
    const Qvz_Attribute* attr = block->GetNamedAttribute(Qvz_Attr::TX_PREEMPHASIS);
    if (!attr)
        return;
    // The range starts as 0..3. Each legal value that parses as a range replaces it, so the last
    // such entry wins.
    int low = 0, high = 3;
    for (const Port::StringBase& entry : attr->GetLegalValues().Items()) {
        int lo = 0, hi = 0;
        if (Qvz_Attribute::GetRangeValues(entry, lo, hi)) {
            low = lo;
            high = hi;
        }
    }
    // A range given high to low still names the same positions.
    if (low > high)
        std::swap(low, high);

    const Port::StringBase& value = attr->GetValue();
    // Text that is not a number leaves the earlier level and text in place; the clamp below still
    // applies to them.
    if (IsWholeDecimal(value)) {
        m_preEmphasisLevel = UT_STR::AToI(value);
        m_preEmphasisText = value;
    }
    // The level must be a position the slider has, and the written text
    // must say the same as the slider.
    const int level = std::clamp<int>(m_preEmphasisLevel, low, high);
    if (level != m_preEmphasisLevel) {
        m_preEmphasisLevel = level;
        m_preEmphasisText = UT_STR::IToA(level);
    }

    if (auto* slider =
            Gui() ? qobject_cast<QSlider*>(Gui()->ControlOf(Qvz_Attr::TX_PREEMPHASIS)) : nullptr) {
        slider->setRange(low, high);
        slider->setValue(m_preEmphasisLevel);
    }
}

void Qvz_MGTTransmitter::ResolveEncoding(Qvz_Block* block) {
    // QVZ_TXCRC_USE, when present, overrides TX_CRC_USE.
    m_crcUse = IsTrue(block->GetAttributeValue(Qvz_Attr::TX_CRC_USE));
    if (const Qvz_Attribute* own = block->GetNamedAttribute(Qvz_Attr::QVZ_TXCRC_USE))
        m_crcUse = IsTrue(own->GetValue());
    m_crcClockDouble = IsTrue(block->GetAttributeValue(Qvz_Attr::TXCRCCLOCKDOUBLE));

    // With the PCS bypassed, encoding is off and the static choice keeps its earlier value.
    if (m_bypassPcs) {
        m_encodingMode = 0;
        return;
    }

    Port::StringBase staticValue;
    if (const Qvz_Attribute* st = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_ENC_STATIC)) {
        staticValue = st->GetValue();
        // Any value other than exactly "8B10B" selects 64B/66B (1).
        m_staticEncoding = staticValue.Compare("8B10B", Port::CompareExact) == 0 ? 0 : 1;
    }

    bool allowNone = true, allow8B10B = true, allow64B66B = true;
    const bool pmaUnchanged = GetGT10EncodingChoices(block, allowNone, allow8B10B, allow64B66B);

    const Qvz_Attribute* encoding = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_ENCODING);
    // Without the attribute, m_encodingMode keeps its earlier value.
    if (!encoding)
        return;

    // Replacements forced by a changed PMA speed speak only then; the static
    // 8B/10B <-> 64B/66B swaps always speak.
    const char* from = nullptr;
    const char* to = nullptr;
    bool speakAlways = false;
    const Port::StringBase& mode = encoding->GetValue();
    // When "none" is not allowed, static 8B/10B is tried before 64B/66B.
    if (mode.Compare("DISABLE", Port::CompareExact) == 0) {
        if (allowNone) {
            m_encodingMode = 0;
        } else if (allow8B10B) {
            m_encodingMode = 2;
            m_staticEncoding = 0;
            from = "to Disable Encoding";
            to = "Static 8B/10B Encoding";
        } else {
            m_encodingMode = 2;
            m_staticEncoding = 1;
            from = "to Disable Encoding";
            to = "Static 64B/66B Encoding";
        }
    } else if (mode.Compare("DYNAMIC", Port::CompareExact) == 0) {
        // On GT blocks dynamic quietly becomes static, with the static choice read above.
        if (m_isGT) {
            m_encodingMode = 2;
        } else if (allow8B10B && allow64B66B) {
            m_encodingMode = 1;
        } else if (!allow8B10B && !allow64B66B) {
            m_encodingMode = 0;
            from = "Dynamic Encoding control";
            to = "Disable Encoding";
        } else if (allow8B10B) {
            m_encodingMode = 2;
            m_staticEncoding = 0;
            from = "Dynamic Encoding control";
            to = "Static 8B/10B Encoding";
        } else {
            m_encodingMode = 2;
            m_staticEncoding = 1;
            from = "Dynamic Encoding control";
            to = "Static 64B/66B Encoding";
        }
    } else {
        // This branch takes any mode other than DISABLE and DYNAMIC. If QVZX_ONLY_ENC_STATIC is
        // missing, staticValue is empty and only the first or last case can match.
        if (!allow8B10B && !allow64B66B) {
            m_encodingMode = 0;
            from = "Static Encoding control";
            to = "Disable encoding";
        } else if (!allow8B10B && staticValue.Compare("8B10B", Port::CompareExact) == 0) {
            m_encodingMode = 2;
            m_staticEncoding = 1;
            from = "Static 8B/10B Encoding control";
            to = "Static 64B/66B Encoding control";
            speakAlways = true;
        } else if (!allow64B66B && staticValue.Compare("64B66B", Port::CompareExact) == 0) {
            m_encodingMode = 2;
            m_staticEncoding = 0;
            from = "Static 64B/66B Encoding control";
            to = "Static 8B/10B Encoding control";
            speakAlways = true;
        } else {
            m_encodingMode = 2;
        }
    }

    // For example, DYNAMIC with only 8B/10B allowed and an unchanged PMA speed switches to static
    // 8B/10B without a message.
    if (from && (speakAlways || !pmaUnchanged)) {
        Port::StringBase text;
        text.Format("The previous selection %s is no longer a valid choice, based on the current "
                    "PMA_SPEED setting.  The encoding setting has been changed to %s.",
                    from, to);
        IssueMessage(text, false, false, false);
    }
}

bool Qvz_MGTTransmitter::WriteWizData() {
    Qvz_Block* block = ActiveBlockOrSay();
    if (!block)
        return false;
    const bool fibreChannel = IsFibreChannel(block);

    if (m_isGT) {
        SetIfPresent(block, Qvz_Attr::TX_PREEMPHASIS, m_preEmphasisText);
        SetIfPresent(block, Qvz_Attr::TX_DIFF_CTRL, m_diffCtrl);
    }
    // The same m_crcUse is written to both TX_CRC_USE and QVZ_TXCRC_USE.
    SetIfPresent(block, Qvz_Attr::TX_CRC_USE, BoolText(m_crcUse));
    SetIfPresent(block, Qvz_Attr::CRC_FORMAT, m_crcFormat);
    if (!fibreChannel)
        SetIfPresent(block, Qvz_Attr::CRC_START_OF_PKT, m_crcStartOfPkt);
    SetIfPresent(block, Qvz_Attr::QVZ_TXCRC_USE, BoolText(m_crcUse));
    SetIfPresent(block, Qvz_Attr::QVZ_TXCRC_DATAWIDTH, m_crcDataWidth);
    SetIfPresent(block, Qvz_Attr::TXCRCCLOCKDOUBLE, BoolText(m_crcClockDouble));
    SetIfPresent(block, Qvz_Attr::TXCRCINITVAL, GetSizedLiteral(m_crcInitVal, 1));
    if (!fibreChannel)
        SetIfPresent(block, Qvz_Attr::CRC_END_OF_PKT, m_crcEndOfPkt);
    SetIfPresent(block, Qvz_Attr::TX_CRC_FORCE_VALUE, m_forcedCrcValue);
    // Only the exact value "FALSE" is changed to "TRUE"; any other value stays as it is.
    if (Qvz_Attribute* buffer = block->GetNamedAttribute("TX_BUFFER_USE"))
        if (buffer->GetValue().Compare("FALSE", Port::CompareExact) == 0)
            buffer->SetValue("TRUE");
    // Mode 0 writes DISABLE, 1 writes DYNAMIC, and any other value writes STATIC.
    SetIfPresent(block, Qvz_Attr::QVZX_ONLY_ENCODING,
                 m_encodingMode == 0   ? "DISABLE"
                 : m_encodingMode == 1 ? "DYNAMIC"
                                       : "STATIC");
    SetIfPresent(block, Qvz_Attr::QVZX_ONLY_ENC_STATIC, m_staticEncoding != 0 ? "64B66B" : "8B10B");
    // The older attribute is removed from the block whenever it is found.
    if (Qvz_Attribute* old = block->GetNamedAttribute(Qvz_Attr::QVZX_ONLY_TX_8B10B_USE))
        block->DeleteAttribute(old);
    SetIfPresent(block, Qvz_Attr::TXPRE_TAP_PD, BoolText(m_preDriverOn));
    SetIfPresent(block, "TXPOST_TAP_PD", BoolText(m_postDriverOn));
    SetIfPresent(block, "TXPRE_TAP_DAC", GetSizedLiteral(m_preTapDac, 0));
    SetIfPresent(block, "TXDAT_TAP_DAC", GetSizedLiteral(m_datTapDac, 0));
    SetIfPresent(block, "TXPOST_TAP_DAC", GetSizedLiteral(m_postTapDac, 0));
    return true;
}
