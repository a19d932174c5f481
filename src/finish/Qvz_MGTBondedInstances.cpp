// The bonded copies finish ends with: one placed copy of the active block
// per slave transceiver (and the idle second GT11 of a pair), wired into the
// bonding chain and the clocks, and their withdrawal when the user goes back.
// They are the Channel Bonding page's operations; they live here, with the
// rest of finish.

#include "Qvz_AttrNames.h"
#include "Qvz_MGTRCB.h"
#include "Qvz_MGTText.h"
#include "Qvz_WizMain.h"

#include <algorithm>

using namespace Qvz_MGTText;
using Port::StringBase;

void Qvz_MGTRCB::GenerateBondedInstances(Qvz_Block* block, bool dual, int n) {
    if (!block || !m_pWizData)
        return;
    // Finishing again without going back first: start from the design data
    // as it was before the last generation, so no copy is made twice.
    WithdrawCopies();
    SetFamily(block);

    GenContext g;
    if (block->GetNamedAttribute(Qvz_Attr::TXABPMACLKSEL)) {
        for (const char* clockSel : {Qvz_Attr::TXABPMACLKSEL, Qvz_Attr::RXPMACLKSEL}) {
            const StringBase v = block->GetAttributeValue(clockSel);
            g.refclk1 = g.refclk1 || Is(v, "REFCLK1");
            g.refclk2 = g.refclk2 || Is(v, "REFCLK2");
            g.grefclk = g.grefclk || Is(v, "GREFCLK");
        }
    }
    if (m_isGT)
        g.brefclk = Is(block->GetAttributeValue(Qvz_Attr::REF_CLK_V_SEL), "1");
    else if (m_isGT10)
        g.brefclk = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_USE_BREFCLK), "TRUE");
    g.brefclkDynamic = !Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BREFCLK_DYN), "STATIC");
    g.brefclk2 = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BREFCLK), "BREFCLK2");
    g.masterChain =
        m_pWizData->GetNamedSignal("CHANBOND_M_S1") ? "CHANBOND_M_S1" : "CHANBOND_M_S1_OUT";
    g.chainBase =
        m_pWizData->GetNamedSignal("CHANBOND_S1_S2") ? "CHANBOND_S1_S2" : "CHANBOND_S1_S2_OUT";

    // The number comes from a stored attribute: never place or copy more
    // transceivers than the device can bond.
    const Qvz_MGTRCBPlacement place = Placement();
    int maxBond = place.MaxBond();
    if (m_isGT11)
        maxBond -= maxBond % 2;
    n = std::clamp(n, 0, maxBond);
    g.n = n;

    int count = n;
    bool useB = false;
    if (m_isGT11) {
        useB = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_GT11_USE_B), "FALSE");
        if (n >= 3) {
            block->SetAttributeValue(Qvz_Attr::QVZ_GT11_MODE, "DUAL");
            dual = true;
        } else {
            // The other GT11 of the pair always gets an instance.
            count = 2;
        }
        block->SetAttributeValue("GT11_MODE", useB ? "B" : "A");
    }
    g.dual = dual;

    const StringBase base = block->GetName();
    const std::size_t inst = base.GetIndexOfString("INST", Port::CompareSearch);
    if (count > 1 && inst != StringBase::npos && inst + 4 == base.GetLength()) {
        const StringBase renamed = Numbered(base, "", 1);
        // Two blocks of one name would make the design data unreadable.
        if (!m_pWizData->GetNamedBlock(renamed)) {
            block->SetName(renamed);
            m_renamedFrom = base;
            m_renamedTo = renamed;
        }
    }

    Qvz_Block* prev = block;
    for (int i = 2; i <= count; ++i) {
        Qvz_Block* copy = m_pWizData->CopyBlock(block, Numbered(base, "", i));
        if (!copy)
            break;
        copy->SetIsUsed(true);
        m_generatedCopies.push_back(copy->GetName());
        if (m_isGT11) {
            const char* mode = "DONT_CARE";
            if (dual)
                mode = (i % 2 == 0) == useB ? "A" : "B";
            copy->SetAttributeValue("GT11_MODE", mode);
        }
        g.far = i > place.RowLength();
        g.role = place.BondMode(i);
        if (n >= 2) {
            copy->SetAttributeValue("LOC", place.LocString(place.LocX(i), place.LocY(i)));
            copy->SetAttributeValue(Qvz_Attr::CHAN_BOND_MODE, g.role);
            copy->SetAttributeValue(Qvz_Attr::CHAN_BOND_ONE_SHOT, "FALSE");
            if (Has(m_displayName, "Infiniband") && !m_isGT11) {
                const StringBase laneId = GetLaneId(i - 1);
                copy->SetAttributeValue("LANE_ID", laneId);
                copy->SetAttributeValue(Qvz_Attr::CHAN_BOND_SEQ_1_2, laneId);
                copy->SetAttributeValue(Qvz_Attr::CHAN_BOND_SEQ_2_2, laneId);
            }
        }
        m_gen = g;
        for (const auto& pin : copy->GetPins())
            WireCopyPin(block, prev, pin.get(), i);
        prev = copy;
    }
}

