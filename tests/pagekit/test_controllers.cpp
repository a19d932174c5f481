// What every page controller promises the dialog, checked once for all six:
// its slots in their order, Next stopping at the first bad entry, which
// buttons write, a failed write keeping the page, help and enabling by the
// block's attributes. Each page gives a small table of its own controls.

#include "GuiRig.h"
#include "Qvz_MGTGeneralSetupGui.h"
#include "Qvz_MGTRCBGui.h"
#include "Qvz_MGTRCCGui.h"
#include "Qvz_MGTRCDGui.h"
#include "Qvz_MGTRXGui.h"
#include "Qvz_MGTTransmitterGui.h"
#include "Wg_Wizard.h"

#include <QMetaMethod>

#include <type_traits>

namespace {

// Where the page is tried, and what it promises there.
struct Spec {
    int slot;
    const char* target;
    const char* type;
    const char* width;
    const char* edits;    // so that every validated entry is in use ...
    const char* checks;   // ... with these boxes checked after activation (';')
    std::string slotList; // the meta-object's own slots, in order
    const char* help;
    std::string messages; // of the validated entries in checking order ('\n')
    // A control the user changes (a line edit is typed into, anything else
    // clicked) and the attribute value Next writes for it.
    const char *control, *text, *attribute, *written;
    bool backWrites, finishWrites;
    const char *shown, *shownBy; // a control shown only while the block has this
};

const std::string kShared =
    "onActive(),onCancel(),onBack(),onNext(),onFinish(),onMoreInfo(),init(),";
// The messages of the eleven-bit sequence entries 1_1 .. 2_4.
std::string Sequences(const std::string& what) {
    std::string out;
    for (const char* s : {"1_1", "1_2", "1_3", "1_4", "2_1", "2_2", "2_3", "2_4"})
        out += "\nPlease enter a valid 11-bit binary value for " + what + " sequence " + s;
    return out;
}
const std::string kMask = "Please enter a valid 4-bit binary value for ";

// One block a page, laid out as a table.
// clang-format off
template <class Gui> struct SpecOf { static const Spec spec; };
template <> const Spec SpecOf<Qvz_MGTGeneralSetupGui>::spec = {
    Qvz_MGTWizMain::kGeneralSetup, "gt10", "Ethernet", "2", "", "",
    kShared + "OnComboDataWidth(QString),OnComboMGTType(QString),OnRadioRefClk(),OnCheckRefClk(),"
              "OnCheckTXRX(),OnSingleMGT(),InitUIData()",
    "qvz_mgtintro", "",
    "cbRX", nullptr, "QVZ_BOOL_RX_USE", "FALSE", false, true, nullptr, nullptr};
template <> const Spec SpecOf<Qvz_MGTTransmitterGui>::spec = {
    Qvz_MGTWizMain::kTransmitter, "gt11", nullptr, "4",
    "TX_CRC_USE=TRUE;TX_CRC_FORCE_VALUE=00000000;QVZX_ONLY_BYPASS_PCS=FALSE",
    "cbCRC;cbPreDriver;cbPostDriver",
    kShared + "OnRadioEncoding(),OnCheckPostDriver(),OnCheckPreDriver(),OnCheckUseCrc(),"
              "Validate_leCRCValue(),ValidateLE_ALL()",
    "qvz_mgttx",
    "Please enter a valid 8-bit binary value for Forced CRC value\n"
    "Please enter a valid 5-bit binary value for TXPRE_TAP_DAC\n"
    "Please enter a valid 5-bit binary value for TXDAT_TAP_DAC\n"
    "Please enter a valid 5-bit binary value for TXPOST_TAP_DAC\n"
    "Please enter a valid 8-digit gex value for TXCRCINITVAL",
    "lePreTapDac", "01010", "TXPRE_TAP_DAC", "5'b01010", true, true, "gbEmphasis", "TXPRE_TAP_PD"};
template <> const Spec SpecOf<Qvz_MGTRCDGui>::spec = {
    Qvz_MGTWizMain::kCommaDetect, "gt10", nullptr, "4", "", "",
    kShared + "OnCheckTurnoffComma(),ValidatePComma(),ValidateMComma(),ValidateCommaMask(),"
              "ValidateLE_ALL()",
    "qvz_mgtrx1",
    "Please enter a valid 10-bit binary value for Plus-comma value\n"
    "Please enter a valid 10-bit binary value for Minus-comma value\n"
    "Please enter a valid 10-bit binary value for Comma Mask",
    "lePCV", "1010000011", "PCOMMA_10B_VALUE", "1010000011", false, true, "cbAlign",
    "ALIGN_COMMA_WORD"};
template <> const Spec SpecOf<Qvz_MGTRXGui>::spec = {
    Qvz_MGTWizMain::kReceiver, "gt11", nullptr, "4", "QVZX_ONLY_BYPASS_PCS=FALSE", "cbUseCRC",
    kShared + "OnCheckRxLossOfSync(),OnCheckUseCRC(),OnRadioDecoding(),OnRadio8b10bDecoding(),"
              "ValidateLE_ALL()",
    "qvz_mgtrx2",
    "Please enter a valid 3-bit binary value for RXAFEEQ\n"
    "Please enter a valid 8-digit hex value for RXCRCINITVAL",
    "leRXAFEEQ", "101", "RXAFEEQ", "9'b000000101", true, true, "gbEqualization", "RXAFEEQ"};
template <> const Spec SpecOf<Qvz_MGTRCCGui>::spec = {
    Qvz_MGTWizMain::kClockCorrection, "gt10", nullptr, "4", "", "IDC_CHECK_CLK_COR_SEQ_2_USE",
    kShared + "OnCheckClkCorSeq2Use(),OnComboSeqLen(),OnMaxChanged(int),OnMinChanged(int),"
              "ValidateLE_ALL()",
    "qvz_mgtclkcor",
    kMask + "clock correction sequence 1_MASK\n" + kMask + "clock correction sequence 2_MASK" +
        Sequences("clock correction"),
    "IDC_EDIT_CLK_COR_SEQ_1_1", "00110111100", "CLK_COR_SEQ_1_1", "00110111100", true, true,
    "cbKeepIdle", "CLK_COR_KEEP_IDLE"};
// Finish is no slot of this controller.
template <> const Spec SpecOf<Qvz_MGTRCBGui>::spec = {
    Qvz_MGTWizMain::kChannelBonding, "gt10", nullptr, "4",
    "QVZ_CHAN_BOND_NUMBER=4;CHAN_BOND_SEQ_2_USE=TRUE", "",
    "onActive(),onCancel(),onBack(),onNext(),onMoreInfo(),init(),"
    "OnButtonViewPlacement(),OnButtonDefineLaneID(),OnSpinCBondNum(int),OnCheckCBondSeq2Use(),"
    "ValidateLE_ALL()",
    "qvz_mgtrx3",
    Sequences("channel bonding").substr(1) + "\n" + kMask + "channel bonding sequence 1 mask\n" +
        kMask + "channel bonding sequence 2 mask",
    "IDC_EDIT_CHAN_BOND_SEQ_1_1", "00110111100", "CHAN_BOND_SEQ_1_1", "00110111100", true, true,
    "IDC_EDIT_CHAN_BOND_SEQ_1_MASK", "CHAN_BOND_SEQ_1_MASK"};
// clang-format on

template <class Gui> class Controller : public ::testing::Test {
protected:
    struct Rig : vt::GuiRig<Gui> {
        explicit Rig(const Spec& s) : vt::GuiRig<Gui>(Data(s), s.slot) {}
        static Qvz_WizData Data(const Spec& s) {
            Qvz_WizData d = vt::Target(s.target, s.type, s.width);
            vt::Edit(d, s.edits);
            return d;
        }
    };
    // A rig made ready as a user finds the page: activated, every entry in use.
    std::unique_ptr<Rig> Ready() {
        auto r = std::make_unique<Rig>(spec);
        r->gui->onActive();
        for (const QString& c : QString(spec.checks).split(';', Qt::SkipEmptyParts))
            r->Check(c.toUtf8());
        return r;
    }
    void Change(Rig& r) {
        if (auto* le = r.form->template findChild<QLineEdit*>(spec.control))
            le->setText(spec.text);
        else
            r.Click(spec.control);
    }
    const Spec& spec = SpecOf<Gui>::spec;
};

using Guis = ::testing::Types<Qvz_MGTGeneralSetupGui, Qvz_MGTTransmitterGui, Qvz_MGTRCDGui,
                              Qvz_MGTRXGui, Qvz_MGTRCCGui, Qvz_MGTRCBGui>;
TYPED_TEST_SUITE(Controller, Guis);

TYPED_TEST(Controller, SlotsComeInTheirOrder) {
    const QMetaObject& mo = TypeParam::staticMetaObject;
    std::string own;
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        EXPECT_EQ(mo.method(i).methodType(), QMetaMethod::Slot);
        own += (own.empty() ? "" : ",") + mo.method(i).methodSignature().toStdString();
    }
    EXPECT_EQ(own, this->spec.slotList);
}

