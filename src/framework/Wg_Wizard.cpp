/*
 * Runs a dialog that steps the user through an ordered list of pages: a step list on the left, the
 * current page's form in a scroll area inside a stack, and Back, Next, Finish and Cancel buttons
 * below. Each page is kept in an entry with enabled, initialized and visited flags and a reason
 * text, and a page set as the summary is kept last and is entered through an optional callback.
 * Next and Back ask the current page to write itself and then move to the nearest usable page, and
 * goTo repeats those steps. m_busy blocks re-entered navigation while a page handler runs, and
 * every change to the pages or the current index ends in updateChrome, which rebuilds the buttons,
 * title and step list. Each form is adopted when its page is added: key presses pass through
 * eventFilter, and user edits set m_touched, which makes Cancel ask before leaving.
 */
#include "Wg_Wizard.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns a sunken horizontal line owned by parent, used to separate the header, the stack and the
// button row.
QFrame* Rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

Wg_Wizard::Wg_Wizard(QWidget* parent) : QDialog(parent) {
    setObjectName("Wg_Wizard");
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);

    auto* body = new QHBoxLayout;
    // The list of steps tells the user where they are and which pages the
    // current settings leave out.
    m_steps = new QListWidget(this);
    m_steps->setObjectName("pageList");
    m_steps->setSelectionMode(QAbstractItemView::NoSelection);
    m_steps->setFocusPolicy(Qt::NoFocus);
    m_steps->setFrameShape(QFrame::StyledPanel);
    m_steps->setFixedWidth(200);
    m_steps->setWordWrap(true);
    m_steps->setSpacing(3);
    body->addWidget(m_steps);

    auto* right = new QVBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName("pageTitle");
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // The title is 1.3 times the normal size, for example 9 points becoming 11.7.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title->setFont(titleFont);
    right->addWidget(m_title);
    m_note = new QLabel(this);
    m_note->setObjectName("pageNote");
    m_note->setWordWrap(true);
    m_note->setVisible(false);
    right->addWidget(m_note);
    right->addWidget(Rule(this));
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName("pageStack");
    // Shown for a page that has no widget, so the stack never keeps showing the previous page's
    // form.
    m_emptyPage = new QWidget(m_stack);
    m_stack->addWidget(m_emptyPage);
    right->addWidget(m_stack, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    layout->addWidget(Rule(this));

    auto* buttons = new QHBoxLayout;
    m_moreInfo = new QPushButton(tr("More Info"), this);
    m_moreInfo->setObjectName("buttonMoreInfo");
    m_moreInfo->setEnabled(false);
    m_back = new QPushButton(tr("Back"), this);
    m_back->setObjectName("buttonBack");
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_next = new QPushButton(tr("Next"), this);
    m_next->setObjectName("buttonNext");
    m_next->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_next->setLayoutDirection(Qt::RightToLeft); // arrow after the text
    m_finish = new QPushButton(tr("&Finish"), this);
    m_finish->setObjectName("buttonFinish");
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_cancel->setObjectName("buttonCancel");
    m_moreInfo->setText(tr("More &Info"));
    m_moreInfo->setToolTip(tr("Help on this page (F1)"));
    // Enter in a form moves on, as in any wizard; the other buttons must not
    // steal the default when they get the focus.
    for (QPushButton* b : {m_moreInfo, m_back, m_next, m_finish, m_cancel})
        b->setAutoDefault(false);
    // Next starts as the default button; updateChrome hands the default to Finish once there is no
    // page left to move to.
    m_next->setDefault(true);
    // Back and Next carry page titles, so their mnemonics are shortcuts.
    auto* backKey = new QShortcut(QKeySequence(tr("Alt+B")), this);
    // These shortcuts belong to the dialog, so they fire whatever the buttons' state is; back()
    // and next() do not check the buttons themselves.
    connect(backKey, &QShortcut::activated, this, [this] {
        if (m_back->isEnabled())
            back();
    });
    auto* nextKey = new QShortcut(QKeySequence(tr("Alt+N")), this);
    connect(nextKey, &QShortcut::activated, this, [this] {
        if (m_next->isEnabled())
            next();
    });
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, [this] {
        if (m_moreInfo->isEnabled())
            moreInfo();
    });
    // The items are rebuilt by updateChrome, which stores each page's index under Qt::UserRole;
    // goTo ignores targets that are current, unvisited or disabled.
    connect(m_steps, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { goTo(item->data(Qt::UserRole).toInt()); });
    buttons->addWidget(m_moreInfo);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addSpacing(12);
    buttons->addWidget(m_finish);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_moreInfo, &QPushButton::clicked, this, &Wg_Wizard::moreInfo);
    connect(m_back, &QPushButton::clicked, this, &Wg_Wizard::back);
    connect(m_next, &QPushButton::clicked, this, &Wg_Wizard::next);
    connect(m_finish, &QPushButton::clicked, this, &Wg_Wizard::finish);
    // Cancel runs the overridden reject, which asks the page first and then possibly the user.
    connect(m_cancel, &QPushButton::clicked, this, &Wg_Wizard::reject);

    resize(860, 600);
    // With no pages yet, this leaves Back, Next and Finish disabled.
    updateChrome();
}

