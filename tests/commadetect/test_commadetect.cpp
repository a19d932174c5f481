// Receiver Comma Detect: what its batch step writes, and the form logic of
// its controller in a window run.

#include "PageChecks.h"
#include "Qvz_MGTRCD.h"
#include "Qvz_MGTRCDGui.h"
#include "Qvz_MGTRCDWidget.h"

#include <memory>

namespace {
constexpr int kSlot = Qvz_MGTWizMain::kCommaDetect;
using Rig = PageRig<Qvz_MGTRCDGui, kSlot>;
} // namespace

TEST(CommaDetect, BatchStep) {
    const vt::StepRow rows[] = {
        // Turned off: detection, decoder flags and alignment off, mask zeroed;
        // a control without its detect attribute (or the reverse) stays;
        // nothing is added for a pattern the block lacks.
        {"gt", "Custom", "4", "QVZX_ONLY_TURNOFF_COMMA=TRUE; ALIGN_COMMA_MSB=TRUE; -MCOMMA_DETECT",
         "DEC_PCOMMA_DETECT=FALSE; DEC_MCOMMA_DETECT=FALSE; ALIGN_COMMA_MSB=FALSE; "
         "PCOMMA_DETECT=FALSE; QVZX_ONLY_PCOMMA_CTRL=DISABLE; COMMA_10B_MASK=0000000000"},
        {"gt11", nullptr, "4",
         "QVZX_ONLY_TURNOFF_COMMA=TRUE; -QVZX_ONLY_PCOMMA_CTRL; DEC_VALID_COMMA_ONLY=FALSE; "
         "PCOMMA_10B_VALUE=10'hGG; -MCOMMA_10B_VALUE; -MCOMMA_32B_VALUE; -ALIGN_COMMA_WORD",
         "DEC_PCOMMA_DETECT=FALSE; DEC_MCOMMA_DETECT=FALSE; PCOMMA_32B_VALUE=8'hGG; "
         "MCOMMA_DETECT=FALSE; QVZX_ONLY_MCOMMA_CTRL=DISABLE; COMMA_10B_MASK=000"},
        // Only exact "TRUE"/"FALSE"/control words count; an unknown control
        // keeps the initial "always".
        {"gt", "Custom", "4",
         "DEC_PCOMMA_DETECT=true; DEC_MCOMMA_DETECT=FALSE; ALIGN_COMMA_MSB=TRUE; "
         "DEC_VALID_COMMA_ONLY=FALSE; PCOMMA_DETECT=false; QVZX_ONLY_PCOMMA_CTRL=DYNAMIC; "
         "QVZX_ONLY_MCOMMA_CTRL=always; ALIGN_COMMA_WORD=4; -COMMA_10B_MASK",
         "DEC_PCOMMA_DETECT=FALSE; PCOMMA_DETECT=TRUE; QVZX_ONLY_MCOMMA_CTRL=ALWAYS"},
        // Binary families: hexadecimal literals become ten bits; a fixed
        // pattern goes back to its default; other text stays.
        {"gt", "Custom", "4",
         "PCOMMA_10B_VALUE=10'h7; MCOMMA_10B_VALUE.editable=0; MCOMMA_10B_VALUE.default=12'hFFF; "
         "COMMA_10B_MASK=10'hxyz",
         "PCOMMA_10B_VALUE=0000000111; MCOMMA_10B_VALUE=1111111111; COMMA_10B_MASK=xyz"},
        // PCOMMA_DETECT "FALSE" wins over the control; the control decides otherwise.
        {"gt10", nullptr, "4",
         "PCOMMA_10B_VALUE=10'h17c; MCOMMA_10B_VALUE=10'h-1; COMMA_10B_MASK=10'h; "
         "PCOMMA_DETECT=FALSE; QVZX_ONLY_MCOMMA_CTRL=DISABLE",
         "PCOMMA_10B_VALUE=0101111100; MCOMMA_10B_VALUE=-1; MCOMMA_DETECT=FALSE; "
         "QVZX_ONLY_PCOMMA_CTRL=DISABLE; COMMA_10B_MASK="},
        // GT11: eight digits for the 32-bit attribute (added when missing),
        // three for the 10-bit ones.
        {"gt11", nullptr, "4",
         "PCOMMA_10B_VALUE=10'h7C; -PCOMMA_32B_VALUE; MCOMMA_10B_VALUE=36'h1F800017C; "
         "COMMA_10B_MASK=10'h03FF",
         "PCOMMA_10B_VALUE=10'h07C; MCOMMA_10B_VALUE=10'h17C; MCOMMA_32B_VALUE=32'hF800017C; "
         "COMMA_10B_MASK=10'h3FF; +PCOMMA_32B_VALUE=32'h0000007C"},
        {"gt11", nullptr, "4",
         "-MCOMMA_10B_VALUE; MCOMMA_32B_VALUE=32'h7C; PCOMMA_10B_VALUE.editable=0; "
         "PCOMMA_10B_VALUE.default=10'h0BC; COMMA_10B_MASK.editable=0; "
         "COMMA_10B_MASK.default=10'h3FF",
         "PCOMMA_10B_VALUE=10'h0BC; PCOMMA_32B_VALUE=32'h000000BC; MCOMMA_32B_VALUE=32'h0000007C; "
         "COMMA_10B_MASK=10'h3FF"},
    };
    for (const vt::StepRow& r : rows)
        vt::ExpectStep(kSlot, r);
    ExpectRefusedWithoutData<Qvz_MGTRCD>(kSlot);
}

