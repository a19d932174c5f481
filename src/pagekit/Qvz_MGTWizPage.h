#pragma once
// Common base of the six setup pages, with the conversions they share.

#include "Qvz_WizPage.h"

// What a page says of its two sequence masks (printf formats) and where their
// defaults are (see Qvz_MGTWizPage::CheckSequenceMasks).
struct Qvz_MGTSeqMaskTexts {
    const char *mask1Attr, *mask2Attr, *lengthAttr;
    // Writing refused: mask1, mask2, length, unit / mask, length, unit.
    const char *refuseBoth, *refuse1, *refuse2;
    // Reading: the masks replaced by defaults; both: mask1, mask2, length,
    // unit, default 1, default 2, length suffix; one: mask, length, unit,
    // followed by useBoth (length, default 1, default 2) or use1 (length,
    // default 1).
    const char *readBoth, *read1, *read2, *useBoth, *use1;
};

class Qvz_MGTWizPage : public Qvz_WizPage {
public:
    explicit Qvz_MGTWizPage(Qvz_WizMain* main);
    ~Qvz_MGTWizPage() override;

    bool DoBatchPage() override { return true; }
    bool CreateGuiDlg(QWidget* parent) override = 0;
    Wg_WizardPage* GetGuiDlg() override = 0;

    // Digits as a sized literal: radix 0 binary ("%d'b%s"), else hexadecimal
    // ("%d'h%s" with four bits a digit).
    static Port::StringBase GetSizedLiteral(const Port::StringBase& digits, int radix);
    // The text after "'h" (radix 1) or "'b" (any other radix); value
    // unchanged when it holds no such marker.
    static Port::StringBase StripSizedLiteral(const Port::StringBase& value, int radix);
    // True when mask holds no more '0' characters than seqLength says.
    static bool ValidateSeqMask(const Port::StringBase& mask, const Port::StringBase& seqLength);
    // Both sequence masks against the sequence length. Writing (onRead
    // false), a mask with too many zeros refuses with an error. Reading, a
    // bad mask and the length fall back to the block's defaults (the other
    // mask too when the default length does not suit it either), with a note.
    bool CheckSequenceMasks(Qvz_Block* block, bool onRead, Port::StringBase& mask1,
                            Port::StringBase& mask2, Port::StringBase& length,
                            const Qvz_MGTSeqMaskTexts& texts);
    // Which encodings the block's PMA speed allows; true when the PMA speed is
    // its attribute's default.
    static bool GetGT10EncodingChoices(Qvz_Block* block, bool& allowNone, bool& allow8B10B,
                                       bool& allow64B66B);

    // What the pages say when they have no design data to work on.
    static constexpr const char* kDataError = "Tessel Wizard internal data error.";
    static const char* BoolText(bool b) { return b ? "TRUE" : "FALSE"; }
    // Flags read as true only for "TRUE"; a missing attribute reads as false.
    static bool IsTrue(const Port::StringBase& value);
    static bool IsTrue(const Qvz_Block* block, const char* name);
    // Writes value only when the block has the attribute.
    static void SetIfPresent(Qvz_Block* block, const char* name, const Port::StringBase& value);

    // True when s is not empty and holds decimal digits only.
    static bool IsAllDigits(const Port::StringBase& s);
    // The text from byte pos on, beginning at a whole character: a cut inside
    // a multi-byte UTF-8 character would leave a stray byte that no
    // design-data file can hold. Empty when pos is past the end.
    static Port::StringBase TextFrom(const Port::StringBase& value, std::size_t pos);
    // The digits of a binary attribute value: a sized literal "N'b..." keeps
    // its last N digits; anything else is returned as it is. Empty for null.
    static Port::StringBase GetBinaryValue(const Qvz_Attribute* attr);
    // Writes digits, as a sized binary literal when sized (GT11) and bare
    // otherwise; a null attribute is left alone.
    static void SetBinaryValue(Qvz_Attribute* attr, const Port::StringBase& digits, bool sized);

    // The block's family as the three flags the pages keep.
    static void GetFamily(const Qvz_Block* block, bool& isGT, bool& isGT10, bool& isGT11) {
        isGT = block->SupportsMGT3();
        isGT10 = block->SupportsMGT10();
        isGT11 = block->SupportsMGT11();
    }

    // What the pages say when the design data has no active block.
    static constexpr const char* kNoActiveBlock =
        "The design data has no active transceiver block.";

protected:
    // The block a page reads or writes: the active one. Null, after saying
    // why, without design data (kDataError) or without an active block.
    Qvz_Block* ActiveBlockOrSay();
    // The start of a page's read: isBatch from the wizard main's run (true
    // without one), then the block as ActiveBlockOrSay gives it.
    Qvz_Block* StartRead(bool& isBatch);
};
