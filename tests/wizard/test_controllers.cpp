/*
 * Smoke test for the GT10 target: the transmitter controller shows the CRC field when active, the
 * dialog's Next button leaves General Setup for Transmitter Setup, and one transmitter step row is
 * checked.
 */
#include "GuiRig.h"
#include "HostRunner.h"
#include "Qvz_MGTTransmitterGui.h"

TEST(Smoke, Rigs) {
    vt::GuiRig<Qvz_MGTTransmitterGui> t(vt::Target("gt10"), Qvz_MGTWizMain::kTransmitter);
    t.gui->onActive();
    EXPECT_TRUE(t.Shown("leCRCinit"));
    vt::DialogRig d(vt::Target("gt10", "Ethernet", "2"));
    EXPECT_EQ(d.PageName(), "General Setup");
    d.Button("buttonNext");
    EXPECT_EQ(d.PageName(), "Transmitter Setup");
    vt::StepRow r{"gt10", nullptr, "4", "TX_CRC_USE=TRUE", "", ""};
    vt::ExpectStep(Qvz_MGTWizMain::kTransmitter, r);
}