Wg_Wizard::~Wg_Wizard() {
    // The forms belong to their pages: give them back before the widget tree
    // goes, whichever of the two is destroyed first.
    for (int i = m_stack->count() - 1; i >= 0; --i)
        if (auto* area = qobject_cast<QScrollArea*>(m_stack->widget(i)))
            area->takeWidget();
}

// Returns false for null or an already added page. Once a summary is set, later pages are inserted
// before it so it stays last, and m_current moves with it: pages A,S with S current at 1, adding B
// gives A,B,S with m_current 2.
bool Wg_Wizard::addPage(Wg_WizardPage* page) {
    if (!page || indexOf(page) >= 0)
        return false;
    const int summaryAt = m_summary ? indexOf(m_summary) : -1;
    // A new page starts enabled, with initialized and visited both false and no reason text.
    const Entry entry{page, true, false, false, QString()};
    int at = pageCount();
    if (summaryAt >= 0 && page != m_summary) {
        at = summaryAt;
        m_pages.insert(at, entry);
        if (m_current >= at)
            ++m_current;
    } else {
        m_pages.append(entry);
    }
    // Wrapping the form now, not on first show, lets openingSize measure every form and adopts its
    // controls before the user reaches them.
    if (QWidget* w = page->pageWidget())
        holderFor(w);
    // Page names may feed the Back and Next labels, so the common button width is measured again.
    fitButtonWidths();
    updateChrome();
    return true;
}

// Returns the form inside the current scroll area, or the current widget itself when it is the
// empty page.
QWidget* Wg_Wizard::shownForm() const {
    QWidget* w = m_stack->currentWidget();
    auto* area = qobject_cast<QScrollArea*>(w);
    return area ? area->widget() : w;
}

// Reuses the scroll area already holding this form; adopt runs only when a new area is made, so
// the form's signals are never connected twice.
QWidget* Wg_Wizard::holderFor(QWidget* form) {
    // Each form scrolls on its own, so that the tallest page does not set the
    // height of the dialog (or of every other page) on a small screen.
    for (int i = 0; i < m_stack->count(); ++i)
        if (auto* area = qobject_cast<QScrollArea*>(m_stack->widget(i)))
            if (area->widget() == form)
                return area;
    auto* area = new QScrollArea(m_stack);
    area->setObjectName("pageScrollArea");
    area->setFrameShape(QFrame::NoFrame);
    // The form fills the area's width and height and scrolls only when its size hint is larger
    // than the area.
    area->setWidgetResizable(true);
    area->setWidget(form);
    m_stack->addWidget(area);
    adopt(form);
    return area;
}

namespace {

// Spacers that only push a row's widgets to one side keep no height (or
// width) of their own, so a row whose widgets are hidden leaves no gap.
void FlattenSpacers(QLayout* layout) {
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QSpacerItem* spacer = item->spacerItem()) {
            const QSizePolicy p = spacer->sizePolicy();
            const QSize hint = spacer->sizeHint();
            // Only spacers that expand in exactly one direction change: a horizontal spacer with
            // hint 40x20 becomes 40x0 with a fixed vertical policy.
            if (spacer->expandingDirections() == Qt::Horizontal)
                spacer->changeSize(hint.width(), 0, p.horizontalPolicy(), QSizePolicy::Fixed);
            else if (spacer->expandingDirections() == Qt::Vertical)
                spacer->changeSize(0, hint.height(), QSizePolicy::Fixed, p.verticalPolicy());
        }
        // Recurses through nested layouts and through the layouts of child widgets, so spacers
        // anywhere in the form are flattened.
        FlattenSpacers(item->layout());
        if (QWidget* w = item->widget())
            FlattenSpacers(w->layout());
    }
    // Makes the layout recompute with the changed spacer sizes.
    layout->invalidate();
}

} // namespace

