#include "TestApp.h"
#include "Wg_Wizard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Logs what the dialog asks of it as "<call><page> " (init, active, next,
// back, finish, cancel, help) and answers by the script: "nA" A refuses Next,
// "bB" B refuses Back, "fB" B keeps the dialog on Finish, "cA" A refuses
// Cancel, "hB" B offers More Info, "xA" A disables B and C while it writes.
class LogPage : public Wg_WizardPage {
public:
    LogPage(Wg_Wizard* wizard, const char* name, const QString& script, QString& log)
        : Wg_WizardPage(wizard), wizard(*wizard), script(script), log(log) {
        setPageName(name);
        setPageWidget(new QLabel(name, wizard));
    }
    void init() override { Log("i"); }
    void onActive() override {
        if (Log("a"); Says("h"))
            wizard.enableMoreInfo(true);
    }
    bool onNext() override {
        if (Log("n"); Says("x"))
            wizard.enablePage("B", false), wizard.enablePage("C", false);
        return !Says("n") && Wg_WizardPage::onNext();
    }
    bool onBack() override { return Log("b"), !Says("b") && Wg_WizardPage::onBack(); }
    bool onFinish() override { return Log("f"), Says("f") || Wg_WizardPage::onFinish(); }
    bool onCancel() override { return Log("c"), !Says("c"); }
    void onMoreInfo() override { Log("h"); }

private:
    bool Says(const char* what) const { return script.contains(what + pageName()); }
    void Log(const char* call) { log += call + pageName() + " "; }
    Wg_Wizard& wizard;
    const QString& script;
    QString& log;
};

// Pages A to D and the summary S, linked as a wizard main links them. S is
// added before B and marked as the summary then; C and D come after it. The
// script may also disable a page ("-B"), delete C ("dC") or fail the first entry
// into the summary ("E"). The hooks log "E " and "L ", the end "OK " or "NO ".
struct Dialog {
    explicit Dialog(const char* given) : script(given) {
        for (const char* name : {"A", "S", "B", "C", "D"}) {
            auto* p = new LogPage(&wizard, name, script, log);
            const int at = QString("ABCDS").indexOf(name);
            p->setPageBackName(QString("-ABCD").mid(at, 1).remove('-'));
            p->setPageNextName(QString("BCDS").mid(at, 1));
            EXPECT_TRUE(wizard.addPage(p));
            wizard.enablePage(name, !script.contains(QString("-") + name));
            if (*name == 'B')
                wizard.setSummaryPage(wizard.findPage("S"));
        }
        wizard.setEnterSummaryHook([this] {
            log += "E ";
            return !script.contains("E") || log.count("E ") > 1;
        });
        wizard.setLeaveSummaryHook([this] { log += "L "; });
        QObject::connect(&wizard, &QDialog::finished, [this](int r) { log += r ? "OK " : "NO "; });
        if (script.contains("dC"))
            delete wizard.findPage("C");
        wizard.show();
    }
    QPushButton* Button(char key) {
        const char* names[] = {"buttonNext", "buttonBack", "buttonFinish", "buttonCancel",
                               "buttonMoreInfo"};
        return wizard.findChild<QPushButton*>(names[QString("NBFCH").indexOf(key)]);
    }
    void Press(const char* keys) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        for (; *keys; ++keys)
            *keys == 'X' ? void(QApplication::sendEvent(&wizard, &escape)) : Button(*keys)->click();
    }
    // The page shown, the Back and Next labels ("!" when disabled), "?" with More Info.
    std::string State() {
        QString s = wizard.currentPage()->pageName();
        for (char key : {'B', 'N'})
            s += " " + Button(key)->text() + (Button(key)->isEnabled() ? "" : "!");
        return (s + (Button('H')->isEnabled() ? " ?" : "")).toStdString();
    }
    bool app = (TestApp(), true);
    QString script, log;
    Wg_Wizard wizard;
};

} // namespace

TEST(Wizard, ButtonsNameWhereTheyLeadPastDisabledPages) {
    Dialog d("-B hC");
    // clang-format off
    const std::pair<const char*, const char*> steps[] = {{"", "A Back! C"}, {"N", "C A D ?"},
        {"N", "D C S"}, {"N", "S D Next!"}, {"N", "S D Next!"}, {"B", "D C S"}, {"B", "C A D ?"},
        {"B", "A Back! C"}, {"B", "A Back! C"}};
    // clang-format on
    for (const auto& [keys, state] : steps) {
        d.Press(keys);
        EXPECT_EQ(d.State(), state);
        EXPECT_EQ(qobject_cast<QLabel*>(d.wizard.shownForm())->text().toStdString()[0], state[0]);
    }
    d.wizard.enablePage("B", true);
    d.Press("N");
    EXPECT_EQ(d.State(), "B A C");
    EXPECT_EQ(d.log.toStdString(),
              "iA aA nA iC aC nC iD aD nD E iS aS bS L aD bD aC bC aA nA iB aB ");
    EXPECT_FALSE(d.wizard.addPage(d.wizard.page(0)) || d.wizard.addPage(nullptr));
}

TEST(Wizard, PagesDecideWhetherTheDialogMovesAndFinishGoesThroughTheSummary) {
    const std::string toS = "iA aA nA iB aB nB iC aC nC iD aD nD E iS aS ";
    // clang-format off
    const struct { const char* script; const char* keys; std::string log; } rows[] = {
        {"", "NBN", "iA aA nA iB aB bB aA nA aB "}, {"nA", "N", "iA aA nA "},
        {"bB", "NB", "iA aA nA iB aB bB "}, {"xA", "NB", "iA aA nA iD aD bD aA "},
        {"dC", "NN", "iA aA nA iB aB nB iD aD "}, {"", "NNNNBNB", toS + "bS L aD nD E aS bS L aD "},
        {"bS", "NNNNB", toS + "bS "}, {"-S", "NNNN", toS}, {"", "NNNNF", toS + "fS OK "},
        {"", "NF", "iA aA nA iB aB fB E iS aS OK "}, {"E", "NFF", "iA aA nA iB aB fB E iS aS fS OK "},
        {"fB", "NF", "iA aA nA iB aB fB "}, {"cA", "CX", "iA aA cA cA "}, {"", "X", "iA aA cA NO "},
        {"hB", "HNHC", "iA aA nA iB aB hB cB NO "}};
    // clang-format on
    for (const auto& r : rows) {
        Dialog d(r.script);
        d.Press(r.keys);
        EXPECT_EQ(d.log.toStdString(), r.log) << r.script << " " << r.keys;
    }
}

TEST(Wizard, EachFormIsDeletedOnceByItsPageWhicheverGoesFirst) {
    TestApp();
    for (bool wizardFirst : {true, false}) {
        auto* wizard = new Wg_Wizard;
        auto* page = new Wg_WizardPage(nullptr);
        QPointer<QWidget> form = new QLabel("form", wizard);
        page->setPageWidget(form);
        wizard->addPage(page);
        wizard->show();
        if (wizardFirst) {
            delete wizard;
            EXPECT_TRUE(form && !form->parent()) << "the page still holds its form";
            delete page;
        } else {
            delete page;
            delete wizard;
        }
        EXPECT_FALSE(form);
    }
}
