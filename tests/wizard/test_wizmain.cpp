/*
 * Tests Qvz_MGTWizMain on sample targets. GetBlock is checked against family flags, type, width
 * and the any flag on data merged from all three targets. The tests also cover how BuildDialog
 * links the pages, how a batch run that is refused leaves its state behind, and what copying or
 * assigning a Qvz_MGTWizMain keeps. The last test shows how FinishRun, EnterSummary and
 * LeaveSummary change which blocks are used, and what happens once a page pointer is reset.
 */
#include "Design.h"
#include "Wg_Wizard.h"

TEST(WizMain, FindsAndNamesTheTransceiverBlock) {
    // The three sample targets in one: GT10 blocks, then GT, then GT11.
    Qvz_WizData d = vt::Target("gt10", "OC48", "2");
    // An empty display name plus an old one means "Old OC48" finds the GT10 OC48 block, while the
    // table expects plain "OC48" to find nothing.
    vt::Edit(d, "MGT_DISPLAY_NAME=;QVZ_OLD_DISPLAY_NAME=Old OC48");
    // Copies every block of the GT and GT11 targets into d, so one data set holds all three
    // families.
    for (const Qvz_WizData& other : {vt::Target("gt"), vt::Target("gt11")})
        for (const auto& b : other.GetBlocks())
            d.CopyBlock(b.get(), b->GetName());
    // Families: 1 GT, 2 GT10, 4 GT11. The block found, and the name it goes by.
    // clang-format off
    const struct { int families; const char* type; const char* width; bool any; const char* block; } rows[] = {
        {2, "Ethernet", "4", false, "GT10_10GE_4_INST GT10_10GE_4"}, {2, "Ethernet", "1", false, ""},
        {2, "Ethernet", "1", true, "GT10_10GE_2_INST GT10_10GE_2"}, {2, "ethernet", "4", false, ""},
        {2, "10G Custom", "1", false, "GT10_CUSTOM_INST GT10_CUSTOM"},
        {2, "Old OC48", "2", false, "GT10_OC48_2_INST GT10_OC48_2"}, {2, "OC48", "2", false, ""},
        {1, "Ethernet", "1", false, "GT_ETHERNET_INST GT_ETHERNET_4"},
        {1, "Custom", "1", false, "GT_CUSTOM_INST GT_CUSTOM"},
        {3, "Ethernet", "1", false, "GT10_10GE_2_INST GT10_10GE_2"},
        {4, "XAUI", "4", false, "GT11_XAUI_4_INST GT11_XAUI_4"}, {0, "Ethernet", "4", true, ""}};
    // clang-format on
    for (const auto& r : rows) {
        Qvz_MGTWizMain main("w", false);
        // families is a bit mask: 1 enables GT, 2 GT10, 4 GT11. For example, 3 enables GT and
        // GT10, and the Ethernet width 1 row still gets the GT10 block, while 0 finds nothing even
        // with any set.
        main.m_supportsMGT3 = r.families & 1;
        main.m_supportsMGT10 = r.families & 2;
        main.m_supportsMGT11 = r.families & 4;
        Qvz_Block* b = main.GetBlock(&d, r.type, r.width, r.any);
        // The expected text joins the block name and its primitive name, and is empty when no
        // block is found.
        EXPECT_EQ(b ? b->GetName().str() + " " + main.GetBlkPrimName(b).str() : "", r.block)
            << r.families << " " << r.type << r.width;
    }
    // Null data yields no block, and a null block yields an empty primitive name.
    EXPECT_TRUE(!Qvz_MGTWizMain("w", false).GetBlock(nullptr, "Custom", "4", true) &&
                Qvz_MGTWizMain::GetBlkPrimName(nullptr) == "");
}

