// The whole dialog on every sample target, as a user drives it: each page
// fits without a horizontal scroll bar on a 1366 x 768 screen (at 100 % and
// 125 %), the first input has the focus, Enter moves on and finishes on the
// summary, and Escape cancels, asking first once something was changed.

#include "Design.h"
#include "DialogDriver.h"
#include "Wg_SummaryPage.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>

namespace {

void Key(QWidget* to, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
}

QScrollArea* Area(Wg_Wizard& w) {
    return qobject_cast<QScrollArea*>(w.shownForm()->parentWidget()->parentWidget());
}

struct Dialog : vt::Run {
    explicit Dialog(const char* target) : Run(vt::Target(target), Qvz_RunMode::Window) {
        main.BuildDialog(&wizard);
        wizard.show();
    }
    Wg_Wizard wizard;
};

} // namespace

TEST(Dialog, EveryPageFitsTakesTheFocusAndEnterMovesOn) {
    for (const char* target : {"gt", "gt10", "gt11"}) {
        Dialog d(target);
        Wg_Wizard& w = d.wizard;
        for (int page = 0; page < 8 && w.isVisible(); ++page) {
            SCOPED_TRACE(std::string(target) + " " + vt::Str(w.currentPage()->pageName()));
            for (const QSize room : {QSize(1350, 720), QSize(1077, 566)}) {
                w.resize(w.openingSize(room));
                QApplication::processEvents();
                EXPECT_FALSE(Area(w)->horizontalScrollBar()->isVisible()) << room.width();
            }
            QWidget* focus = w.focusWidget();
            ASSERT_TRUE(focus);
            const bool summary = w.currentPage() == w.summaryPage();
            EXPECT_TRUE(summary || w.shownForm()->isAncestorOf(focus));
            const int before = w.currentIndex();
            Key(focus, Qt::Key_Return);
            EXPECT_TRUE(summary ? w.result() == QDialog::Accepted && !w.isVisible()
                                : w.currentIndex() > before);
        }
        EXPECT_EQ(d.Messages(), "");
    }
}

TEST(Dialog, EscapeCancelsAndAsksFirstAfterAChange) {
    for (bool leave : {false, true}) {
        Dialog d("gt10");
        Wg_Wizard& w = d.wizard;
        Click("buttonNext");
        Click("buttonNext"); // the comma page: its form is a dialog of its own
        // A visited step of the list goes back there and on again.
        auto* steps = w.findChild<QListWidget*>("pageList");
        emit steps->itemClicked(steps->item(0));
        EXPECT_EQ(w.currentIndex(), 0);
        emit steps->itemClicked(steps->item(2));
        auto* entry = w.shownForm()->findChild<QLineEdit*>("lePCV");
        Key(entry, Qt::Key_Backspace);
        QString asked;
        DialogDriver driver({[&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            asked = box ? box->objectName() : "";
            if (box)
                box->button(leave ? QMessageBox::Yes : QMessageBox::No)->click();
        }});
        driver.Start();
        Key(entry, Qt::Key_Escape);
        EXPECT_EQ(vt::Str(asked), "confirmCancel");
        EXPECT_EQ(w.isVisible(), !leave);
        EXPECT_TRUE(w.shownForm()->isVisible() || leave) << "the form stays in the dialog";
    }
}

// The summary tells what the run changed and which page wrote it, on a block
// that finishing renames (a GT11 pair).
TEST(Dialog, SummaryListsTheChangesByPage) {
    Dialog d("gt11");
    Click("buttonNext");
    d.wizard.shownForm()->findChild<QAbstractButton*>("cbCRC")->click();
    for (int i = 0; i < 6; ++i)
        Click("buttonNext");
    const QString text = static_cast<Wg_SummaryPage*>(d.wizard.summaryPage())->summaryText();
    EXPECT_TRUE(text.contains("Transmitter Setup:\n    QVZ_TXCRC_USE: FALSE -> TRUE\n"))
        << vt::Str(text);
    EXPECT_FALSE(text.contains("(new)"));
}
