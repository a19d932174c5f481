/*
 * Shared behaviour of the transceiver wizard pages: entries checked against a pattern with a live
 * warning mark, the sequence of page activation, and the Back, Next and Finish paths that move
 * widget values into the design data. onActive reads the page, updates controls and tooltips, then
 * snapshots each entry's text. PassingEntriesToData later uses that snapshot so Back can leave
 * with refused entries passing their shown values. Next and Finish instead stop at the first
 * refused entry that the user can reach. The static helpers show, hide and enable groups of
 * widgets by attribute or flag.
 */
#include "Qvz_MGTPageGui.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTText.h"
#include "Qvz_MGTWizPage.h"
#include "Qvz_WizMain.h"
#include "Wg_Wizard.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>

// The entry and message are stored even for a null entry, and CheckEntries and the snapshot loops
// skip null entries.
void Qvz_MGTPageGui::LEValidator::Setup(QLineEdit* lineEdit, const char* pattern,
                                        const Port::StringBase& message) {
    m_pLineEdit = lineEdit;
    m_message = message;
    if (!lineEdit)
        return;
    // Only a validator owned by the entry is deleted; one owned elsewhere is left to its owner.
    const QValidator* old = lineEdit->validator();
    lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8(pattern)), lineEdit));
    // Pages that set their entries up again on every activation must not
    // pile up validators.
    if (old && old->parent() == lineEdit)
        delete old;
    // The entry shows at once, while the user types, that its text will be
    // refused, and why.
    auto* mark = lineEdit->findChild<QAction*>("invalidMark", Qt::FindDirectChildrenOnly);
    // The mark and its textChanged connection are made once per entry and found again by object
    // name, so later Setups change only its tooltip and visibility and never double the
    // connection.
    if (!mark) {
        mark = lineEdit->addAction(lineEdit->style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                   QLineEdit::TrailingPosition);
        mark->setObjectName("invalidMark");
        // The mark is the connection's context, so the connection ends when the mark is destroyed.
        QObject::connect(lineEdit, &QLineEdit::textChanged, mark,
                         [lineEdit, mark] { mark->setVisible(!lineEdit->hasAcceptableInput()); });
    }
    mark->setToolTip(message.ToQString());
    // Visibility is set here as well, because a new validator emits no textChanged, yet it may
    // already refuse the current text.
    mark->setVisible(!lineEdit->hasAcceptableInput());
}

// A negative or zero entry count gives no entries.
Qvz_MGTPageGui::Qvz_MGTPageGui(Qvz_MGTWizPage* page, QWidget* parent, int entryCount,
                               const Port::StringBase& helpKey)
    : Wg_WizardPage(parent), m_entries(entryCount > 0 ? entryCount : 0), m_pBasePage(page),
      m_helpKey(helpKey) {}

Qvz_MGTPageGui::~Qvz_MGTPageGui() = default;

const Qvz_MGTPageGui::LEValidator& Qvz_MGTPageGui::Entry(int index) const {
    // Every bad index returns the same static default entry instead of failing.
    static const LEValidator none;
    return index >= 0 && index < EntryCount() ? m_entries[index] : none;
}

void Qvz_MGTPageGui::UpdateData(bool save) {
    if (save)
        WidgetsToData();
    else
        DataToWidgets();
}

void Qvz_MGTPageGui::onActive() {
    // m_active stays false while the page reads data and sets its controls, and becomes true only
    // once they are all filled.
    m_active = false;
    ReadPage();
    UpdateControls();
    ShowControlTips();
    m_active = true;
    // The snapshot follows ReadPage and UpdateControls, so it holds the values as shown. Its
    // positions match m_entries, with an empty string for an entry that has no line edit.
    m_shownTexts.clear();
    for (const LEValidator& e : m_entries)
        m_shownTexts.push_back(e.m_pLineEdit ? e.m_pLineEdit->text() : QString());
    EnableMoreInfo();
    NoteGreyedGroups();
}