TEST(CommaDetectGui, ActivationShowsTheBlockAndNextWritesTheForm) {
    Rig t(Edited("gt11", "QVZX_ONLY_PCOMMA_CTRL=DYNAMIC; MCOMMA_DETECT=FALSE; "
                         "DEC_MCOMMA_DETECT=FALSE; ALIGN_COMMA_MSB=TRUE; ALIGN_COMMA_WORD=2"));
    EXPECT_EQ(Texts(t, "lePCV leMCV leCommaMask cbAlign"), "0000017C|00000283|07F|2 of 3");
    EXPECT_EQ(CheckedOf(t, "rbDynamicPCD rbDisableMCD"), " rbDynamicPCD rbDisableMCD");

    const vt::Snapshot before = vt::Attributes(t.Block());
    for (const char* click : {"rbAlwaysPCD", "cbPComma", "cbMComma", "cbVComma"})
        t.Click(click);
    t.Pick("cbAlign", "4");
    t.Type("lePCV", "ABCDEF01");
    t.Type("leCommaMask", "3FF");
    EXPECT_TRUE(t.gui->onNext()) << t.Messages();
    EXPECT_EQ(
        vt::Changes(before, vt::Attributes(t.Block())),
        "DEC_PCOMMA_DETECT=FALSE; DEC_MCOMMA_DETECT=TRUE; DEC_VALID_COMMA_ONLY=FALSE; "
        "PCOMMA_10B_VALUE=10'hF01; PCOMMA_32B_VALUE=32'hABCDEF01; QVZX_ONLY_PCOMMA_CTRL=ALWAYS; "
        "QVZX_ONLY_MCOMMA_CTRL=DISABLE; COMMA_10B_MASK=10'h3FF; ALIGN_COMMA_WORD=4");
    t.gui->Form()->languageChange(); // back to the designed list
    EXPECT_EQ(Texts(t, "cbAlign"), "XX of 1");
}

TEST(CommaDetectGui, FamilyDecidesEntriesLabelsAndMarkers) {
    // A first-family design with a GT11 block too, switched between
    // activations as a new choice on the General Setup page does.
    Qvz_WizData d = Edited("gt", "");
    d.AddBlock(std::make_unique<Qvz_Block>(*vt::Target("gt11").GetActiveBlock()))->SetIsUsed(false);
    Rig t(std::move(d));
    const char* const entries[3] = {"lePCV", "leMCV", "leCommaMask"};
    const char* const validators[3] = {"ValidatePComma", "ValidateMComma", "ValidateCommaMask"};
    // Block; three texts the entries take, then three they refuse; labels;
    // Next's message for the mask; what the validation slots say of the six texts.
    const char* const rows[][5] = {
        {"GT11_CUSTOM_INST", "0000017c FFFFFFFF 3fF 0011111000 17C 3FFF",
         "MSB|&Plus-comma value (8 hex digits):|&Comma mask (3 hex digits):",
         "Please enter a valid 3-digit hex value for Comma Mask",
         "Please enter a valid 8-digit hex decimal value for comma value\n"
         "Please enter a valid 8-digit hex decimal value for comma value\n"
         "Please enter a valid 3-digit hex decimal value for comma mask"},
        {"GT_CUSTOM_INST", "0011111000 1100000000 1111111111 001111100 0011111002 3FF",
         "LSB|&Plus-comma value (10-bit value):|&Comma mask (10-bit value):",
         "Please enter a valid 10-bit binary value for Comma Mask",
         "Please enter a valid 10-bit binary value for comma value\n"
         "Please enter a valid 10-bit binary value for comma value\n"
         "Please enter a valid 10-bit binary value for comma mask"},
    };
    for (const auto& r : rows) {
        t.data.SetAllBlksIsActive(false);
        t.data.GetNamedBlock(r[0])->SetIsUsed(true);
        t.gui->onActive();
        t.sink.messages.clear();
        const QStringList texts = QString(r[1]).split(' ');
        for (int i = 0; i < 6; ++i) {
            t.W<QLineEdit>(entries[i % 3])->setText(texts[i]);
            EXPECT_EQ(t.W<QLineEdit>(entries[i % 3])->hasAcceptableInput(), i < 3) << r[0] << i;
            ASSERT_TRUE(QMetaObject::invokeMethod(t.gui, validators[i % 3]));
        }
        EXPECT_EQ(t.Messages(), r[4]);
        EXPECT_EQ(t.form->focusWidget(), t.W("leCommaMask"));
        EXPECT_EQ(
            Texts(t, "IDC_STATIC_MSB_PCOMMA IDC_STATIC_PCOMMA_10B_VALUE IDC_STATIC_COMMA_10B_MASK"),
            r[2]);
        EXPECT_EQ(t.gui->Entry(2).m_message.str(), r[3]);
    }
}