// Shown in the dialog, a page switches More Info on.
TYPED_TEST(Controller, NamedByItsPageAndOpensItsHelp) {
    auto r = this->Ready();
    Wg_Wizard wizard;
    wizard.enableMoreInfo(false);
    r->main.m_pWizard = &wizard;
    r->gui->onActive();
    EXPECT_TRUE(wizard.findChild<QWidget*>("buttonMoreInfo")->isEnabled());
    r->main.m_pWizard = nullptr;
    EXPECT_EQ(r->gui->pageName().toStdString(), Qvz_MGTWizMain::PageTitle(this->spec.slot));
    EXPECT_EQ(r->page->GetGuiDlg(), r->gui);
    r->gui->onMoreInfo();
    EXPECT_EQ(r->help.keys, std::vector<std::string>{this->spec.help});
}

// Every entry from i on holds text no pattern takes: Next names entry i, puts
// the focus there and writes nothing.
TYPED_TEST(Controller, NextStopsAtTheFirstBadEntry) {
    if constexpr (std::is_base_of_v<Qvz_MGTPageGui, TypeParam>) {
        std::vector<std::string> messages;
        for (const QString& m : QString::fromStdString(this->spec.messages).split('\n'))
            messages.push_back(m.toStdString());
        auto entry = [](auto& r, std::size_t k) {
            return static_cast<Qvz_MGTPageGui*>(r->gui)->Entry(int(k)).m_pLineEdit;
        };
        ASSERT_EQ(this->Ready()->gui->EntryCount(), static_cast<int>(messages.size()));
        auto clean = this->Ready();
        clean->gui->onBack();
        const vt::Snapshot backWrites = vt::Attributes(clean->Block());
        for (std::size_t i = 0; i < messages.size(); ++i) {
            auto r = this->Ready();
            for (std::size_t j = i; j < messages.size(); ++j)
                entry(r, j)->setText("!");
            const vt::Snapshot before = vt::Attributes(r->Block());
            EXPECT_FALSE(r->gui->onNext()) << i;
            EXPECT_EQ(r->Messages(), messages[i]);
            EXPECT_EQ(r->form->focusWidget(), entry(r, i)) << i;
            EXPECT_EQ(vt::Attributes(r->Block()), before) << i;
            // Finish checks as Next does and stays; Back writes the block's
            // value for every refused entry and leaves its mark on.
            EXPECT_TRUE(r->gui->onFinish()) << i;
            EXPECT_EQ(r->Messages(), messages[i] + "\n" + messages[i]);
            r->gui->onBack();
            EXPECT_EQ(vt::Attributes(r->Block()), backWrites) << i;
            EXPECT_TRUE(entry(r, i)->actions().value(0) && entry(r, i)->actions()[0]->isVisible());
        }
    }
}

