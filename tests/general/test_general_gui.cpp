// The General Setup form: what it shows of a block and which controls it
// opens, and that Next writes what the form showed and the user set.

#include "GeneralRig.h"
#include "GuiRig.h"
#include "Qvz_MGTGeneralSetupGui.h"

#include <QComboBox>
#include <QLabel>

namespace {

using Rig = vt::GuiRig<Qvz_MGTGeneralSetupGui>;

// The controls that belong to some families only.
const char* const kFamilyControls =
    "cbHalfRate bgImpedence gbBREFCLK bgRefClkSelectionGT3 gbPMASpeed cbEnablePMA cbUseREFCLK "
    "cbUseBREFCLK cbBypassPCS gbRefClkSelection bgTXRef bgRXRef bgGT11Mode";

struct Form {
    const char *target, *type, *width;
    std::string edits;
    const char* clicks; // buttons clicked, "COMBO=ITEM" picked, in order
    std::string same;   // edits under which the batch step writes what Next wrote
    // Then: "CONTROL:1" enabled (0 not), "COMBO=A|B" its items (blanks as '_'),
    // "shown=BITS" of the family controls, "guide=DOCn" in the note.
    const char* shows = "";
};

void ExpectForm(const Form& r) {
    SCOPED_TRACE(std::string(r.target) + " " + r.type + "/" + r.width + " {" + r.edits + "} " +
                 r.clicks);
    Qvz_WizData d = vt::Target(r.target, r.type, r.width);
    gt::Edit(d, r.edits);
    Rig g(d, Qvz_MGTWizMain::kGeneralSetup);
    for (const QString& c : gt::Split(r.clicks, " ")) {
        const QByteArray name = c.section('=', 0, 0).toUtf8(), item = c.section('=', 1).toUtf8();
        c.contains('=') ? g.Pick(name.constData(), item.constData()) : g.Click(name.constData());
    }
    for (const QString& s : gt::Split(r.shows, " ")) {
        const QByteArray key = s.section(QRegularExpression("[:=]"), 0, 0).toUtf8();
        QStringList got;
        for (const QString& c : gt::Split(key == "shown" ? kFamilyControls : "", " "))
            got << (g.Shown(c.toUtf8().constData()) ? "1" : "0");
        if (s[key.size()] == ':')
            got << (g.Enabled(key.constData()) ? "1" : "0");
        else if (key == "guide")
            got << g.W<QLabel>("textLabel1")->text().section("Guide, ", 1).left(4);
        else if (key != "shown")
            for (int i = 0; i < g.W<QComboBox>(key.constData())->count(); ++i)
                got << g.W<QComboBox>(key.constData())->itemText(i);
        EXPECT_EQ(got.join(key == "shown" ? "" : "|").replace(' ', '_').toStdString(),
                  s.mid(key.size() + 1).toStdString());
    }
    EXPECT_TRUE(g.gui->onNext());
    gt::Edit(d, r.same);
    vt::Run batch(std::move(d));
    EXPECT_TRUE(batch.Page(Qvz_MGTWizMain::kGeneralSetup)->DoBatchPage());
    EXPECT_EQ(g.Block()->GetName().str() +
                  vt::Changes(gt::State(batch.Block()), gt::State(g.Block())),
              batch.Block()->GetName().str());
    EXPECT_EQ(g.Messages(), batch.Messages());
}

} // namespace