void Qvz_MGTRCB::WireCopyPin(Qvz_Block* master, Qvz_Block* prev, Qvz_Pin* pin, int i) {
    const GenContext& g = m_gen;
    const StringBase& name = pin->GetName();

    if (m_isGT11 && !g.dual && !Is(name, "COMBUSIN") && !Is(name, "COMBUSOUT")) {
        // The unused GT11 of a single pair: only its tile bus stays wired.
        pin->RemoveAllPinSigBitProps();
        pin->RemoveAttribute(Qvz_Attr::QVZ_PIN_TIE);
        pin->RemoveAttribute(Qvz_Attr::QVZ_PIN_GND_IN_DATAFILE);
        pin->RemoveAttribute(Qvz_Attr::QVZ_PIN_VCC_IN_DATAFILE);
        const bool input = Is(pin->GetDirection(), "IN");
        // A grounded input must not stay on the master's net as well.
        pin->ClearAllConnections();
        if (input)
            pin->SetIsGrounded(true);
        pin->SetReason("the other GT11 of the pair is idle");
        return;
    }

    auto secondary = [&](bool applies, const char* signal) {
        if (!applies) {
            pin->SetReason("shares the master's clock");
            return;
        }
        pin->SetReason("a copy in the far row takes the secondary clock");
        pin->SetSigName(signal);
        m_pWizData->AddSignal(signal, true, "I");
    };
    auto chainSignal = [&](const StringBase& signal) {
        Qvz_Signal* s = m_pWizData->AddSignal(signal, true, "O");
        s->SetIsBus(true, pin->GetWidth());
        pin->SetSigName(signal);
    };
    auto combus = [&](const char* prevPin, const StringBase& signal) {
        if (Qvz_Pin* other = prev->GetNamedPin(prevPin)) {
            other->SetSigName(signal);
            other->SetReason("the GT11 tile bus to the other transceiver of the pair");
        }
        pin->SetSigName(signal);
        pin->SetReason("the GT11 tile bus to the other transceiver of the pair");
        m_pWizData->AddSignal(signal, false, "")->SetIsBus(true, 16);
    };

    // Reference clocks: far-row copies use the secondary clocks, the others
    // stay on the master's clock nets.
    if (Is(name, "REFCLK"))
        return pin->SetReason("shares the master's clock");
    if (Is(name, "REFCLK2"))
        return secondary(m_isGT11 && g.refclk2 && g.far, "REFCLK2_SECONDARY");
    if (Is(name, "REFCLK1"))
        return secondary(g.refclk1 && g.far, "REFCLK1_SECONDARY");
    if (Is(name, "GREFCLK"))
        return secondary(g.grefclk && g.far, "GREFCLK_SECONDARY");
    if (Is(name, "BREFCLK"))
        return secondary(g.brefclk && g.far && !(!g.brefclkDynamic && g.brefclk2),
                         "BREFCLK_SECONDARY");
    if (Is(name, "BREFCLK2"))
        return secondary(g.brefclk && g.far && !(!g.brefclkDynamic && !g.brefclk2),
                         "BREFCLK2_SECONDARY");
    if (Is(name, "BREFCLKPIN"))
        return secondary(g.brefclk && g.far, "BREFCLKPIN_SECONDARY");
    if (Is(name, "BREFCLKNIN"))
        return secondary(g.brefclk && g.far, "BREFCLKNIN_SECONDARY");

    if (Is(name, "CHBONDI")) {
        if (g.n < 2)
            return;
        pin->SetIsGrounded(false);
        if (Is(g.role, "SLAVE_1_HOP")) {
            pin->SetSigName(g.masterChain);
            pin->SetReason("bonding chain input: one hop from the master");
        } else if (Is(g.role, "SLAVE_2_HOPS")) {
            chainSignal(Numbered(g.chainBase, "_BLK", Placement().Feeder(i)));
            pin->SetReason("bonding chain input: two hops from the master");
        }
        return;
    }
    if (Is(name, "CHBONDO")) {
        if (g.n < 2)
            return;
        pin->SetReason("bonding chain output to the next copy");
        if (Is(g.role, "SLAVE_1_HOP"))
            chainSignal(Numbered(g.chainBase, "_BLK", i));
        else if (Is(g.role, "SLAVE_2_HOPS"))
            chainSignal(Numbered("CHBONDO", "_BLK", i));
        else
            chainSignal(g.chainBase);
        return;
    }
    // The two GT11s of a tile share their bus; odd copies are wired by the
    // even copy that completes their pair.
    if (Is(name, "COMBUSIN")) {
        if (i % 2 == 0)
            combus("COMBUSOUT",
                   i == 2 ? StringBase("COMBUSOUT") : Numbered("COMBUSOUT", "_BLK", i - 1));
        return;
    }
    if (Is(name, "COMBUSOUT")) {
        if (i % 2 == 0)
            combus("COMBUSIN", Numbered("COMBUSOUT", "_BLK", i));
        return;
    }

    // Every other connected pin gets a port of its own. A bit-mapped pin
    // counts as connected even without a whole-pin signal.
    const bool bitMapped = pin->HasPinSigBitProp();
    if (pin->IsGrounded() || pin->IsVcc() || (!bitMapped && pin->GetSigName().IsEmpty()))
        return;

    if (bitMapped) {
        // Re-map each bit range onto this copy's own signals, so that the
        // lanes do not share the master's bus.
        std::vector<StringBase> copied;
        for (Qvz_NameValue& map : pin->AttributeList().Items()) {
            if (!Qvz_Pin::IsBitMapName(map.name))
                continue;
            const std::size_t bracket = map.value.GetIndexOfString("[", Port::CompareSearch);
            const StringBase sig =
                bracket == StringBase::npos ? map.value : map.value.Left(bracket);
            const StringBase range =
                bracket == StringBase::npos ? StringBase() : map.value.Mid(bracket);
            const Qvz_Signal* source = m_pWizData->GetNamedSignal(sig);
            if (!source)
                continue;
            if (source->IsConst0() || source->IsConst1()) {
                pin->SetSigName(sig);
                continue;
            }
            const StringBase own = Numbered(sig, "_BLK", i);
            map.value = own + range;
            if (std::find(copied.begin(), copied.end(), own) == copied.end()) {
                Qvz_Signal twin(*source);
                twin.SetName(own);
                twin.SetIsUsed(true);
                // A copy left from an earlier finish follows the master's signal again.
                if (Qvz_Signal* existing = m_pWizData->GetNamedSignal(own))
                    *existing = twin;
                else
                    m_pWizData->AddSignal(twin);
                copied.push_back(own);
            }
            pin->SetSigName(own);
        }
        return;
    }

    const StringBase& dir = pin->GetDirection();
    const char* code = Is(dir, "IN") ? "I" : Is(dir, "OUT") ? "O" : "B";
    const Qvz_Pin* masterPin = master->GetNamedPin(name);
    const StringBase reference = masterPin ? masterPin->GetSigName() : name;
    const Qvz_Signal* refSignal = m_pWizData->GetNamedSignal(reference);
    const int width = refSignal ? refSignal->GetWidth() : 1;
    StringBase newName = name;
    if (Has(reference, "_IN"))
        newName += "_IN";
    else if (Has(reference, "_OUT"))
        newName += "_OUT";
    newName = Numbered(newName, "_BLK", i);

    Qvz_Signal* s = m_pWizData->AddSignal(newName, true, code);
    pin->SetSigName(newName);
    s->SetWidth(width);
    if (pin->SupportsDataWidth()) {
        if (width >= pin->GetWidth())
            s->RemoveAttribute("BUS_ONLY_USE_BITS");
        else
            s->SetAttributeValue("BUS_ONLY_USE_BITS", UT_STR::IToA(width));
    }
    if (pin->GetWidth() >= 2 || (pin->SupportsDataWidth() && width == 1))
        s->SetIsBus(true, width);
    else
        s->SetIsBus(false, 1);
}