void Qvz_MGTPageGui::NoteGreyedGroups() {
    QWidget* form = pageWidget();
    Qvz_WizMain* main = m_pBasePage ? m_pBasePage->m_pWizMain : nullptr;
    const Qvz_Block* block = ActiveBlock();
    if (!form || !main || !main->m_pWizard || !block)
        return;
    QStringList greyed;
    // A group is listed only when it is greyed itself: a group inside a disabled parent, a hidden
    // group or an untitled group is left out, so one disabled outer box does not name every box
    // within it.
    for (const QGroupBox* g : form->findChildren<QGroupBox*>())
        if (!g->isEnabled() && g->isVisibleTo(form) && g->parentWidget()->isEnabled() &&
            !g->title().isEmpty())
            greyed << g->title();
    if (greyed.isEmpty())
        return;
    QString type = block->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME).ToQString();
    // A block without a display name is named by its primitive.
    if (type.isEmpty())
        type = block->GetPrimitiveName().ToQString();
    // Both inserted texts are HTML-escaped because the note is rich text.
    main->m_pWizard->setPageNote(
        tr("<i>%1: the %2 block fixes these settings, or another choice on this page "
           "switches them off; their tooltips say which.</i>")
            .arg(greyed.join(", ").toHtmlEscaped(), type.toHtmlEscaped()));
}

void Qvz_MGTPageGui::PassingEntriesToData() {
    // An entry the page would refuse gives the value it showed when the page
    // was entered (the block's), and keeps the user's text and its mark.
    std::vector<std::pair<QLineEdit*, QString>> refused;
    // Before the first onActive the snapshot is empty, so every entry passes as typed.
    for (std::size_t i = 0; i < m_entries.size() && i < m_shownTexts.size(); ++i) {
        QLineEdit* le = m_entries[i].m_pLineEdit;
        if (!le || le->hasAcceptableInput())
            continue;
        refused.emplace_back(le, le->text());
        // Signals are blocked so that the mark's textChanged handler does not run; the mark stays
        // shown for the refused text.
        const QSignalBlocker quiet(le);
        le->setText(m_shownTexts[i]);
    }
    // The page's data must be written while the shown values are in place, between swapping them
    // in and restoring the user's text.
    WidgetsToData();
    for (const auto& [le, text] : refused) {
        const QSignalBlocker quiet(le);
        le->setText(text);
    }
}

// Back never stops on a refused entry; only a failing WritePage keeps the page.
bool Qvz_MGTPageGui::onBack() {
    PassingEntriesToData();
    if (!WritePage())
        return false;
    return Wg_WizardPage::onBack();
}

bool Qvz_MGTPageGui::onNext() {
    // When the check fails, CheckEntries has already issued the entry's message and focused it.
    if (!CheckEntries())
        return false;
    WidgetsToData();
    if (!WritePage())
        return false;
    return Wg_WizardPage::onNext();
}

// Unlike onBack and onNext, a failed check or write here returns true rather than false.
bool Qvz_MGTPageGui::onFinish() {
    if (!CheckEntries())
        return true;
    WidgetsToData();
    if (!WritePage())
        return true;
    return Wg_WizardPage::onFinish();
}

void Qvz_MGTPageGui::onMoreInfo() {
    if (m_pBasePage)
        m_pBasePage->InvokeMoreInfo(m_helpKey);
}

void Qvz_MGTPageGui::SetPageForm(const QString& title, QWidget* form) {
    setPageName(title);
    setPageWidget(form);
}

void Qvz_MGTPageGui::SetupEntry(int index, QLineEdit* lineEdit, const char* pattern,
                                const Port::StringBase& message) {
    if (index >= 0 && index < EntryCount())
        m_entries[index].Setup(lineEdit, pattern, message);
}

// Disabled entries and entries hidden within the page form are skipped, so an entry the user
// cannot reach never stops the page. Only the first refused entry is reported, with its own
// message.
bool Qvz_MGTPageGui::CheckEntries() {
    for (const LEValidator& e : m_entries) {
        QLineEdit* le = e.m_pLineEdit;
        if (!le || !le->isEnabled() || le->hasAcceptableInput())
            continue;
        // Visibility is tested relative to the page form, so the test holds even while the page
        // itself is not shown.
        if (pageWidget() && !le->isVisibleTo(pageWidget()))
            continue;
        if (m_pBasePage)
            m_pBasePage->IssueMessage(e.m_message, false, false, false);
        le->setFocus();
        return false;
    }
    return true;
}

void Qvz_MGTPageGui::FillComboBox(QComboBox* combo, const Qvz_Attribute* attribute) {
    if (!combo)
        return;
    // The box is cleared first, so a null attribute leaves it empty rather than holding the
    // previous values.
    combo->clear();
    if (!attribute)
        return;
    for (const Port::StringBase& v : attribute->GetLegalValues().Items())
        combo->addItem(v.ToQString());
}

void Qvz_MGTPageGui::ReadComboBox(const QComboBox* combo, Port::StringBase& field) {
    // With no current item (index -1, as in an empty box) the field keeps its value.
    if (combo && combo->currentIndex() >= 0)
        field = Port::StringBase::FromQString(combo->currentText());
}