void Wg_Wizard::adopt(QWidget* form) {
    // Routes the form's key presses to eventFilter, where Escape and Enter are handled.
    form->installEventFilter(this);
    FlattenSpacers(form->layout());
    // Room the form does not need goes below its last row, not between rows
    // (unless the form says itself where it goes).
    if (auto* box = qobject_cast<QBoxLayout*>(form->layout());
        box && box->direction() == QBoxLayout::TopToBottom) {
        // The form has placed its spare room itself if its last item is a spacer or any item has a
        // stretch. For three unstretched rows with no trailing spacer, a stretch is added so spare
        // height lands below the third row.
        bool placed = box->count() && box->itemAt(box->count() - 1)->spacerItem();
        for (int i = 0; i < box->count(); ++i)
            placed = placed || box->stretch(i) > 0;
        if (!placed)
            box->addStretch(1);
    }
    // A form made as a dialog would hide itself when it is done; inside the
    // wizard it stays shown.
    if (auto* dialog = qobject_cast<QDialog*>(form))
        connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->setVisible(true); });
    // Only the user's own changes count (the pages load their forms too).
    for (auto* e : form->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, &Wg_Wizard::markTouched);
    // Only checkable buttons count as changes; clicks on plain push buttons leave m_touched as it
    // is.
    for (auto* b : form->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, &Wg_Wizard::markTouched);
    for (auto* c : form->findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, &Wg_Wizard::markTouched);
    // actionTriggered comes from user actions on the slider, not from setValue.
    for (auto* s : form->findChildren<QAbstractSlider*>())
        connect(s, &QAbstractSlider::actionTriggered, this, &Wg_Wizard::markTouched);
    for (auto* s : form->findChildren<QSpinBox*>())
        connect(s, &QSpinBox::valueChanged, this, [this, s] {
            if (s->hasFocus() && !m_busy)
                markTouched();
        });
}

// Once set, m_touched stays true; reject reads it to decide whether to ask before closing.
void Wg_Wizard::markTouched() {
    m_touched = true;
}

// Escape from any form widget runs reject. Return, or Enter with no modifier or only the keypad
// modifier, clicks the default button if it is enabled and is consumed either way, so the form's
// own widgets never receive it; keys with other modifiers pass on.
bool Wg_Wizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            reject();
            return true;
        }
        const bool plain = key->modifiers() == Qt::NoModifier ||
                           (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (defaultButton()->isEnabled())
                defaultButton()->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tries every label the buttons can show on m_next, takes the widest size hint and fixes both
// buttons to it, so they keep one width from page to page. With "Back" at 80 pixels and a page
// name at 130, both buttons become 130 wide.
void Wg_Wizard::fitButtonWidths() {
    int widest = 0;
    // Kept because the loop below overwrites m_next's text.
    const QString back = m_back->text(), next = m_next->text();
    QStringList labels{tr("Back"), tr("Next")};
    for (const auto& e : m_pages)
        if (e.page)
            labels << e.page->pageName() << e.page->pageBackName() << e.page->pageNextName();
    for (const QString& label : labels) {
        m_next->setText(label);
        widest = std::max(widest, m_next->sizeHint().width());
    }
    m_back->setText(back);
    m_next->setText(next);
    m_back->setFixedWidth(widest);
    m_next->setFixedWidth(widest);
}

// Takes the widest and tallest form hints separately, adds the chrome around the stack and a
// scroll bar width, then bounds the result below by minimumSizeHint and above by room. Forms of
// 500x400 and 600x300 give 600x400; with chrome 240x120 and a 16-pixel bar the wish is 856x520.
QSize Wg_Wizard::openingSize(const QSize& room) const {
    QSize form;
    for (int i = 0; i < m_stack->count(); ++i)
        if (auto* area = qobject_cast<QScrollArea*>(m_stack->widget(i)))
            if (QWidget* w = area->widget())
                form = form.expandedTo(w->sizeHint());
    // The chrome around the stack, with room for a vertical scroll bar.
    const QSize chrome = sizeHint() - m_stack->sizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize want(chrome.width() + form.width() + bar, chrome.height() + form.height());
    return want.expandedTo(minimumSizeHint()).boundedTo(room);
}

// Changes every entry with this name. A disabled page is skipped by navigation and greyed in the
// step list with why as its tooltip; an unknown name changes nothing but still refreshes the
// chrome.
void Wg_Wizard::enablePage(const QString& pageName, bool enable, const QString& why) {
    for (auto& e : m_pages)
        if (e.page && e.page->pageName() == pageName) {
            e.enabled = enable;
            e.why = why;
        }
    updateChrome();
}

// Reads the first entry with this name; unknown names give false.
bool Wg_Wizard::isPageEnabled(const QString& pageName) const {
    for (const auto& e : m_pages)
        if (e.page && e.page->pageName() == pageName)
            return e.enabled;
    return false;
}

void Wg_Wizard::enableMoreInfo(bool enable) {
    m_moreInfo->setEnabled(enable);
}

bool Wg_Wizard::isMoreInfoEnabled() const {
    return m_moreInfo->isEnabled();
}

void Wg_Wizard::setPageNote(const QString& text) {
    m_note->setText(text);
    // An empty note is hidden so it leaves no gap under the title.
    m_note->setVisible(!text.isEmpty());
}

Wg_WizardPage* Wg_Wizard::page(int i) const {
    // Returns null for an index out of range, including -1 before the first page is shown.
    return i >= 0 && i < m_pages.size() ? m_pages[i].page.data() : nullptr;
}

Wg_WizardPage* Wg_Wizard::findPage(const QString& pageName) const {
    for (const auto& e : m_pages)
        if (e.page && e.page->pageName() == pageName)
            return e.page;
    return nullptr;
}

int Wg_Wizard::indexOf(const Wg_WizardPage* page) const {
    if (!page)
        return -1;
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].page == page)
            return i;
    return -1;
}

