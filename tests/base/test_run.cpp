#include "DialogDriver.h"
#include "Qvz_WizMain.h"
#include "Wg_SummaryPage.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// A wizard without pages; the summary's finish routine fails when told to.
struct Main : Qvz_WizMain {
    explicit Main(bool fails) : Qvz_WizMain("Main", false), fails(fails) {}
    bool DoFinishAtSummaryStart() override { return !fails; }
    bool fails;
};

} // namespace

// A window run without pages shows the summary alone: messages come up in a
// box over the dialog, help in a window beside it that goes with the dialog.
// Finish completes the run, unless the summary is incomplete; Cancel refuses.
TEST(WindowRun, MessagesHelpAndTheEnd) {
    TestApp();
    const char* incomplete = "\nThe ports, pins and bonded copies could not be completed.\n";
    // clang-format off
    const struct { const char* end; bool fails; int result; std::string summary; } rows[] = {
        {"buttonFinish", false, Qvz_RunCompleted, "\n"}, {"buttonCancel", false, Qvz_RunRefused, "\n"},
        {"buttonFinish", true, Qvz_RunRefused, incomplete}};
    // clang-format on
    for (const auto& r : rows) {
        Qvz_WizData data;
        Main main(r.fails);
        Qvz_MessageBoxSink sink(&main);
        Qvz_HelpWindow help(&main);
        main.SetWizData(&data);
        main.SetMessageSink(&sink);
        main.SetHelpHandler(&help);
        EXPECT_EQ(main.Run(), Qvz_RunCompleted); // in batch, where help opens nothing
        main.InvokeMoreInfo("qvz_mgttx");
        EXPECT_EQ(help.Window(), nullptr);
        main.SetRunMode(Qvz_RunMode::Window);
        std::string seen;
        auto box = [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seen += b->text().toStdString() + (b->icon() == QMessageBox::Critical ? "!" : ".") +
                    (b->parentWidget() == main.GetWizard() ? " " : "? ");
            b->accept();
        };
        DialogDriver driver({[&] { main.IssueMessage("Bad", true, false, false); }, box,
                             [&] { main.IssueMessage("Note", false, false, false); }, box,
                             [&] {
                                 main.InvokeMoreInfo("qvz_mgttx");
                                 QWidget* w = help.Window();
                                 seen += w->windowTitle().toStdString() +
                                         (w->parentWidget() == main.GetWizard() ? " " : "? ");
                                 auto* s = static_cast<Wg_SummaryPage*>(main.GetSummaryPage());
                                 seen += s->summaryText().toStdString();
                                 Click(r.end);
                             }});
        driver.Start();
        EXPECT_EQ(main.Run(), r.result);
        EXPECT_EQ(seen,
                  "Bad! Note. Help: Transmitter Setup No transceiver block is active." + r.summary);
        EXPECT_TRUE(driver.Done() && !help.Window() && !main.GetWizard());
        EXPECT_EQ(main.EndedIncomplete(), r.fails);
        EXPECT_EQ(main.GetMessages().size(), 2u);
    }
    testing::internal::CaptureStderr();
    Qvz_StderrSink().Show({"bad", true});
    Qvz_StderrSink().Show({"fine"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: bad\nnote: fine\n");
}
