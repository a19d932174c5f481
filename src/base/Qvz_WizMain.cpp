/*
 * Drives one wizard run over the host's design data. Prepare clears the messages, picks batch or
 * GUI mode, reloads the target facts and rebuilds the pages. Batch mode runs each page's
 * DoBatchPage in slot order and then Finish. GUI mode builds a Wg_Wizard with a summary page and
 * runs Finish after acceptance only when the summary's finish routine succeeded. Throughout, it
 * records which page last changed each attribute of the active block: StartValues snapshots every
 * block's attributes when the run begins, NoteWrites compares the active block against what was
 * last seen after each page or finish step, and ChangesOfActiveBlock turns the result into the
 * summary's list of changes.
 */
#include "Qvz_WizMain.h"

#include "Qvz_Summary.h"
#include "Qvz_WizPage.h"
#include "Wg_SummaryPage.h"
#include "Wg_Wizard.h"

#include <QDialog>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

// Attribute names repeat in every block of a primitive, so each is kept
// once; the values lie end to end in one text.
struct Qvz_WizMain::StartValues {
    // The first pass counts attributes and value bytes so the reserves below keep the second pass
    // from reallocating.
    explicit StartValues(const Qvz_WizData& data) {
        std::size_t count = 0, bytes = 0;
        for (const auto& b : data.GetBlocks())
            for (const auto& a : b->GetAttributes()) {
                ++count;
                bytes += a->GetValue().str().size();
            }
        nameOf.reserve(count);
        valueEnd.reserve(count);
        values.reserve(bytes);
        firstOfBlock.reserve(data.GetBlocks().size() + 1);
        for (const auto& b : data.GetBlocks()) {
            // Block i's attributes are entries firstOfBlock[i] up to firstOfBlock[i+1]; blocks
            // with 3 and 2 attributes give {0, 3, 5}.
            firstOfBlock.push_back(nameOf.size());
            for (const auto& a : b->GetAttributes()) {
                const std::string& name = a->GetName().str();
                // Only a name not seen before gets a new id, which is its index in names.
                auto [at, added] = ids.try_emplace(name, static_cast<std::uint32_t>(names.size()));
                if (added)
                    names.push_back(name);
                nameOf.push_back(at->second);
                // Values are stored end to end: "ab" then "c" give values "abc" and valueEnd {2,
                // 3}, so value i starts at valueEnd[i-1], or at 0 for the first.
                values += a->GetValue().str();
                valueEnd.push_back(values.size());
            }
        }
        firstOfBlock.push_back(nameOf.size());
    }

    // The block's attributes as they were, in order: f(name, value).
    template <class F> void ForEach(std::size_t block, F f) const {
        // The closing sentinel keeps firstOfBlock non-empty, so size() - 1 cannot wrap; blocks
        // added after the snapshot give nothing as well.
        if (block >= firstOfBlock.size() - 1) // also npos: a block not in the design
            return;
        for (std::size_t i = firstOfBlock[block]; i < firstOfBlock[block + 1]; ++i) {
            const std::size_t begin = i ? valueEnd[i - 1] : 0;
            // The view points into values and stays valid only while this snapshot lives.
            f(names[nameOf[i]], std::string_view(values).substr(begin, valueEnd[i] - begin));
        }
    }

    std::vector<std::string> names;
    // Maps each attribute name to its index in names.
    std::unordered_map<std::string, std::uint32_t> ids;
    std::vector<std::uint32_t> nameOf; // per attribute
    std::vector<std::size_t> valueEnd; // per attribute, into values
    std::string values;
    std::vector<std::size_t> firstOfBlock; // per block, and the end
};

Qvz_WizMain::Qvz_WizMain(const Port::StringBase& name, bool flag) : m_name(name), m_flag(flag) {}