// Moves an added page to the end and keeps m_current on the same page: for S,A,B with m_current 0
// the order becomes A,B,S with m_current 2, and with m_current 2 it becomes 1. A page not yet
// added is only remembered, and addPage later keeps it last.
void Wg_Wizard::setSummaryPage(Wg_WizardPage* page) {
    m_summary = page;
    // Keep it last even when it was added before other pages.
    const int at = indexOf(page);
    if (at >= 0 && at != pageCount() - 1) {
        const Entry e = m_pages.takeAt(at);
        m_pages.append(e);
        if (m_current == at)
            m_current = pageCount() - 1;
        else if (m_current > at)
            --m_current;
    }
    updateChrome();
}

// False for any index when no summary page is set.
bool Wg_Wizard::isSummary(int index) const {
    return m_summary && index >= 0 && index < m_pages.size() && m_pages[index].page == m_summary;
}

// The summary counts as reachable even when disabled; -1 means there is nothing ahead, and
// nextEnabled(-1) gives the first usable page.
int Wg_Wizard::nextEnabled(int from) const {
    for (int i = from + 1; i < m_pages.size(); ++i)
        if (m_pages[i].page && (m_pages[i].enabled || isSummary(i)))
            return i;
    return -1;
}

int Wg_Wizard::prevEnabled(int from) const {
    // from is clamped to the page count, so any larger value starts the search at the last page;
    // from 0 or -1 gives -1.
    for (int i = std::min(from, static_cast<int>(m_pages.size())) - 1; i >= 0; --i)
        if (m_pages[i].page && (m_pages[i].enabled || isSummary(i)))
            return i;
    return -1;
}

void Wg_Wizard::setVisible(bool visible) {
    // Before the window appears, so that it is laid out for the first page.
    if (visible && m_current < 0 && !m_busy) {
        // Room for the window manager's frame and title bar, which the dialog
        // cannot measure before it is shown.
        resize(openingSize(screen() ? screen()->availableGeometry().size() - QSize(16, 48)
                                    : QSize(1024, 700)));
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect room = over       ? over->frameGeometry()
                           : screen() ? screen()->availableGeometry()
                                      : QRect();
        // With no parent window and no screen the rect is invalid, and the position is left as it
        // is.
        if (room.isValid())
            move(room.center() - QPoint(width() / 2, height() / 2));
        const int first = nextEnabled(-1);
        if (first >= 0) {
            // m_busy blocks navigation and the spin box touch check while the first page loads its
            // form.
            m_busy = true;
            if (isSummary(first))
                enterSummary(first);
            else
                showPage(first);
            m_busy = false;
        }
    }
    QDialog::setVisible(visible);
}

