/*
 * Static conversions and checks that the setup pages share on attribute text: sized binary and
 * hexadecimal literals, sequence masks against their length, the encodings a GT10 PMA speed
 * permits, TRUE/FALSE flags, and binary values that may carry a size. The members that touch
 * design data report through IssueMessage before returning. CheckSequenceMasks refuses bad masks
 * when writing and falls back to the block's defaults when reading. ActiveBlockOrSay and StartRead
 * give a page the active block and say why when there is none.
 */
#include "Qvz_MGTWizPage.h"

#include "Qvz_AttrNames.h"
#include "Qvz_WizMain.h"

#include <algorithm>

Qvz_MGTWizPage::Qvz_MGTWizPage(Qvz_WizMain* main) : Qvz_WizPage(main) {}

Qvz_MGTWizPage::~Qvz_MGTWizPage() = default;

Port::StringBase Qvz_MGTWizPage::GetSizedLiteral(const Port::StringBase& digits, int radix) {
    // Digit counts beyond the int range cannot occur in attribute text, but
    // keep the bit count from overflowing anyway.
    const long long n = static_cast<long long>(std::min<std::size_t>(digits.GetLength(), 1u << 28));
    Port::StringBase out;
    // Binary counts one bit per digit, and any nonzero radix is taken as hexadecimal with four
    // bits per digit: "1010" with radix 0 gives "4'b1010"; "3F" with radix 1 gives "8'h3F".
    if (radix == 0)
        out.Format("%lld'b%s", n, digits.c_str());
    else
        out.Format("%lld'h%s", 4 * n, digits.c_str());
    return out;
}

Port::StringBase Qvz_MGTWizPage::StripSizedLiteral(const Port::StringBase& value, int radix) {
    const char* marker = radix == 1 ? "'h" : "'b";
    // The first marker found counts, and the size before it is dropped unchecked: "8'h3F" with
    // radix 1 gives "3F", while "4'b1010" with radix 1 has no "'h" and comes back whole.
    const std::size_t pos = value.GetIndexOfString(marker, Port::CompareSearch);
    if (pos == Port::StringBase::npos)
        return value;
    return value.Mid(pos + 2);
}

bool Qvz_MGTWizPage::ValidateSeqMask(const Port::StringBase& mask,
                                     const Port::StringBase& seqLength) {
    // Only '0' characters count, so any other character passes: mask "1100" with length "2" has
    // two zeros and is accepted, while with length "1" it is refused.
    const auto zeros = std::count(mask.str().begin(), mask.str().end(), '0');
    return zeros <= static_cast<long long>(UT_STR::AToI(seqLength));
}

bool Qvz_MGTWizPage::CheckSequenceMasks(Qvz_Block* block, bool onRead, Port::StringBase& mask1,
                                        Port::StringBase& mask2, Port::StringBase& length,
                                        const Qvz_MGTSeqMaskTexts& t) {
    const bool bad1 = !ValidateSeqMask(mask1, length);
    const bool bad2 = !ValidateSeqMask(mask2, length);
    if (!bad1 && !bad2)
        return true;
    // The unit word is singular only when the length reads as exactly 1. The refusing path below
    // leaves every field unchanged.
    const char* unit = UT_STR::AToI(length) == 1 ? "zero" : "zeros";
    Port::StringBase text;
    if (!onRead) {
        if (bad1 && bad2)
            text.Format(t.refuseBoth, mask1.c_str(), mask2.c_str(), length.c_str(), unit);
        else
            text.Format(bad1 ? t.refuse1 : t.refuse2, (bad1 ? mask1 : mask2).c_str(),
                        length.c_str(), unit);
        IssueMessage(text, true, false, false);
        return false;
    }

    // These fallbacks hold when there is no block or the block lacks an attribute. The masks'
    // defaults lose their "'b" size, so they are bare digits like the fields.
    Port::StringBase def1 = "1111", def2 = "1111", defLength = "4";
    if (block) {
        if (const Qvz_Attribute* a = block->GetNamedAttribute(t.mask1Attr))
            def1 = StripSizedLiteral(a->GetDefaultValue(), 0);
        if (const Qvz_Attribute* a = block->GetNamedAttribute(t.mask2Attr))
            def2 = StripSizedLiteral(a->GetDefaultValue(), 0);
        if (const Qvz_Attribute* a = block->GetNamedAttribute(t.lengthAttr))
            defLength = a->GetDefaultValue();
    }
    Port::StringBase both;
    both.Format(t.useBoth, defLength.c_str(), def1.c_str(), def2.c_str());
    if (bad1 && bad2) {
        Port::StringBase suffix;
        // The suffix appears only when the length itself changes.
        if (defLength != length)
            suffix.Format(", using default length %s", defLength.c_str());
        text.Format(t.readBoth, mask1.c_str(), mask2.c_str(), length.c_str(), unit, def1.c_str(),
                    def2.c_str(), suffix.c_str());
        mask1 = def1;
        mask2 = def2;
    } else {
        // The bad mask takes its default; the other keeps its value while the
        // default length suits it.
        Port::StringBase& bad = bad1 ? mask1 : mask2;
        Port::StringBase& other = bad1 ? mask2 : mask1;
        text.Format(bad1 ? t.read1 : t.read2, bad.c_str(), length.c_str(), unit);
        // Worked case: mask1 "0011", mask2 "1111" and length "1" make only mask1 bad. Mask1 takes
        // its default, and mask2, with no zeros, still suits the default length "4", so it keeps
        // its value and the note ends with use1.
        bad = bad1 ? def1 : def2;
        if (!ValidateSeqMask(other, defLength)) {
            other = bad1 ? def2 : def1;
            text += both;
        } else if (bad1) {
            Port::StringBase only1;
            only1.Format(t.use1, defLength.c_str(), def1.c_str());
            text += only1;
        }
    }
    // Whenever a mask was bad on read, the length is reset to its default too, even when the
    // length was not at fault. The function then returns true, so the read goes on.
    length = defLength;
    IssueMessage(text, false, false, false);
    return true;
}