TEST(WizMain, LinksThePagesInTheDialog) {
    vt::Run run(vt::Target("gt10"), Qvz_RunMode::Window);
    Wg_Wizard wizard;
    EXPECT_TRUE(run.main.BuildDialog(&wizard));
    EXPECT_EQ(wizard.windowTitle(), "Velomux Wizard");
    std::string names;
    // Each page is written as back<name>next, so the expected text checks the chain in both
    // directions: the first page has no back name and the summary has no next name.
    for (int i = 0; i < wizard.pageCount(); ++i)
        names += vt::Str(wizard.page(i)->pageBackName() + "<" + wizard.page(i)->pageName() + ">" +
                         wizard.page(i)->pageNextName() + "\n");
    EXPECT_EQ(names,
              "<General Setup>Transmitter Setup\n"
              "General Setup<Transmitter Setup>Receiver Comma Detect Setup\n"
              "Transmitter Setup<Receiver Comma Detect Setup>Receiver Setup\n"
              "Receiver Comma Detect Setup<Receiver Setup>Receiver Clock Correction Setup\n"
              "Receiver Setup<Receiver Clock Correction Setup>Receiver Channel Bonding Setup\n"
              "Receiver Clock Correction Setup<Receiver Channel Bonding Setup>Summary\n"
              "Receiver Channel Bonding Setup<Summary>\n");
    // Without a parent no page makes its controller, and none is linked.
    vt::Run bare(vt::Target("gt10"), Qvz_RunMode::Window);
    // A null parent makes BuildDialog return false without logging any message.
    EXPECT_FALSE(bare.main.BuildDialog(nullptr));
    EXPECT_EQ(bare.Messages(), "");
}

TEST(WizMain, BatchRunsStopAtTheFirstRefusalAndCopiesLeaveThePagesBehind) {
    // Empty wizard data makes the first page refuse, which stops the batch run there.
    vt::Run run{Qvz_WizData()};
    EXPECT_TRUE(run.main.Run() == Qvz_RunRefused && run.main.GetPage(0));
    EXPECT_EQ(run.main.GetFailedPageTitle(), "General Setup");
    EXPECT_EQ(run.main.GetMessages().size(), 2u) << "each run keeps only its own messages";
    // The copy shares the data pointer but has no pages and no messages.
    Qvz_MGTWizMain copy(run.main);
    EXPECT_TRUE(!copy.GetPage(0) && copy.GetWizData() == &run.data && copy.GetMessages().empty());
    // Assignment likewise drops the pages and the failed page title.
    run.main = copy;
    EXPECT_TRUE(!run.main.GetPage(0) && run.main.GetFailedPageTitle() == "");
}

TEST(WizMain, RunsTheFinishRoutineAtTheSummaryOrAtTheEndOfABatchRun) {
    for (Qvz_RunMode mode : {Qvz_RunMode::Batch, Qvz_RunMode::Window}) {
        vt::Run run(vt::Target("gt10", "XAUI", "4"), mode);
        auto used = [&run] { // the master and its bonded copies
            return std::count_if(run.data.GetBlocks().begin(), run.data.GetBlocks().end(),
                                 [](const auto& b) { return b->IsUsed(); });
        };
        // Page 0 must pass its batch step before the finish routine can be checked.
        ASSERT_TRUE(run.Page(0)->DoBatchPage());
        vt::Edit(run.data, "CHAN_BOND_MODE=MASTER");
        EXPECT_EQ(run.main.FinishRun(), 0);
        // In a batch run FinishRun marks the master and its three bonded copies as used, while in
        // a window run only the master is used until the summary is entered.
        EXPECT_EQ(used(), mode == Qvz_RunMode::Batch ? 4 : 1);
        EXPECT_EQ(run.data.GetSignals().empty(), mode == Qvz_RunMode::Window);
        // Entering the summary uses all four blocks, and leaving it falls back to one.
        EXPECT_TRUE(run.main.EnterSummary());
        EXPECT_EQ(used(), 4);
        run.main.LeaveSummary();
        EXPECT_EQ(used(), 1);
        // Without page 5, EnterSummary fails and logs the internal error checked below.
        run.main.m_pPages[5].reset();
        run.main.LeaveSummary();
        EXPECT_FALSE(run.main.EnterSummary());
        EXPECT_EQ(run.Messages(), "Internal Error:  Qvz_MGTRCB page pointer is null\n");
        run.main.m_pPages[0].reset();
        // With page 0 reset, EnterSummary still fails, while FinishRun still returns 0.
        EXPECT_TRUE(!run.main.EnterSummary() && run.main.FinishRun() == 0);
    }
}