Qvz_Block* Qvz_MGTPageGui::ActiveBlock() const {
    return m_pBasePage && m_pBasePage->m_pWizData ? m_pBasePage->m_pWizData->GetActiveBlock()
                                                  : nullptr;
}

void Qvz_MGTPageGui::EnableMoreInfo() {
    // The dialog is absent when a test drives the controller on its own.
    Qvz_WizMain* main = m_pBasePage ? m_pBasePage->m_pWizMain : nullptr;
    if (main && main->m_pWizard)
        main->m_pWizard->enableMoreInfo(true);
}

void Qvz_MGTPageGui::ShowControlTips() {
    Qvz_MGTControlTips::Apply(pageWidget(), ActiveBlock(), ControlTips());
}

// A missing attribute hides the row; a present one shows it and enables it only when on is set and
// the attribute is editable. With on set and a read-only attribute, the row is shown but greyed.
// Null widgets are skipped.
void Qvz_MGTPageGui::ApplyAttrRow(const Qvz_Attribute* attr, bool on,
                                  std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
        if (!w)
            continue;
        w->setVisible(attr != nullptr);
        if (attr)
            w->setEnabled(on && attr->IsEditable());
    }
}

// Every widget given must be non-null; unlike ApplyAttrRow, none is checked.
void Qvz_MGTPageGui::EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

void Qvz_MGTPageGui::ShowAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        w->setVisible(on);
}

Port::StringBase Qvz_MGTPageGui::EntryText(const QLineEdit* edit) {
    // The edit must be non-null. Characters outside Latin-1 become '?' under toLatin1.
    return Port::StringBase(edit->text().toLatin1().toStdString());
}

bool Qvz_MGTPageGui::IsEditable(const Qvz_Attribute* attr) {
    return attr && attr->IsEditable();
}

QWidget*
Qvz_MGTPageGui::ControlFor(const char* attribute,
                           std::initializer_list<std::pair<const char*, QWidget*>> controls) {
    // The control paired with the first name that Qvz_MGTText::Is matches to attribute is
    // returned, or null when none matches.
    for (const auto& [attr, control] : controls)
        if (Qvz_MGTText::Is(attribute, attr))
            return control;
    return nullptr;
}

Qvz_MGTPageGui::CodingLocks Qvz_MGTPageGui::LockedCoding(Qvz_Block* block, bool gt10,
                                                         bool bypassPcs, bool isStatic,
                                                         const char* modeAttr,
                                                         const char* staticAttr) {
    CodingLocks l;
    const Port::StringBase& name = block->GetPrimitiveName();
    // Targets other than GT10, and the GT10_ZEPHINE and GT10_10GFC primitives, take their locks
    // from whether the mode and static attributes are editable. Any other GT10 primitive takes
    // them from the encodings the block allows.
    if (!gt10 || Qvz_MGTText::Has(name, "GT10_ZEPHINE") || Qvz_MGTText::Has(name, "GT10_10GFC")) {
        const Qvz_Attribute* mode = block->GetNamedAttribute(modeAttr);
        const Qvz_Attribute* st = block->GetNamedAttribute(staticAttr);
        // A read-only mode attribute locks every choice even without PCS bypass; a missing one
        // locks nothing by itself.
        l.allOff = bypassPcs || (mode && !mode->IsEditable());
        l.off8B10B = l.off64B66B = !isStatic || (st && !st->IsEditable());
        return l;
    }
    if (bypassPcs) {
        l.allOff = true;
    } else {
        bool none = true, b8 = true, b64 = true;
        Qvz_MGTWizPage::GetGT10EncodingChoices(block, none, b8, b64);
        // With 8B/10B not allowed, the encodings traced are: only "none", or only 64B/66B, locks
        // all choices; "none" and 64B/66B lock dynamic and 8B/10B; "none" and 8B/10B lock dynamic
        // and 64B/66B. Any other mix, such as all three, locks nothing here.
        if (!b8 && (none != b64))
            l.allOff = true; // one choice only: 64B/66B, or none
        else if (none && !b8 && b64)
            l.dynamicOff = l.off8B10B = true;
        else if (none && b8 && !b64)
            l.dynamicOff = l.off64B66B = true;
    }
    // Outside static mode both static encodings are locked, whatever the branch above chose.
    if (!isStatic)
        l.off8B10B = l.off64B66B = true;
    return l;
}