TEST(CommaDetectGui, AttributesDecideWhatIsShownAndEnabled) {
    const char* const all = "gbPCD IDC_STATIC_PCOMMA_10B_VALUE lePCV bgPCD cbPComma gbMCD "
                            "IDC_STATIC_LSB_MCOMMA leMCV bgMCD cbMComma IDC_STATIC_MSB_COMMA "
                            "leCommaMask cbVComma cbAlignMSB IDC_STATIC_ALIGN_COMMA_WORD cbAlign";
    const char* const rows[][2] = {
        // edits, states
        {"QVZX_ONLY_BYPASS_PCS=TRUE", "hidden:; disabled: cbPComma cbMComma cbVComma"},
        {"MCOMMA_10B_VALUE.editable=0; PCOMMA_DETECT.editable=0; DEC_MCOMMA_DETECT.editable=0; "
         "COMMA_10B_MASK.editable=0; DEC_VALID_COMMA_ONLY.editable=0; ALIGN_COMMA_MSB.editable=0; "
         "ALIGN_COMMA_WORD.editable=0",
         "hidden:; disabled: bgPCD IDC_STATIC_LSB_MCOMMA leMCV cbMComma IDC_STATIC_MSB_COMMA "
         "leCommaMask cbVComma cbAlignMSB IDC_STATIC_ALIGN_COMMA_WORD cbAlign"},
        {"-PCOMMA_10B_VALUE; -MCOMMA_DETECT; -DEC_PCOMMA_DETECT; -COMMA_10B_MASK; "
         "-DEC_VALID_COMMA_ONLY; -ALIGN_COMMA_MSB; -ALIGN_COMMA_WORD",
         "hidden: IDC_STATIC_MSB_COMMA leCommaMask cbVComma cbAlignMSB IDC_STATIC_ALIGN_COMMA_WORD "
         "cbAlign; disabled: IDC_STATIC_PCOMMA_10B_VALUE lePCV cbPComma bgMCD"},
        // The 32-bit attribute stands in for the 10-bit one.
        {"-PCOMMA_10B_VALUE; PCOMMA_32B_VALUE=0011111000", "hidden:; disabled:"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FormStates(Rig(Edited("gt", r[0])), all), r[1]) << r[0];
}

TEST(CommaDetectGui, TurningCommaHandlingOffAndOn) {
    const char* const comma = "gbPCD lePCV bgPCD cbPComma gbMCD leMCV bgMCD cbMComma leCommaMask "
                              "cbVComma cbAlignMSB cbAlign";
    for (const char* target : {"gt10", "gt11"}) {
        Rig t(Edited(target, "ALIGN_COMMA_MSB=TRUE; DEC_MCOMMA_DETECT=FALSE"));
        auto state = [&t, comma] {
            return FormStates(t, comma) +
                   "; checked:" + CheckedOf(t, "cbPComma cbMComma cbAlignMSB cbVComma") +
                   "; mask " + t.Text("leCommaMask");
        };
        const std::string on = state();
        t.Click("cbMComma");
        t.Click("cbDisableCD");
        EXPECT_EQ(state(), "hidden:; disabled: " + std::string(comma) +
                               "; checked: cbVComma; mask " +
                               (target == std::string("gt11") ? "000" : "0000000000"))
            << target;
        // Back on: flags and mask come from the block, not from the form.
        t.Click("cbDisableCD");
        EXPECT_EQ(state(), on) << target;
        // A block turned off reads with both detections disabled, whatever
        // its detect attributes say.
        Rig off(Edited(target, "QVZX_ONLY_TURNOFF_COMMA=TRUE"));
        EXPECT_EQ(CheckedOf(off, "cbDisableCD rbDisablePCD rbDisableMCD"),
                  " cbDisableCD rbDisablePCD rbDisableMCD");
    }
}
