#include "Design.h"
#include "Qvz_MGTWizPage.h"
#include "Wg_Wizard.h"

#include <QComboBox>
#include <functional>

using P = Qvz_MGTWizPage;

TEST(WizMain, FindsAndNamesTheTransceiverBlock) {
    // The three sample targets in one: GT10 blocks, then GT, then GT11.
    Qvz_WizData d = vt::Target("gt10", "OC48", "2");
    vt::Edit(d, "MGT_DISPLAY_NAME=;QVZ_OLD_DISPLAY_NAME=Old OC48");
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
        main.m_supportsMGT3 = r.families & 1;
        main.m_supportsMGT10 = r.families & 2;
        main.m_supportsMGT11 = r.families & 4;
        Qvz_Block* b = main.GetBlock(&d, r.type, r.width, r.any);
        EXPECT_EQ(b ? b->GetName().str() + " " + main.GetBlkPrimName(b).str() : "", r.block)
            << r.families << " " << r.type << r.width;
    }
    EXPECT_TRUE(!Qvz_MGTWizMain("w", false).GetBlock(nullptr, "Custom", "4", true) &&
                Qvz_MGTWizMain::GetBlkPrimName(nullptr) == "");
    Qvz_MGTWizMain::ClearPinSigBitAttrs(nullptr);
}

TEST(WizMain, LinksThePagesInTheDialog) {
    vt::Run run(vt::Target("gt10"), Qvz_RunMode::Window);
    Wg_Wizard wizard;
    EXPECT_TRUE(run.main.BuildDialog(&wizard));
    EXPECT_EQ(wizard.windowTitle(), "Velomux Wizard");
    std::string names;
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
    EXPECT_FALSE(bare.main.BuildDialog(nullptr));
    EXPECT_EQ(bare.Messages(), "");
}

TEST(WizMain, BatchRunsStopAtTheFirstRefusalAndCopiesLeaveThePagesBehind) {
    vt::Run run{Qvz_WizData()};
    EXPECT_TRUE(run.main.Run() == Qvz_RunRefused && run.main.GetPage(0));
    EXPECT_EQ(run.main.GetFailedPageTitle(), "General Setup");
    EXPECT_EQ(run.main.GetMessages().size(), 2u) << "each run keeps only its own messages";
    Qvz_MGTWizMain copy(run.main);
    EXPECT_TRUE(!copy.GetPage(0) && copy.GetWizData() == &run.data && copy.GetMessages().empty());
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
        ASSERT_TRUE(run.Page(0)->DoBatchPage());
        vt::Edit(run.data, "CHAN_BOND_MODE=MASTER");
        EXPECT_EQ(run.main.FinishRun(), 0);
        EXPECT_EQ(used(), mode == Qvz_RunMode::Batch ? 4 : 1);
        EXPECT_EQ(run.data.GetSignals().empty(), mode == Qvz_RunMode::Window);
        EXPECT_TRUE(run.main.EnterSummary());
        EXPECT_EQ(used(), 4);
        run.main.LeaveSummary();
        EXPECT_EQ(used(), 1);
        run.main.m_pPages[5].reset();
        run.main.LeaveSummary();
        EXPECT_FALSE(run.main.EnterSummary());
        EXPECT_EQ(run.Messages(), "Internal Error:  Qvz_MGTRCB page pointer is null\n");
        run.main.m_pPages[0].reset();
        EXPECT_TRUE(!run.main.EnterSummary() && run.main.FinishRun() == 0);
    }
}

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
             Qvz_Attribute a("A", t);
             if (n >= 0)
                 P::SetBinaryValue(&a, t, n);
             return (n >= 0 ? a.GetValue().str() + "=" : "") + P::GetBinaryValue(&a).str();
         }},
        {'E', [](const char* t, int) {
             Qvz_WizData d = vt::Target("gt10");
             vt::Edit(d, t);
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
    EXPECT_TRUE(P::TextFrom("abc", 3) == "" && P::GetBinaryValue(nullptr) == "");
    P::SetBinaryValue(nullptr, "1", true);
    Qvz_Block b("I", "GT_X", Qvz_Family::GT);
    P::SetIfPresent(b.AddAttribute("OFF", "FALSE") ? &b : nullptr, "OFF", P::BoolText(true));
    P::SetIfPresent(&b, "MISSING", P::BoolText(false));
    EXPECT_TRUE(P::IsTrue(&b, "OFF") && !P::IsTrue(&b, "MISSING") && !P::IsTrue(nullptr, "OFF"));
    EXPECT_TRUE(b.GetAttributes().size() == 1 && std::string(P::BoolText(false)) == "FALSE");
    TestApp();
    QComboBox combo;
    combo.addItems({"1", "Custom"});
    EXPECT_TRUE(!P::SetComboBoxText(&combo, "custom") && P::SetComboBoxText(&combo, "Custom"));
    EXPECT_TRUE(combo.currentIndex() == 1 && P::GetComboBoxIndex(nullptr, "1") == -1);
}