// Expects a valid index. More Info and the note are reset before init and onActive run so the page
// can set them again; init runs once per page, onActive on every showing, and then the stack,
// chrome and focus follow before pageShown is emitted.
void Wg_Wizard::showPage(int index) {
    Entry& e = m_pages[index];
    Wg_WizardPage* p = e.page;
    m_current = index;
    // Each page enables More Info for itself when it has help, and says
    // itself what it has to say.
    m_moreInfo->setEnabled(false);
    setPageNote(QString());
    if (!e.initialized) {
        e.initialized = true;
        p->init();
    }
    e.visited = true;
    p->onActive();
    QWidget* w = p->pageWidget();
    m_stack->setCurrentWidget(w ? holderFor(w) : m_emptyPage);
    updateChrome();
    focusFirstInput();
    emit pageShown(index);
}

QPushButton* Wg_Wizard::defaultButton() const {
    // Next while there is a page ahead, otherwise Finish; updateChrome and eventFilter both rely
    // on this choice.
    return m_next->isEnabled() ? m_next : m_finish;
}

void Wg_Wizard::focusFirstInput() {
    QWidget* form = shownForm();
    if (!form)
        return;
    // Follows the focus chain from the form and stops when it leaves the form, taking the first
    // enabled, visible, tab-focusable widget that is not a scroll bar.
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if (!form->isAncestorOf(w))
            break;
        if (w->isEnabled() && w->isVisibleTo(form) && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QScrollBar*>(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Nothing to type into: Enter moves on.
    defaultButton()->setFocus(Qt::TabFocusReason);
}

// Refuses targets out of range, current, unvisited, or disabled and not the summary. Then it steps
// with back() or next() until the target is reached or a step leaves m_current unchanged; before
// starts at -2 so the first step always runs. From page 1 to 4, if page 2's onNext fails the loop
// stops at 2.
void Wg_Wizard::goTo(int index) {
    if (index < 0 || index >= m_pages.size() || index == m_current || !m_pages[index].visited ||
        !(m_pages[index].enabled || isSummary(index)))
        return;
    // Each step writes its page as the buttons do; a page that refuses stops
    // the way and says why.
    for (int before = -2; m_current != index && before != m_current;) {
        before = m_current;
        index < m_current ? back() : next();
    }
}

// Shows the summary even when the callback returns false; the result goes back to finish, which
// then keeps the dialog open.
bool Wg_Wizard::enterSummary(int index) {
    const bool ok = m_enterSummary ? m_enterSummary() : true;
    showPage(index);
    return ok;
}

// onNext returning false keeps the user on the page, and pageWritten is emitted only after a
// successful write; the target is chosen after the write.
void Wg_Wizard::next() {
    Wg_WizardPage* p = currentPage();
    if (m_busy || !p)
        return;
    m_busy = true;
    if (p->onNext()) {
        emit pageWritten(m_current);
        // The page may have enabled or disabled others while writing.
        const int target = nextEnabled(m_current);
        if (target >= 0) {
            if (isSummary(target))
                enterSummary(target);
            else
                showPage(target);
        }
    }
    // Cleared after every branch, including a refused write.
    m_busy = false;
}

void Wg_Wizard::back() {
    Wg_WizardPage* p = currentPage();
    if (m_busy || !p)
        return;
    m_busy = true;
    // Going back writes the page as well; m_leaveSummary is called only when leaving the summary
    // and a page behind it exists.
    if (p->onBack()) {
        emit pageWritten(m_current);
        const int target = prevEnabled(m_current);
        if (target >= 0) {
            if (isSummary(m_current) && m_leaveSummary)
                m_leaveSummary();
            showPage(target);
        }
    }
    m_busy = false;
}

// A page whose onFinish returns true keeps the dialog open. Any other page but the summary emits
// pageWritten and then enters the summary if one is set, closing only if its callback agrees; on
// the summary, or with no page, the dialog is accepted at once.
void Wg_Wizard::finish() {
    Wg_WizardPage* p = currentPage();
    if (m_busy)
        return;
    m_busy = true;
    bool done = true;
    if (p && p->onFinish()) {
        done = false; // the page keeps the dialog
    } else if (p && !isSummary(m_current)) {
        emit pageWritten(m_current);
        // Finishing early goes through the summary as Next would, without
        // writing the pages in between.
        const int summaryAt = indexOf(m_summary);
        if (summaryAt >= 0)
            done = enterSummary(summaryAt);
    }
    m_busy = false;
    if (done)
        accept();
}

void Wg_Wizard::moreInfo() {
    if (Wg_WizardPage* p = currentPage())
        p->onMoreInfo();
}

// Ignored while a handler runs. The page's onCancel can keep the dialog; then, after user edits on
// a visible dialog, the user must confirm, with No as the default answer.
void Wg_Wizard::reject() {
    if (m_busy)
        return;
    if (Wg_WizardPage* p = currentPage()) {
        m_busy = true;
        const bool leave = p->onCancel();
        m_busy = false;
        if (!leave)
            return;
    }
    if (m_touched && isVisible()) {
        QMessageBox ask(QMessageBox::Question, windowTitle(),
                        tr("Leave the wizard?  The changes made in it will be lost."),
                        QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName("confirmCancel");
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    QDialog::reject();
}

// An empty name gives the target page's name, or fallback when there is no target or it has no
// name. A name of a disabled page other than the summary is replaced by the target's name: Next
// named "Output" with Output disabled and "Report" ahead reads "Report". Any other name is
// returned as given.
QString Wg_Wizard::buttonLabel(const QString& name, int target, const QString& fallback) const {
    const Wg_WizardPage* to = page(target);
    if (name.isEmpty())
        return to && !to->pageName().isEmpty() ? to->pageName() : fallback;
    // A name that points at a skipped page would send the user somewhere
    // else than the button says.
    if (to && findPage(name) && !isPageEnabled(name) && findPage(name) != m_summary)
        return to->pageName().isEmpty() ? fallback : to->pageName();
    return name;
}

// Derives everything from m_pages and m_current; with no current page Back, Next and Finish are
// all disabled.
void Wg_Wizard::updateChrome() {
    const Wg_WizardPage* p = currentPage();
    const int before = prevEnabled(m_current);
    const int after = nextEnabled(m_current);
    m_back->setEnabled(p && before >= 0);
    m_next->setEnabled(p && after >= 0);
    m_finish->setEnabled(p != nullptr);
    m_back->setText(p ? buttonLabel(p->pageBackName(), before, tr("Back")) : tr("Back"));
    m_next->setText(p ? buttonLabel(p->pageNextName(), after, tr("Next")) : tr("Next"));
    m_back->setToolTip(tr("Back to %1 (Alt+B)").arg(m_back->text()));
    m_next->setToolTip(tr("On to %1 (Alt+N, Enter)").arg(m_next->text()));
    // Enter moves on while there is a page to go to, and finishes after.
    m_next->setDefault(defaultButton() == m_next);
    m_finish->setDefault(defaultButton() == m_finish);
    m_finish->setToolTip(m_next->isEnabled()
                             ? tr("Finish with the settings so far (Alt+F)")
                             : tr("Write the settings into the design (Alt+F, Enter)"));
    m_title->setText(p ? p->pageName() : QString());

    // The step list is rebuilt from scratch on every call, so nothing set on an item outlives the
    // next refresh.
    m_steps->clear();
    for (int i = 0; i < m_pages.size(); ++i) {
        const Entry& e = m_pages[i];
        if (!e.page)
            continue;
        auto* item = new QListWidgetItem(e.page->pageName(), m_steps);
        const bool on = e.enabled || isSummary(i);
        QFont f = m_steps->font();
        if (i == m_current) {
            f.setBold(true);
            // The current page gets a marker and bold text, and the other names are padded by
            // three spaces to line up under it.
            item->setText(QString::fromUtf8("\u25B8 ") + e.page->pageName());
        } else {
            item->setText(QString::fromUtf8("   ") + e.page->pageName());
        }
        item->setFont(f);
        item->setData(Qt::UserRole, i);
        // Disabled items get no flags, so they cannot be clicked.
        item->setFlags(on ? Qt::ItemIsEnabled : Qt::NoItemFlags);
        if (!on)
            item->setToolTip(e.why.isEmpty() ? tr("Not used with the current settings") : e.why);
        else if (e.visited && i != m_current)
            item->setToolTip(tr("Go to this page"));
    }
}