bool Qvz_MGTWizPage::GetGT10EncodingChoices(Qvz_Block* block, bool& allowNone, bool& allow8B10B,
                                            bool& allow64B66B) {
    // All three choices start allowed, so a null block or a block without PMA speed returns false
    // with every choice open. A missing encoding attribute leaves only its own choice open.
    allowNone = allow8B10B = allow64B66B = true;
    const Qvz_Attribute* speed = block ? block->GetNamedAttribute(Qvz_Attr::PMA_SPEED) : nullptr;
    if (!speed)
        return false;
    const Port::StringBase value = speed->GetValue();
    const bool unchanged = value.Compare(speed->GetDefaultValue(), Port::CompareExact) == 0;
    const struct {
        const char* attr;
        bool& flag;
    } encodings[] = {{"QVZ_PMASPD_ENC_NONE", allowNone},
                     {"QVZ_PMASPD_ENC_8B10B", allow8B10B},
                     {"QVZ_PMASPD_ENC_64B66B", allow64B66B}};
    // An encoding is allowed exactly when the current speed value is among its attribute's legal
    // values. The return value says only whether the speed still has its default, apart from these
    // flags.
    for (const auto& e : encodings) {
        if (const Qvz_Attribute* a = block->GetNamedAttribute(e.attr))
            e.flag = a->GetLegalValues().Contains(value);
    }
    return unchanged;
}

bool Qvz_MGTWizPage::IsTrue(const Port::StringBase& value) {
    // Case counts here: "true" or "True" reads as false.
    return value.Compare("TRUE", Port::CompareExact) == 0;
}

bool Qvz_MGTWizPage::IsTrue(const Qvz_Block* block, const char* name) {
    return block && IsTrue(block->GetAttributeValue(name));
}

void Qvz_MGTWizPage::SetIfPresent(Qvz_Block* block, const char* name,
                                  const Port::StringBase& value) {
    if (Qvz_Attribute* a = block ? block->GetNamedAttribute(name) : nullptr)
        a->SetValue(value);
}

// Signs and spaces make this false, so "+4" and " 4" fail; GetBinaryValue relies on this to vet
// the size of a sized literal.
bool Qvz_MGTWizPage::IsAllDigits(const Port::StringBase& s) {
    if (s.IsEmpty())
        return false;
    for (char c : s.str())
        if (!UT_STR::IsDigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

Port::StringBase Qvz_MGTWizPage::GetBinaryValue(const Qvz_Attribute* attr) {
    if (!attr)
        return Port::StringBase();
    const Port::StringBase& value = attr->GetValue();
    const std::size_t pos = value.GetIndexOfString("'b", Port::CompareSearch);
    if (pos == Port::StringBase::npos)
        return value;
    // The size says how many trailing digits count. A size that is no number,
    // or one larger than the digits present, would take part of the size and
    // marker (or read before the text): keep the digits after the marker.
    const Port::StringBase digits = value.Mid(pos + 2);
    const Port::StringBase size = value.Left(pos);
    if (!IsAllDigits(size))
        return digits;
    // Worked case: "4'b001011" has size 4 and six digits, so the text is taken from byte 9 - 4 =
    // 5, giving "1011". "8'b101" asks for more digits than exist and gives "101".
    const int n = UT_STR::AToI(size);
    if (static_cast<std::size_t>(n) > digits.GetLength())
        return digits;
    return TextFrom(value, value.GetLength() - static_cast<std::size_t>(n));
}

Port::StringBase Qvz_MGTWizPage::TextFrom(const Port::StringBase& value, std::size_t pos) {
    // Moving forward past continuation bytes means a cut inside a character drops that character
    // rather than splitting it.
    const std::string& s = value.str();
    // UTF-8 continuation bytes are 10xxxxxx.
    while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
        ++pos;
    return pos < s.size() ? Port::StringBase(s.substr(pos)) : Port::StringBase();
}

void Qvz_MGTWizPage::SetBinaryValue(Qvz_Attribute* attr, const Port::StringBase& digits,
                                    bool sized) {
    // With sized set, "101" is written as "3'b101"; the width always follows the number of digits
    // given.
    if (attr)
        attr->SetValue(sized ? GetSizedLiteral(digits, 0) : digits);
}

Qvz_Block* Qvz_MGTWizPage::ActiveBlockOrSay() {
    // Both failures say why before returning null, so callers only need to test the result.
    if (!m_pWizData) {
        IssueMessage(kDataError, false, false, false);
        return nullptr;
    }
    Qvz_Block* block = m_pWizData->GetActiveBlock();
    if (!block)
        IssueMessage(kNoActiveBlock, false, false, false);
    return block;
}

Qvz_Block* Qvz_MGTWizPage::StartRead(bool& isBatch) {
    // isBatch is set only when design data exists; otherwise it keeps the caller's value, and the
    // next call reports kDataError.
    if (m_pWizData)
        isBatch = m_pWizMain ? m_pWizMain->m_batchMode : true;
    return ActiveBlockOrSay();
}
