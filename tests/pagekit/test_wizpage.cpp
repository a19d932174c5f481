// The page kit's shared conversions: sized literals, binary values, masks,
// encoding choices and the small attribute and combo-box helpers.

#include "Design.h"
#include "Qvz_MGTWizPage.h"

#include <QComboBox>
#include <functional>
#include <map>

using P = Qvz_MGTWizPage;

// L with n 0 writes a binary literal sized by digit count, so "0101" becomes "4'b0101". A nonzero
// n writes hex at four bits per digit, so "17C" becomes "12'h17C". S strips the prefix only when
// its base matches n: "4'b0101" loses it at 0 but keeps it at 1.
TEST(WizPage, SharedConversions) {
    // B reads the binary value of an attribute valued text, or (n >= 0) first
    // writes text into it, sized when n is 1. E edits the gt10 sample block by
    // text and gives the answer and the flags none, 8B10B, 64B66B of
    // GetGT10EncodingChoices.
    const std::map<char, std::function<std::string(const char*, int)>> ops = {
        {'L', [](const char* t, int n) { return P::GetSizedLiteral(t, n).str(); }},
        {'S', [](const char* t, int n) { return P::StripSizedLiteral(t, n).str(); }},
        {'M',
         [](const char* t, int n) { return P::ValidateSeqMask(t, std::to_string(n)) ? "1" : "0"; }},
        {'B',
         [](const char* t, int n) {
             // The attribute starts with the text as its value, so with n below zero the row reads
             // the binary value of the raw text.
             Qvz_Attribute a("A", t);
             if (n >= 0)
                 P::SetBinaryValue(&a, t, n);
             // After a write, the result is the stored value, "=", then the read-back. For
             // example, "0101" with n 1 stores "4'b0101" and reads back "0101".
             return (n >= 0 ? a.GetValue().str() + "=" : "") + P::GetBinaryValue(&a).str();
         }},
        {'E', [](const char* t, int) {
             Qvz_WizData d = vt::Target("gt10");
             vt::Edit(d, t);
             // The result's first character is the return value, followed by the three flags. So
             // "0111" for PMA_SPEED.default=1_32 means the call returned false with all three
             // flags set.
             bool f[3] = {false, false, false};
             const bool same = P::GetGT10EncodingChoices(d.GetActiveBlock(), f[0], f[1], f[2]);
             return std::string{char('0' + same), char('0' + f[0]), char('0' + f[1]),
                                char('0' + f[2])};
         }}};
    // clang-format off
    const struct { char op; const char* text; int n; const char* want; } rows[] = {
        {'L', "0101", 0, "4'b0101"}, {'L', "17C", 7, "12'h17C"}, {'L', "", 0, "0'b"}, {'L', "", 1, "0'h"},
        {'S', "4'b0101", 0, "0101"}, {'S', "4'b0101", 1, "4'b0101"}, {'S', "8'h1C", 1, "1C"},
        {'S', "8'h1C", 2, "8'h1C"}, {'S', "2'b01'b10", 7, "01'b10"},
        {'M', "1111", 0, "1"}, {'M', "0011", 1, "0"}, {'M', "0x0y", 2, "1"}, {'M', "00", -1, "0"},
        {'B', "2'b0101", -1, "01"}, {'B', "9'b0101", -1, "0101"}, {'B', "x'b01", -1, "01"},
        {'B', "0101", -1, "0101"}, {'B', "1'b\xc3\xa9", -1, ""}, {'B', "2'b\xc3\xa9", -1, "\xc3\xa9"},
        {'B', "4'b10\xe2\x82\xac", -1, "0\xe2\x82\xac"}, {'B', "0101", 1, "4'b0101=0101"},
        {'B', "0101", 0, "0101=0101"}, {'B', "", 1, "0'b="},
        {'E', "PMA_SPEED.default=1_32", 0, "0111"}, {'E', "QVZ_PMASPD_ENC_64B66B.legal=", 0, "1110"},
        {'E', "PMA_SPEED=5_32;PMA_SPEED.default=5_32;-QVZ_PMASPD_ENC_NONE", 0, "1101"},
        {'E', "PMA_SPEED=a_32;PMA_SPEED.default=a_32;QVZ_PMASPD_ENC_NONE.legal=A_32", 0, "1000"},
        {'E', "-PMA_SPEED;QVZ_PMASPD_ENC_64B66B.legal=", 0, "0111"}};
    // clang-format on
    for (const auto& r : rows)
        EXPECT_EQ(ops.at(r.op)(r.text, r.n), r.want) << r.op << " " << r.text << " " << r.n;
    // TextFrom at an offset equal to the length gives empty text. A null attribute reads as empty,
    // and writing to one returns with no effect.
    EXPECT_TRUE(P::TextFrom("abc", 3) == "" && P::GetBinaryValue(nullptr) == "");
    P::SetBinaryValue(nullptr, "1", true);
    Qvz_Block b("I", "GT_X", Qvz_Family::GT);
    // &b is passed only when AddAttribute succeeded. A failed add passes null, and the IsTrue
    // check below then fails.
    P::SetIfPresent(b.AddAttribute("OFF", "FALSE") ? &b : nullptr, "OFF", P::BoolText(true));
    // A missing name is not added, which the later size check of 1 confirms.
    P::SetIfPresent(&b, "MISSING", P::BoolText(false));
    EXPECT_TRUE(P::IsTrue(&b, "OFF") && !P::IsTrue(&b, "MISSING") && !P::IsTrue(nullptr, "OFF"));
    EXPECT_TRUE(b.GetAttributes().size() == 1 && std::string(P::BoolText(false)) == "FALSE");
    // TestApp runs before the QComboBox is made, because Qt widgets need an application object
    // first.
    TestApp();
    QComboBox combo;
    combo.addItems({"1", "Custom"});
    // Text matching is case-sensitive: "custom" is refused, while "Custom" selects index 1.
    EXPECT_TRUE(!P::SetComboBoxText(&combo, "custom") && P::SetComboBoxText(&combo, "Custom"));
    EXPECT_TRUE(combo.currentIndex() == 1 && P::GetComboBoxIndex(nullptr, "1") == -1);
}