TEST(GeneralSetupGui, NextWritesWhatTheFormShowsAndTheUserSets) {
    const Form rows[] = {
        // A width picked on GT is only taken at Next.
        {"gt", "FibreChannel", "4", "",
         "rbStaticControl rbREFCLK2 rbUseBREFCLK rbStaticControlB rbBREFCLK2 rb75Ohms "
         "cbHalfRate cbMGTWidth=2",
         "QVZX_ONLY_REFCLK_DYN=STATIC;QVZX_ONLY_REFCLK=REFCLK2;REF_CLK_V_SEL=1;"
         "QVZX_ONLY_BREFCLK_DYN=STATIC;QVZX_ONLY_BREFCLK=BREFCLK2;TERMINATION_IMP=75;"
         "SERDES_10B=TRUE;RX_DATA_WIDTH=2",
         "gbREFCLK:0 gbBREFCLK:1 bgStaticControlB:1 cbMGTWidth=1|2|4"},
        {"gt", "FibreChannel", "4",
         "REF_CLK_V_SEL=00;QVZX_ONLY_REFCLK_DYN=x;QVZX_ONLY_BREFCLK_DYN=STATIC;"
         "QVZX_ONLY_BREFCLK=x;QVZX_ONLY_REFCLK=REFCLK2;TERMINATION_IMP=x;SERDES_10B=TRUE;"
         "QVZX_ONLY_BYPASS_PCS=TRUE;SERDES_10B.editable=0;TERMINATION_IMP.editable=0;"
         "REF_CLK_V_SEL.editable=0;QVZX_ONLY_BYPASS_PCS.editable=0",
         "",
         "REF_CLK_V_SEL=1;QVZX_ONLY_REFCLK_DYN=DYNAMIC;QVZX_ONLY_BREFCLK=BREFCLK2;"
         "TERMINATION_IMP=75",
         "cbHalfRate:0 bgImpedence:0 bgRefClkSelectionGT3:0 cbBypassPCS:0 bgStaticControl:0 "
         "gbREFCLK:0 bgStaticControlB:1 shown=1111000011000 guide=DOC1 "
         "cbTransceiver=Custom|Ethernet|FibreChannel|Infiniband|Zephine"},
        // A width picked on GT10 "10G Custom" changes only the PMA speeds.
        {"gt10", "10G Custom", "4", "",
         "rbStaticControl rbREFCLK2 cbUseBREFCLK cbUseREFCLK cbEnablePMA cbMGTWidth=2 "
         "cbPMASpeed=1_16",
         "QVZX_ONLY_REFCLK_DYN=STATIC;QVZX_ONLY_REFCLK=REFCLK2;QVZX_ONLY_USE_BREFCLK=TRUE;"
         "QVZX_ONLY_USE_REFCLK=FALSE;QVZX_ONLY_ENABLE_PMA=TRUE;QVZ_RX_DATA_WIDTH=2;PMA_SPEED=1_16",
         "gbREFCLK:0 gbBREFCLK:1 cbPMASpeed=0_16|1_16|2_16|3_16"},
        {"gt10", "10G Custom", "4",
         "QVZX_ONLY_USE_REFCLK=FALSE;QVZX_ONLY_USE_BREFCLK=TRUE;QVZX_ONLY_ENABLE_PMA=TRUE;"
         "QVZX_ONLY_ENABLE_PMA.editable=0;PMA_SPEED.editable=0",
         "", "", "cbEnablePMA:0 cbPMASpeed:0 gbREFCLK:0 shown=0000111111000 guide=DOC2"},
        // Another type or width reads its block, a type offered at other widths
        // too; one of no block changes nothing. The types offered are those of
        // the family, never obsolete or replaced ones, and always the current one.
        {"gt10", "10G Custom", "4",
         "@as=Z8/GT10_ZEPHINE_8;MGT_DISPLAY_NAME=Zephine_8;@as=G/GT10_3GIO_1;"
         "MGT_DISPLAY_NAME=New 3GIO;@as=E/GT11_X;MGT_DISPLAY_NAME=Eleven",
         "cbTransceiver=Eleven cbRX cbTransceiver=Ethernet", "@use=GT10_10GE_4_INST",
         "cbTransceiver=10G_Custom|Eleven|Ethernet|FibreChannel|Infiniband|OC192|OC48|"
         "PCI_Express|XAUI|Zephine|ZephineX cbMGTWidth=2|4|8"},
        {"gt10", "10G Custom", "4", "", "cbTransceiver=Ethernet cbMGTWidth=8",
         "@use=GT10_10GE_8_INST", "gbBREFCLK:0 cbPMASpeed=2_64|3_64|4_64"},
        {"gt10", "10G Custom", "2", "-PMA_SPEED", "cbTransceiver=OC192", "@use=GT10_OC192_4_INST",
         "cbMGTWidth=4|8"},
        {"gt11", "XAUI", "2", "QVZ_RX_DATA_WIDTH.legal=2|3|4", "cbMGTWidth=3 cbMGTWidth=4",
         "@use=GT11_XAUI_4_INST", "buttonGrpSingleMGT:0"},
        {"gt11", "Custom", "4", "", "radioSingleMGT radioA rbTXGREFCLK rbRXREFCLK2 cbMGTWidth=2",
         "QVZ_GT11_MODE=SINGLE;QVZ_GT11_USE_B=FALSE;TXABPMACLKSEL=GREFCLK;RXPMACLKSEL=REFCLK2;"
         "QVZ_RX_DATA_WIDTH=2",
         "buttonGrpSingleMGT:1"},
        // The clock groups follow the directions only once the user toggles one.
        {"gt11", "Custom", "4",
         "QVZ_GT11_MODE=SINGLE;QVZ_GT11_USE_B=FALSE;TXABPMACLKSEL=REFCLK2;RXPMACLKSEL=x;"
         "QVZ_BOOL_RX_USE=FALSE",
         "", "RXPMACLKSEL=GREFCLK",
         "bgRXRef:1 buttonGrpSingleMGT:1 shown=0000000000111 guide=DOC3 cbTransceiver=Custom|XAUI"},
        {"gt11", "Custom", "4", "QVZ_BOOL_RX_USE=FALSE", "cbTX cbTX radioSingleMGT radioBothMGTs",
         "", "bgRXRef:0 bgTXRef:1 buttonGrpSingleMGT:0"},
        // Empty lists keep the page's values.
        {"gt", "FibreChannel", "2", "RX_DATA_WIDTH.legal=", "", "", "cbMGTWidth="},
        {"gt10", "10G Custom", "4", "PMA_SPEED.legal=;QVZ_PMA_SPEED_4.legal=", "", "",
         "cbPMASpeed="},
    };
    for (const Form& r : rows)
        ExpectForm(r);
}