void Qvz_MGTRCB::WithdrawCopies() {
    if (m_pWizData) {
        for (const StringBase& name : m_generatedCopies)
            if (Qvz_Block* copy = m_pWizData->GetNamedBlock(name))
                copy->SetIsUsed(false);
        if (!m_renamedTo.IsEmpty() && !m_pWizData->GetNamedBlock(m_renamedFrom))
            if (Qvz_Block* master = m_pWizData->GetNamedBlock(m_renamedTo))
                master->SetName(m_renamedFrom);
    }
    m_generatedCopies.clear();
    m_renamedFrom = StringBase();
    m_renamedTo = StringBase();
}

void Qvz_MGTRCB::RemoveBondedInstances() {
    if (!m_pWizData)
        return;
    static const char* const kChainSignals[] = {"CHANBOND_S1_S2", "CHANBOND_S1_S2_OUT",
                                                "CHANBOND_M_S1",  "CHANBOND_M_S1_OUT",
                                                "CHBONDDONE_OUT", "ENCHANSYNC_IN"};
    for (const auto& s : m_pWizData->GetSignals()) {
        const StringBase& name = s->GetName();
        const bool chain = std::any_of(std::begin(kChainSignals), std::end(kChainSignals),
                                       [&](const char* c) { return Is(name, c); });
        if (chain || Has(name, "_BLK"))
            s->SetIsUsed(false);
    }
    WithdrawCopies();
}