TYPED_TEST(Controller, ButtonsWriteAsThePageSays) {
    const Spec& s = this->spec;
    struct Press {
        bool (Wg_WizardPage::*button)();
        bool answer, writes;
    };
    for (const Press& p : {Press{&Wg_WizardPage::onNext, true, true},
                           Press{&Wg_WizardPage::onBack, true, s.backWrites},
                           Press{&Wg_WizardPage::onFinish, false, s.finishWrites}}) {
        auto r = this->Ready();
        const std::string before = r->Value(s.attribute);
        this->Change(*r);
        EXPECT_EQ((r->gui->*p.button)(), p.answer);
        EXPECT_EQ(r->Value(s.attribute), p.writes ? s.written : before);
        EXPECT_EQ(r->Messages(), "");
        EXPECT_TRUE(r->gui->onCancel());
    }
}

TYPED_TEST(Controller, AFailedWriteKeepsThePage) {
    if (this->spec.slot == Qvz_MGTWizMain::kGeneralSetup)
        return; // it chooses its block itself
    auto r = this->Ready();
    r->data.SetAllBlksIsActive(false);
    EXPECT_FALSE(r->gui->onNext());
    EXPECT_EQ(r->gui->onBack(), !this->spec.backWrites);
    EXPECT_TRUE(r->gui->onFinish());
    r->gui->onActive(); // nothing to show; nothing breaks
}

TYPED_TEST(Controller, ControlsFollowTheirAttribute) {
    const Spec& s = this->spec;
    if (!s.shown)
        return;
    EXPECT_TRUE(this->Ready()->Shown(s.shown));
    Spec without = s;
    std::string edits = std::string(s.edits) + ";-" + s.shownBy;
    without.edits = edits.c_str();
    typename TestFixture::Rig r(without);
    r.gui->onActive();
    EXPECT_FALSE(r.Shown(s.shown));
}

} // namespace