// Copies the settings and the shared data, sink and help pointers; pages, messages and tracking
// state are not copied.
Qvz_WizMain::Qvz_WizMain(const Qvz_WizMain& other)
    : m_fileName(other.m_fileName), m_batchMode(other.m_batchMode),
      m_supportsMGT3(other.m_supportsMGT3), m_supportsMGT10(other.m_supportsMGT10),
      m_supportsMGT11(other.m_supportsMGT11), m_maxBondGT(other.m_maxBondGT),
      m_maxBondGT10(other.m_maxBondGT10), m_maxBondGT11(other.m_maxBondGT11), m_name(other.m_name),
      m_flag(other.m_flag), m_pWizData(other.m_pWizData), m_runMode(other.m_runMode),
      m_pSink(other.m_pSink), m_pHelp(other.m_pHelp) {}

Qvz_WizMain& Qvz_WizMain::operator=(const Qvz_WizMain& other) {
    if (this == &other)
        return *this;
    // The own pages go first. Messages and the failed page are cleared, while tracking state is
    // left as it was.
    DeletePages();
    m_fileName = other.m_fileName;
    m_batchMode = other.m_batchMode;
    m_supportsMGT3 = other.m_supportsMGT3;
    m_supportsMGT10 = other.m_supportsMGT10;
    m_supportsMGT11 = other.m_supportsMGT11;
    m_maxBondGT = other.m_maxBondGT;
    m_maxBondGT10 = other.m_maxBondGT10;
    m_maxBondGT11 = other.m_maxBondGT11;
    m_name = other.m_name;
    m_flag = other.m_flag;
    m_pWizData = other.m_pWizData;
    m_runMode = other.m_runMode;
    m_pSink = other.m_pSink;
    m_pHelp = other.m_pHelp;
    m_messages.clear();
    m_failedPage = Port::StringBase();
    return *this;
}

Qvz_WizMain::~Qvz_WizMain() {
    DeletePages();
}

void Qvz_WizMain::DeletePages() {
    // Every slot is emptied, not only those up to the first gap.
    for (auto& p : m_pPages)
        p.reset();
}

void Qvz_WizMain::SetWizData(Qvz_WizData* data) {
    m_pWizData = data;
    // With no data, a default-constructed target is cached.
    const Qvz_Target t = data ? data->Target() : Qvz_Target();
    m_supportsMGT3 = t.supportsGT;
    m_supportsMGT10 = t.supportsGT10;
    m_supportsMGT11 = t.supportsGT11;
    m_maxBondGT = t.maxBondGT;
    m_maxBondGT10 = t.maxBondGT10;
    m_maxBondGT11 = t.maxBondGT11;
    m_fileName = t.fileName;
}

Qvz_WizPage* Qvz_WizMain::GetPage(int slot) const {
    // Slots outside the range give null, as do empty slots inside it.
    return slot >= 0 && slot < kMaxPages ? m_pPages[slot].get() : nullptr;
}

void Qvz_WizMain::Prepare() {
    m_messages.clear();
    m_failedPage = Port::StringBase();
    m_batchMode = (m_runMode == Qvz_RunMode::Batch);
    // The target is read again, and old pages are deleted before new ones are made, so no page
    // from an earlier run survives.
    SetWizData(m_pWizData); // the target may have changed since
    DeletePages();
    InstantiatePages();
}

int Qvz_WizMain::Run() {
    Prepare();
    return m_batchMode ? RunBatchMode() : RunGuiMode();
}

namespace {
// The writer of what finishing changes, in the run's list of changes.
const char* const kFinishWriter = "Finish (pins and bonded copies)";
} // namespace

void Qvz_WizMain::StartTracking() {
    // The next Run keeps this snapshot instead of taking a fresh one, so host edits made before
    // that run are measured against it.
    m_hostTracks = true;
    ResetTracking();
}

void Qvz_WizMain::ResetTracking() {
    // With no data there is no snapshot, and NoteWrites then starts from whatever the block holds
    // when it is first seen.
    m_start = m_pWizData ? std::make_unique<StartValues>(*m_pWizData) : nullptr;
    m_seen.clear();
    m_writer.clear();
}

