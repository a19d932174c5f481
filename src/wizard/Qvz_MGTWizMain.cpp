/*
 * Sets up the transceiver wizard's six pages in fixed slots and links each page's back and next
 * captions to its neighbours' titles, ending at Summary. The finish hooks go through the general
 * setup page's FinalizePins, and leaving the summary goes through the channel bonding page. Page
 * titles, primitive names and block lookup all come from Qvz_MGTBlocks.
 */
#include "Qvz_MGTWizMain.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTBlocks.h"
#include "Qvz_MGTGeneralSetup.h"
#include "Qvz_MGTRCB.h"
#include "Qvz_MGTRCC.h"
#include "Qvz_MGTRCD.h"
#include "Qvz_MGTRX.h"
#include "Qvz_MGTTransmitter.h"
#include "Wg_Wizard.h"

const char* Qvz_MGTWizMain::PageTitle(int slot) {
    return Qvz_MGTBlocks::PageTitle(slot);
}

Qvz_MGTWizMain::Qvz_MGTWizMain(const Port::StringBase& name, bool flag) : Qvz_WizMain(name, flag) {}

Qvz_MGTWizMain::Qvz_MGTWizMain(const Qvz_MGTWizMain& other) = default;

// Only the base state is copied, because this class adds no fields of its own.
Qvz_MGTWizMain& Qvz_MGTWizMain::operator=(const Qvz_MGTWizMain& other) {
    Qvz_WizMain::operator=(other);
    return *this;
}

Qvz_MGTWizMain::~Qvz_MGTWizMain() = default;

Port::StringBase Qvz_MGTWizMain::GetPageTitle(int slot) const {
    return PageTitle(slot);
}

bool Qvz_MGTWizMain::InstantiatePages() {
    // Slot order sets the dialog's page order and the back and next captions in CustomizeGui.
    m_pPages[kGeneralSetup] = std::make_unique<Qvz_MGTGeneralSetup>(this);
    m_pPages[kTransmitter] = std::make_unique<Qvz_MGTTransmitter>(this);
    m_pPages[kCommaDetect] = std::make_unique<Qvz_MGTRCD>(this);
    m_pPages[kReceiver] = std::make_unique<Qvz_MGTRX>(this);
    m_pPages[kClockCorrection] = std::make_unique<Qvz_MGTRCC>(this);
    m_pPages[kChannelBonding] = std::make_unique<Qvz_MGTRCB>(this);
    return true;
}

bool Qvz_MGTWizMain::CustomizeGui(Wg_Wizard* wizard) {
    if (wizard)
        wizard->setCaption("Velomux Wizard");
    bool result = true;
    // The loop stops at the first empty slot. Page i gets title i-1 as its back caption and title
    // i+1 as its next caption. The last filled page gets "Summary", and the summary page points
    // back to it.
    for (int i = 0; i < kMaxPages && m_pPages[i]; ++i) {
        Wg_WizardPage* gui = m_pPages[i]->GetGuiDlg();
        if (!gui) {
            // A page without a dialog makes the result false, but the remaining pages are still
            // added.
            result = false;
            continue;
        }
        if (i > 0)
            gui->setPageBackName(PageTitle(i - 1));
        if (i + 1 < kMaxPages && m_pPages[i + 1]) {
            gui->setPageNextName(PageTitle(i + 1));
        } else {
            gui->setPageNextName("Summary");
            if (m_pSummaryPage)
                m_pSummaryPage->setPageBackName(PageTitle(i));
        }
        if (wizard)
            wizard->addPage(gui);
    }
    if (wizard && m_pSummaryPage)
        wizard->addPage(m_pSummaryPage);
    return result;
}

int Qvz_MGTWizMain::Finish() {
    // The cast holds because InstantiatePages puts Qvz_MGTGeneralSetup in this slot. Outside batch
    // mode FinalizePins is left to DoFinishAtSummaryStart, and the return value is 0 either way.
    auto* general = static_cast<Qvz_MGTGeneralSetup*>(GetPage(kGeneralSetup));
    if (m_batchMode && general)
        general->FinalizePins();
    return 0;
}

bool Qvz_MGTWizMain::DoFinishAtSummaryStart() {
    auto* general = static_cast<Qvz_MGTGeneralSetup*>(GetPage(kGeneralSetup));
    // Reports false when there is no general setup page.
    return general ? general->FinalizePins() : false;
}

void Qvz_MGTWizMain::GoBackFromSummary() {
    // Bonded instances are removed only when the channel bonding page exists.
    if (auto* bonding = static_cast<Qvz_MGTRCB*>(GetPage(kChannelBonding)))
        bonding->RemoveBondedInstances();
}

Port::StringBase Qvz_MGTWizMain::GetBlkPrimName(Qvz_Block* block) {
    return Qvz_MGTBlocks::PrimitiveName(block);
}

Qvz_Block* Qvz_MGTWizMain::GetBlock(Qvz_WizData* data, const Port::StringBase& displayName,
                                    const Port::StringBase& dataWidth, bool anyWidth) {
    return Qvz_MGTBlocks::Find(*this, data, displayName, dataWidth, anyWidth);
}

void Qvz_MGTWizMain::ClearPinSigBitAttrs(Qvz_Block* /*block*/) {
    // Part of the interface hosts know; it has nothing to clear, since the
    // finish routine keeps the bit maps it makes (and no longer calls it).
}