int Qvz_WizMain::RunBatchMode() {
    // std::exchange reads and clears the flag in one step, so a host snapshot serves only the run
    // right after StartTracking.
    if (!std::exchange(m_hostTracks, false))
        ResetTracking();
    // Pages run in slot order up to the first empty slot; no slot after a gap is reached.
    for (int i = 0; i < kMaxPages && m_pPages[i]; ++i) {
        const bool done = m_pPages[i]->DoBatchPage();
        // Writes are recorded even for a page that refuses, so its partial changes still get its
        // title.
        NoteWrites(GetPageTitle(i));
        if (!done) {
            m_failedPage = GetPageTitle(i);
            return Qvz_RunRefused;
        }
    }
    // Finish returns 0 on success.
    const int finished = Finish();
    NoteWrites(kFinishWriter);
    return finished == 0 ? Qvz_RunCompleted : Qvz_RunRefused;
}

bool Qvz_WizMain::CreateGuiDlgs(Wg_Wizard* wizard) {
    bool ok = true;
    for (int i = 0; i < kMaxPages && m_pPages[i]; ++i)
        ok = m_pPages[i]->CreateGuiDlg(wizard) && ok;
    return ok;
}

bool Qvz_WizMain::BuildDialog(Wg_Wizard* wizard) {
    m_pWizard = wizard;
    m_pSummaryPage = nullptr;
    if (!std::exchange(m_hostTracks, false))
        ResetTracking();
    CreateGuiDlgs(wizard);
    if (wizard) {
        // The wizard is the parent, so the summary page is destroyed with the dialog.
        auto* summary = new Wg_SummaryPage(wizard);
        m_pSummaryPage = summary;
        wizard->setSummaryPage(summary);
        wizard->setEnterSummaryHook([this, summary] {
            const bool ok = EnterSummary();
            NoteWrites(kFinishWriter);
            // RunGuiMode reads this after exec to decide whether Finish may run.
            m_summaryFinished = ok;
            FillSummary(summary, ok);
            return ok;
        });
        wizard->setLeaveSummaryHook([this] {
            LeaveSummary();
            NoteWrites(kFinishWriter);
        });
        // Using the wizard as the context drops the connection when the wizard is destroyed; the
        // page's name becomes the writer of its changes.
        QObject::connect(wizard, &Wg_Wizard::pageWritten, wizard, [this, wizard](int index) {
            if (const Wg_WizardPage* p = wizard->page(index))
                NoteWrites(Port::StringBase::FromQString(p->pageName()));
        });
        // An open help window follows the page shown.
        QObject::connect(wizard, &Wg_Wizard::pageShown, wizard, [this, wizard](int) {
            if (m_pHelp && m_pHelp->IsOpen() && wizard->isMoreInfoEnabled())
                wizard->moreInfo();
        });
        // Gives the summary unfinished content before it is first entered.
        FillSummary(summary, false);
    }
    const bool customized = CustomizeGui(wizard);
    // A customization that does not place the summary still ends with it.
    if (wizard && wizard->indexOf(m_pSummaryPage) < 0)
        wizard->addPage(m_pSummaryPage);
    return customized;
}

void Qvz_WizMain::FillSummary(Wg_SummaryPage* page, bool finished) const {
    if (!page)
        return;
    // With no data the summary is empty.
    Qvz_Summary s = m_pWizData ? Qvz_Summary::Of(*m_pWizData) : Qvz_Summary();
    s.changes = ChangesOfActiveBlock();
    QString text = s.ToText(false);
    if (!finished)
        text += "The ports, pins and bonded copies could not be completed.\n";
    // The grouped changes are appended to the text only when there is an active block.
    page->setSummary(s.ToHtml(finished), s.hasBlock ? text + s.ChangesText() : text);
}

std::size_t Qvz_WizMain::PlaceOf(const Qvz_Block* block) const {
    // Finds the block's index by pointer, or npos; callers check m_pWizData first.
    const auto& blocks = m_pWizData->GetBlocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].get() == block)
            return i;
    return std::string::npos;
}

std::string Qvz_WizMain::KeyOf(const Qvz_Block* block, std::size_t place) {
    // Blocks keep their places in the design (copies come after them), while
    // finishing may rename the active one.
    return place != std::string::npos ? std::to_string(place) : "name " + block->GetName().str();
}

void Qvz_WizMain::NoteWrites(const Port::StringBase& page) {
    const Qvz_Block* block = m_pWizData ? m_pWizData->GetActiveBlock() : nullptr;
    if (!block)
        return;
    const std::size_t place = PlaceOf(block);
    const std::string key = KeyOf(block, place);
    auto& seen = m_seen[key];
    // On first sight the block's snapshot values seed the record, so a page is compared against
    // the run's start and not against the state after its own writes.
    if (seen.empty() && m_start) // first sight: what it held when the run began
        m_start->ForEach(place, [&](const std::string& name, std::string_view value) {
            seen.try_emplace(name, value);
        });
    auto& writer = m_writer[key];
    for (const auto& a : block->GetAttributes()) {
        auto [at, added] = seen.try_emplace(a->GetName().str(), a->GetValue().str());
        // An attribute new since the start, or one whose value differs from the last seen, is
        // credited to this page. Example: start A=1, page P1 sets 2 (writer P1), P2 leaves it
        // (still P1), P3 sets 1 (writer P3).
        if (added || at->second != a->GetValue().str()) {
            at->second = a->GetValue().str();
            writer[at->first] = page.str();
        }
    }
}

std::vector<Qvz_Summary::Change> Qvz_WizMain::ChangesOfActiveBlock() const {
    std::vector<Qvz_Summary::Change> changes;
    const Qvz_Block* block = m_pWizData ? m_pWizData->GetActiveBlock() : nullptr;
    if (!block)
        return changes;
    const std::size_t place = PlaceOf(block);
    const std::string key = KeyOf(block, place);
    // The views point into the snapshot and need m_start to outlive the map.
    std::map<std::string_view, std::string_view> start;
    if (m_start)
        m_start->ForEach(place, [&](const std::string& name, std::string_view value) {
            start.try_emplace(name, value);
        });
    const auto writers = m_writer.find(key);
    for (const auto& a : block->GetAttributes()) {
        const auto was = start.find(a->GetName().str());
        // Values equal to the start are skipped, so A set back to 1 is not listed; attributes
        // removed since the start never show up because only current attributes are walked.
        if (was != start.end() && was->second == a->GetValue().str())
            continue;
        QString page;
        if (writers != m_writer.end()) {
            const auto w = writers->second.find(a->GetName().str());
            if (w != writers->second.end())
                page = QString::fromStdString(w->second);
        }
        // An attribute absent at the start shows "(new)" as its old value; with no recorded
        // writer, for example without a snapshot, the page shown is "General Setup".
        changes.push_back({a->GetName().ToQString(),
                           was != start.end() ? QString::fromUtf8(was->second.data(),
                                                                  qsizetype(was->second.size()))
                                              : QString("(new)"),
                           a->GetValue().ToQString(), page.isEmpty() ? "General Setup" : page});
    }
    return changes;
}

int Qvz_WizMain::RunGuiMode() {
    int result = Qvz_RunRefused;
    {
        Wg_Wizard wizard;
        BuildDialog(&wizard);
        // Cleared before exec so a result from an earlier dialog is never reused.
        m_summaryFinished = false;
        m_endedIncomplete = false;
        if (wizard.exec() == QDialog::Accepted) {
            // Finish on a summary whose finish routine failed would hand the
            // host undecided pins as if they were done.
            m_endedIncomplete = !m_summaryFinished;
            if (!m_endedIncomplete)
                result = Finish() == 0 ? Qvz_RunCompleted : Qvz_RunRefused;
        }
        // The controllers die with the dialog; nothing may reach them after.
        m_pSummaryPage = nullptr;
        // The pointers are cleared inside the scope, before the wizard and its summary page are
        // destroyed at the brace.
        m_pWizard = nullptr;
    }
    // GUI runs drop their pages afterward; batch runs keep theirs until the next Prepare or
    // destruction.
    DeletePages();
    return result;
}

void Qvz_WizMain::IssueMessage(const Port::StringBase& text, bool f1, bool f2, bool f3) {
    Qvz_Message m{text, f1, f2, f3};
    // The message is kept even without a sink; a sink is also shown it at once.
    m_messages.push_back(m);
    if (m_pSink)
        m_pSink->Show(m);
}

void Qvz_WizMain::InvokeMoreInfo(const Port::StringBase& key) {
    // Help opens only in GUI mode.
    if (!m_batchMode && m_pHelp)
        m_pHelp->Open(key);
}
