// The finish routine of the General Setup page: decides every pin of the
// active block from the settings all pages wrote, builds the ports and the
// constant and bus signals, and has the bonded copies generated.

#include "Qvz_MGTGeneralSetup.h"

#include "Qvz_AttrNames.h"
#include "Qvz_MGTBlocks.h"
#include "Qvz_MGTRCB.h"
#include "Qvz_MGTText.h"
#include "Qvz_WizMain.h"

#include <algorithm>
#include <unordered_set>

using namespace Qvz_MGTText;
using Port::StringBase;

namespace {

// The widest data path of the transceivers, in bytes. A stored width beyond
// it is taken as this, so that no port or bus width overflows.
constexpr int kMaxDataWidthBytes = 8;

// Bytes of a stored data width; 0 when it is no usable width.
int DataWidthBytes(const StringBase& text) {
    // AToI's result is clamped into 0 to 8 bytes. For example, "4" gives 4, "12" gives 8, and "0"
    // or any negative value gives 0, which callers read as no width.
    const int n = UT_STR::AToI(text);
    if (n < 1)
        return 0;
    return std::min(n, kMaxDataWidthBytes);
}

// A tie replaces whatever else the pin was connected to.
void Tie(Qvz_Pin* pin, int level) {
    // Clearing first means a tied pin never keeps a signal name or bit maps next to its tie. Any
    // nonzero level ties to VCC; only 0 grounds.
    pin->ClearAllConnections();
    if (level)
        pin->SetIsVcc(true);
    else
        pin->SetIsGrounded(true);
}

// Adds a non-port signal of the given name and marks it as constant 0 or constant 1 by level. It
// returns null when AddSignal fails, and callers skip their bit maps in that case.
Qvz_Signal* ConstantSignal(Qvz_WizData* data, const char* name, int level) {
    Qvz_Signal* s = data->AddSignal(name, false, "");
    if (!s)
        return nullptr;
    // Both flags are written, so exactly one of them ends up set, whatever the signal carried
    // before.
    s->SetIsConst0(level == 0);
    s->SetIsConst1(level != 0);
    return s;
}

// Maps pin bit `bit` onto bit 0 of signal, when the pin has that bit.
void MapBit(Qvz_Pin* pin, int bit, const char* signal) {
    // The arguments to SetPinSigBitProp are pin high, pin low, signal high and signal low, so this
    // maps one pin bit onto signal bit 0. A bit at or above the pin's width is skipped silently,
    // so a 1-bit pin ignores a map for bit 1.
    if (bit < pin->GetWidth())
        pin->SetPinSigBitProp(signal, bit, bit, 0, 0);
}

// The settings the pin rules decide by, read from the active block.
struct Settings {
    StringBase primName;
    bool gt = false, gt10 = false, gt11 = false;
    // For a GT11, DecidePins never reads the clock attributes, so these defaults hold and both
    // reference clocks count as used.
    bool refClkUsed = true, bRefClkUsed = true;
    bool xaui = false;
    bool gt11Dual = false;
    // The coding defaults never survive, because DecidePins always overwrites all three fields of
    // each direction through ReadCoding.
    bool encUsed = false, encDynamic = false, encStatic8b10b = true;
    bool refClkStatic = false, bRefClkStatic = false;
    bool refClk2 = false, bRefClk2 = false;
    bool pmaEnabled = false;
    bool pcsBypassed = false;
    bool rxUsed = true, txUsed = true;
    // Set from DataWidthCode's rules by DataWidthBytes, so it lies in 0 to 8. It comes from the
    // receive width attribute and serves the ports of both directions.
    int dataWidth = 0; // bytes; 0: unknown
    bool decUsed = false, decDynamic = false, decStatic8b10b = true;
    bool txCrc = false, rxCrc = false;
    // Never negative. It is 0 when the bonding mode is OFF or NONE, or when the receiver is off.
    int bondNumber = 0;
    // The page's own PCS bypass switch. It is separate from pcsBypassed, which comes from a block
    // attribute; rules 25 and 26 and the 10-bit buses follow this one.
    bool pageBypass = false;

    // GT_CUSTOM and the two later families share the finer pin rules.
    bool CustomOrLater() const { return Is(primName, "GT_CUSTOM") || gt10 || gt11; }
};

// Only "DYNAMIC" and "STATIC" count as coding; any other value, empty included, means no coding.
// The 8B/10B flag is read on its own: it is true unless the static kind is exactly "64B66B", even
// when coding is off or dynamic.
void ReadCoding(const StringBase& coding, const StringBase& staticKind, bool& used, bool& dynamic,
                bool& is8b10b) {
    used = Is(coding, "DYNAMIC") || Is(coding, "STATIC");
    dynamic = Is(coding, "DYNAMIC");
    is8b10b = !Is(staticKind, "64B66B");
}

// Outcomes of a pin's rules, before the common tail.
enum class Outcome { Port, Done };

} // namespace

// These membership tests on the page's pin lists let the pin rules, which sit outside the class,
// ask about a name.
bool Qvz_MGTGeneralSetup::IsInPcsPinList(const StringBase& name) const {
    return InList(m_pcsPins, name);
}

bool Qvz_MGTGeneralSetup::IsInRxExtraPinList(const StringBase& name) const {
    return InList(m_rxExtraPins, name);
}

bool Qvz_MGTGeneralSetup::IsInUserClockPinList(const StringBase& name) const {
    return InList(m_userClockPins, name);
}

bool Qvz_MGTGeneralSetup::IsInTx64b66bPinList(const StringBase& name) const {
    return InList(m_tx64b66bPins, name);
}

bool Qvz_MGTGeneralSetup::IsInRx64b66bPinList(const StringBase& name) const {
    return InList(m_rx64b66bPins, name);
}

// Acts only on GT11 pins that support a data width. It copies the width of the same-named pin in
// the library "Custom" block for the page's current data width. If that block or pin is not found,
// the width stays as it is.
void Qvz_MGTGeneralSetup::RestorePinWidth(Qvz_Pin* pin) {
    if (!m_isGT11 || !pin || !pin->SupportsDataWidth() || !m_pWizData)
        return;
    Qvz_Block* library = LookUpBlock("Custom", m_dataWidth, false);
    if (!library)
        return;
    if (const Qvz_Pin* model = library->GetNamedPin(pin->GetName()))
        pin->SetWidth(model->GetWidth());
}

// Encodes the CRC data width as a 3-bit code: "16" gives 1, and so on up to "64", which gives 7.
// Any other value gives 0. For example, "32" gives code 3, binary 011, so bit 2 maps to GND and
// bits 1 and 0 map to VCC.
void Qvz_MGTGeneralSetup::TieCrcDataWidth(Qvz_Block* block, Qvz_Pin* pin, bool tx) {
    if (!m_pWizData || !block || !pin)
        return;
    const StringBase width = block->GetAttributeValue(tx ? Qvz_Attr::QVZ_TXCRC_DATAWIDTH
                                                         : Qvz_Attr::QVZ_RXCRC_DATAWIDTH);
    static const char* const kWidths[] = {"16", "24", "32", "40", "48", "56", "64"};
    int code = 0;
    // Matches are exact, and the seven strings differ, so at most one index sets the code and the
    // loop needs no break.
    for (int i = 0; i < 7; ++i)
        if (Is(width, kWidths[i]))
            code = i + 1;
    // Both constants must exist before any bit is mapped. If either cannot be added, the pin gets
    // no maps at all.
    if (!ConstantSignal(m_pWizData, "CRCDATAWIDTH_GND", 0) ||
        !ConstantSignal(m_pWizData, "CRCDATAWIDTH_VCC", 1))
        return;
    // Bit 2 maps first. On a pin narrower than three bits, MapBit drops the high bits of the code.
    for (int bit = 2; bit >= 0; --bit)
        MapBit(pin, bit, (code >> bit) & 1 ? "CRCDATAWIDTH_VCC" : "CRCDATAWIDTH_GND");
}

// Runs after the ports and the 10-bit buses. It grounds each input pin that has no tie, no bit
// maps, no signal name and no QVZ_PIN_TIE "TRUE".
void Qvz_MGTGeneralSetup::GroundFloatingInputs(Qvz_Block* block) {
    if (!block)
        return;
    for (const auto& pin : block->GetPins()) {
        if (pin->IsGrounded() || pin->IsVcc())
            continue;
        // A pin wired bit by bit is connected even without a whole-pin signal.
        if (pin->HasPinSigBitProp())
            continue;
        // The GT11 tile bus is wired by the bonding step, which comes later.
        if (m_isGT11 && Is(pin->GetName(), "COMBUSIN"))
            continue;
        // A pin that a rule left unconnected keeps that rule's reason, such as "the receiver is
        // off". The default reason is written only when none is set.
        if (!Is(pin->GetAttributeValue(Qvz_Attr::QVZ_PIN_TIE), "TRUE") &&
            pin->GetSigName().IsEmpty() && Is(pin->GetDirection(), "IN")) {
            pin->SetIsGrounded(true);
            if (pin->GetReason().IsEmpty())
                pin->SetReason("an input left open is grounded");
        }
    }
}

// Gives a port pin its port signal. It picks a name, reuses or creates the signal, sets the port
// width from the data width, then clears any tie and names the signal on the pin.
void Qvz_MGTGeneralSetup::MakePinPort(Qvz_Pin* pin, int dataWidth) {
    if (!pin || !m_pWizData)
        return;
    const StringBase& name = pin->GetName();
    // The data pins may come back from a 10-bit bus: start them afresh, but
    // keep a signal named for the port itself.
    bool dropBitMaps = false;
    StringBase sigName = pin->GetSigName();
    // These six pins may carry bit maps and an old name from an earlier 10-bit bus. Their name is
    // kept only if it is the pin's own port name, such as TXDATA_IN, or the pin name itself.
    const char* dataSuffix = IsAny(name, {"TXDATA", "TXCHARDISPMODE", "TXCHARDISPVAL"}) ? "_IN"
                             : IsAny(name, {"RXDATA", "RXCHARISK", "RXRUNDISP"})        ? "_OUT"
                                                                                        : nullptr;
    if (dataSuffix) {
        dropBitMaps = true;
        StringBase own;
        own.Format("%s%s", name.c_str(), dataSuffix);
        if (!Is(sigName, own) && !Is(sigName, name))
            sigName = StringBase();
    }

    const StringBase& dir = pin->GetDirection();
    const char* code = Is(dir, "IN") ? "I" : Is(dir, "OUT") ? "O" : "B";

    Qvz_Signal* signal = nullptr;
    if (!sigName.IsEmpty()) {
        signal = m_pWizData->GetNamedSignal(sigName);
    } else if ((signal = m_pWizData->GetNamedSignal(name))) {
        sigName = name;
    }
    if (signal) {
        signal->SetIsUsed(true);
    } else {
        if (sigName.IsEmpty()) {
            // An inout pin has no suffix: its signal is named after it.
            if (Is(code, "I"))
                sigName.Format("%s_IN", name.c_str());
            else if (Is(code, "O"))
                sigName.Format("%s_OUT", name.c_str());
            else
                sigName = name;
        }
        // A new signal gets the suffix of its direction, and the letter I, O or B tells AddSignal
        // that direction. When the add fails, the pin keeps its old bit maps and tie.
        signal = m_pWizData->AddSignal(sigName, true, code);
        if (!signal)
            return; // no signal to connect: the pin stays as it was
    }

    if (dropBitMaps)
        pin->RemoveAllPinSigBitProps();
    // The attribute is dropped on every call, so a value from an earlier finish cannot linger. It
    // is set again below only when the port is narrower than the pin.
    signal->RemoveAttribute("BUS_ONLY_USE_BITS");

    int pinWidth = pin->GetWidth();
    int portWidth = pinWidth;
    if (pin->SupportsDataWidth()) {
        if (dataWidth >= 1) {
            const int n = std::min(dataWidth, kMaxDataWidthBytes);
            // TXDATA and RXDATA carry 8 bits per byte, and the other data-width pins carry 1 bit
            // per byte. For example, a width of 4 gives a 32-bit TXDATA port and a 4-bit port for
            // a per-byte pin.
            portWidth = IsAny(name, {"TXDATA", "RXDATA"}) ? 8 * n : n;
        }
        signal->SetWidth(portWidth);
        // A GT11 pin first takes its library width. If the port is then narrower, the attribute
        // records how many bits are used. For example, a 64-bit pin at 2 bytes gives a 16-bit port
        // and "16".
        if (m_isGT11) {
            RestorePinWidth(pin);
            pinWidth = pin->GetWidth();
            // For a GT11 with no usable width, the port follows the restored pin width, so no
            // attribute is set.
            if (dataWidth < 1)
                portWidth = pinWidth;
        }
        if (portWidth < pinWidth)
            signal->SetAttributeValue("BUS_ONLY_USE_BITS", UT_STR::IToA(portWidth));
    }
    // Written again because portWidth may have changed in the GT11 branch, and because pins
    // without data-width support reach this line only here.
    signal->SetWidth(portWidth);

    // A data-width pin whose port is one bit wide is still declared a bus of one bit. Only other
    // one-bit pins become plain signals.
    if (pinWidth >= 2)
        signal->SetIsBus(true, portWidth);
    else if (pin->SupportsDataWidth() && portWidth == 1)
        signal->SetIsBus(true, 1);
    else
        signal->SetIsBus(false, 1);

    // A port is not tied as well.
    pin->SetIsGrounded(false);
    // Clearing both flags keeps a port from also being tied by an earlier rule or finish.
    pin->SetIsVcc(false);
    pin->SetSigName(sigName);
}

namespace {

// One direction of the 10-bit bus.
struct TenBitBus {
    // The data pin, and the one-bit-per-byte pins of bits 8 and 9 of each ten.
    const char* pins[3];
    // Index 0 is read when the page is a GT, and index 1 for any other family.
    const char* widthAttr[2]; // GT, the later families
    // Reused as the bus when a signal of this name exists. Otherwise newSignal is created as a
    // port with the given direction letter.
    const char* existingSignal;
    const char* newSignal;
    const char* direction;
    // The name of the spare signal is this suffix appended to the pin name, such as TXDATA_GND or
    // RXCHARISK_float.
    const char* spareSuffix;
    // Transmit spares are constant-0 signals, so unused input bits read zero. Receive spares carry
    // no constant.
    bool spareConstant0;
    // The receive data pin's spare is declared a bus even when only one bit is spare. Spares of
    // the per-byte pins are buses only above one bit.
    bool dataSpareAlwaysBus;
    // Signals of the pins' own ports, which the bus replaces.
    const char* leftovers[4];
};

// Here the per-byte pins are TXCHARDISPVAL, which goes to bit 8 of each ten, and TXCHARDISPMODE,
// which goes to bit 9.
const TenBitBus kTxBus = {
    {"TXDATA", "TXCHARDISPVAL", "TXCHARDISPMODE"},
    {Qvz_Attr::TX_DATA_WIDTH, Qvz_Attr::QVZ_TX_DATA_WIDTH},
    "TXDATA",
    "TXDATA_IN",
    "I",
    "_GND",
    true,
    false,
    {"TXCHARDISPVAL_IN", "TXCHARDISPVAL", "TXCHARDISPMODE_IN", "TXCHARDISPMODE"}};

// Here RXRUNDISP goes to bit 8 of each ten and RXCHARISK to bit 9.
const TenBitBus kRxBus = {{"RXDATA", "RXRUNDISP", "RXCHARISK"},
                          {Qvz_Attr::RX_DATA_WIDTH, Qvz_Attr::QVZ_RX_DATA_WIDTH},
                          "RXDATA",
                          "RXDATA_OUT",
                          "O",
                          "_float",
                          false,
                          true,
                          {"RXCHARISK_OUT", "RXCHARISK", "RXRUNDISP_OUT", "RXRUNDISP"}};

// Maps the pin bits above `used` onto a spare signal of their own.
void MapSpareBits(Qvz_WizData* data, Qvz_Pin* pin, int used, const TenBitBus& bus, bool alwaysBus) {
    // The spare covers pin bits used through width-1. For example, a 32-bit data pin with 2 bytes
    // in use has 16 spare bits: pin bits 31..16 map to spare bits 15..0.
    const int count = pin->GetWidth() - used;
    if (count <= 0)
        return;
    StringBase name = pin->GetName();
    name += bus.spareSuffix;
    Qvz_Signal* spare = data->AddSignal(name, false, "");
    if (!spare)
        return;
    if (bus.spareConstant0)
        spare->SetIsConst0(true);
    spare->SetIsBus(alwaysBus || count > 1, count);
    pin->SetPinSigBitProp(name, pin->GetWidth() - 1, used, count - 1, 0);
}

// Rewires the data pin and the two per-byte pins of one direction onto one 10-bit-per-byte bus. If
// any pin is missing or no width is set, nothing changes, and the pins keep their old names and
// maps.
void BuildTenBitBus(Qvz_MGTGeneralSetup& page, Qvz_WizData* data, Qvz_Block* block,
                    const TenBitBus& bus) {
    if (!data || !block)
        return;
    Qvz_Pin* dataPin = block->GetNamedPin(bus.pins[0]);
    Qvz_Pin* bit8Pin = block->GetNamedPin(bus.pins[1]);
    Qvz_Pin* bit9Pin = block->GetNamedPin(bus.pins[2]);
    if (!dataPin || !bit8Pin || !bit9Pin)
        return;
    // On a GT11, the library widths are restored first, so the spare bits cover the pin's full
    // width rather than a width from an earlier finish.
    if (page.m_isGT11) {
        page.RestorePinWidth(dataPin);
        page.RestorePinWidth(bit8Pin);
        page.RestorePinWidth(bit9Pin);
    }
    const int n = DataWidthBytes(block->GetAttributeValue(bus.widthAttr[page.m_isGT ? 0 : 1]));
    if (n < 1)
        return; // no width to build a bus of

    Qvz_Signal* signal = data->GetNamedSignal(bus.existingSignal);
    StringBase sigName = bus.existingSignal;
    if (!signal) {
        sigName = bus.newSignal;
        signal = data->AddSignal(sigName, true, bus.direction);
    }
    if (!signal)
        return;

    // Old maps and whole-pin names go first, so each pin is wired only by the maps below.
    for (Qvz_Pin* pin : {dataPin, bit8Pin, bit9Pin}) {
        pin->RemoveAllPinSigBitProps();
        // Wired bit by bit from here on: no whole-pin signal besides.
        pin->SetSigName(StringBase());
    }
    signal->SetIsUsed(true);
    signal->RemoveAttribute("BUS_ONLY_USE_BITS");
    signal->SetWidth(10 * n);
    signal->SetIsBus(true, 10 * n);

    const int dataBits = dataPin->GetWidth();
    // Byte i takes bus bits 10i..10i+9. For n=2, data bits 15..8 go to bus bits 17..10, and bit 1
    // of the per-byte pins goes to bus bits 18 and 19. A data pin of only 12 bits maps just bits
    // 11..8 to bus bits 13..10.
    for (int i = 0; i < n; ++i) {
        const int low = 8 * i;
        if (low < dataBits) {
            const int high = std::min(low + 7, dataBits - 1);
            dataPin->SetPinSigBitProp(sigName, high, low, 10 * i + (high - low), 10 * i);
        }
        if (i < bit8Pin->GetWidth())
            bit8Pin->SetPinSigBitProp(sigName, i, i, 10 * i + 8, 10 * i + 8);
        if (i < bit9Pin->GetWidth())
            bit9Pin->SetPinSigBitProp(sigName, i, i, 10 * i + 9, 10 * i + 9);
    }
    // The reason set by rules 25 and 26 is extended with the width. For example, it becomes "no
    // encoding on the transmitter: 10-bit data bus, width 2 bytes".
    StringBase why;
    why.Format("%s, width %d byte%s",
               dataPin->GetReason().IsEmpty() ? "10-bit data bus" : dataPin->GetReason().c_str(), n,
               n == 1 ? "" : "s");
    for (Qvz_Pin* pin : {dataPin, bit8Pin, bit9Pin})
        pin->SetReason(why);
    MapSpareBits(data, dataPin, 8 * n, bus, bus.dataSpareAlwaysBus);
    MapSpareBits(data, bit8Pin, n, bus, false);
    MapSpareBits(data, bit9Pin, n, bus, false);

    // The pins' own port signals from an earlier finish are marked unused, because the bus now
    // carries those bits.
    for (const char* leftover : bus.leftovers)
        if (Qvz_Signal* s = data->GetNamedSignal(leftover))
            s->SetIsUsed(false);
}

} // namespace

void Qvz_MGTGeneralSetup::BuildTxTenBitBus(Qvz_Block* block) {
    BuildTenBitBus(*this, m_pWizData, block, kTxBus);
}

void Qvz_MGTGeneralSetup::BuildRxTenBitBus(Qvz_Block* block) {
    BuildTenBitBus(*this, m_pWizData, block, kRxBus);
}

// Undoing the last finish ---------------------------------------------------

void Qvz_MGTGeneralSetup::UndoLastFinish() {
    // The record is taken out and the member reset, so a second call finds an empty record and
    // changes nothing.
    FinishRecord record = std::move(m_lastFinish);
    m_lastFinish = FinishRecord();
    if (!m_pWizData)
        return;
    for (const StringBase& name : record.activated)
        if (Qvz_Signal* s = m_pWizData->GetNamedSignal(name))
            s->SetIsUsed(false);

    // Pins are restored only when the recorded block is still one of the data's blocks, so a block
    // removed since the last finish is never touched.
    const auto& blocks = m_pWizData->GetBlocks();
    const bool present = std::any_of(blocks.begin(), blocks.end(),
                                     [&](const auto& b) { return b.get() == record.block; });
    if (!present)
        return;
    Qvz_Block* block = record.block;

    // Pins the finish added go again; the others get their connections back.
    std::vector<Qvz_Pin*> added;
    // Pins are matched to the record by name. A pin without a record was added by that finish,
    // such as the GT11 tile bus pins, and is deleted after the loop so the loop over GetPins runs
    // over an unchanged list.
    for (const auto& pin : block->GetPins()) {
        const auto rec = std::find_if(record.pins.begin(), record.pins.end(),
                                      [&](const PinRecord& r) { return r.name == pin->GetName(); });
        if (rec == record.pins.end()) {
            added.push_back(pin.get());
            continue;
        }
        pin->SetSigName(rec->signal);
        pin->SetIsGrounded(rec->grounded);
        pin->SetIsVcc(rec->vcc);
        pin->SetIsUsed(rec->used);
        // Bit maps as they were, in their old places; the pin's other
        // attributes keep their current values.
        std::vector<Qvz_NameValue>& now = pin->AttributeList().Items();
        std::vector<Qvz_NameValue> merged;
        for (const Qvz_NameValue& old : rec->attributes) {
            if (Qvz_Pin::IsBitMapName(old.name)) {
                merged.push_back(old);
                continue;
            }
            const auto cur = std::find_if(now.begin(), now.end(), [&](const Qvz_NameValue& nv) {
                return nv.name == old.name;
            });
            if (cur != now.end())
                merged.push_back(*cur);
        }
        for (const Qvz_NameValue& cur : now) {
            if (Qvz_Pin::IsBitMapName(cur.name))
                continue;
            const bool kept =
                std::any_of(merged.begin(), merged.end(),
                            [&](const Qvz_NameValue& nv) { return nv.name == cur.name; });
            if (!kept)
                merged.push_back(cur);
        }
        now = std::move(merged);
    }
    for (Qvz_Pin* pin : added)
        block->DeletePin(pin);
}

// Snapshots every pin of the block: its name, signal, ties, used flag and full attribute list.
// UndoLastFinish matches these by name.
void Qvz_MGTGeneralSetup::RecordBeforeFinish(Qvz_Block* block) {
    m_lastFinish = FinishRecord();
    m_lastFinish.block = block;
    for (const auto& pin : block->GetPins()) {
        PinRecord r;
        r.name = pin->GetName();
        r.signal = pin->GetSigName();
        r.grounded = pin->IsGrounded();
        r.vcc = pin->IsVcc();
        r.used = pin->IsUsed();
        r.attributes = pin->GetAttributes();
        m_lastFinish.pins.push_back(std::move(r));
    }
}

// The finish routine ---------------------------------------------------------

bool Qvz_MGTGeneralSetup::FinalizePins() {
    // With no data or no active block, nothing changes and the finish counts as a success.
    Qvz_WizData* data = m_pWizData;
    if (!data)
        return true;
    Qvz_Block* block = data->GetActiveBlock();
    if (!block)
        return true;

    // Undoing first lets a repeated finish start from the state before the last one. Recording
    // after the undo makes the snapshot show that restored state.
    UndoLastFinish();
    RecordBeforeFinish(block);
    std::unordered_set<std::string> usedBefore;
    for (const auto& s : data->GetSignals())
        if (s->IsUsed())
            usedBefore.insert(s->GetName().str());

    const bool result = DecidePins(block);

    // Only signals that became used during DecidePins are listed, so the next undo turns off just
    // those. The list is filled even when DecidePins returns false.
    for (const auto& s : data->GetSignals())
        if (s->IsUsed() && !usedBefore.count(s->GetName().str()))
            m_lastFinish.activated.push_back(s->GetName());
    return result;
}

namespace {

// Rules 0 to 37 for one pin; the pin's own outcome (tie, unconnected, bit
// maps) is applied here, Port leaves it a port candidate for the tail. Each
// outcome notes its reason on the pin, in the user's words.
class PinRules {
public:
    // Holds the settings by reference, so they must outlive the rules object. DecidePins keeps
    // both as locals of the same scope.
    PinRules(Qvz_MGTGeneralSetup& page, Qvz_WizData* data, Qvz_Block* block, const Settings& s)
        : m_page(page), m_data(data), m_block(block), m_s(s) {}

    Outcome Decide(Qvz_Pin* pin);

private:
    // The pin loses all its connections and becomes Done. Some callers restore the GT11 library
    // width first.
    Outcome Unconnected(Qvz_Pin* pin, bool restoreWidth, const char* why) {
        if (restoreWidth)
            m_page.RestorePinWidth(pin);
        pin->ClearAllConnections();
        return Done(pin, why);
    }
    Outcome Tied(Qvz_Pin* pin, int level, const char* why) {
        Tie(pin, level);
        return Done(pin, why);
    }
    // Done ends the tail for the pin. DecidePins then neither makes a port of it nor ties it,
    // apart from its comma and RXCLKCORCNT overrides.
    Outcome Done(Qvz_Pin* pin, const StringBase& why) {
        pin->SetReason(why);
        return Outcome::Done;
    }
    Outcome Port(Qvz_Pin* pin, const StringBase& why) {
        pin->SetReason(why);
        return Outcome::Port;
    }
    // Both GT11 width constants, added whenever either is mapped.
    void AddWidthConstants() {
        ConstantSignal(m_data, "GNDa", 0);
        ConstantSignal(m_data, "VCCa", 1);
    }
    Outcome DataWidthCode(Qvz_Pin* pin);
    Outcome IntDataWidth(Qvz_Pin* pin, bool tx);
    void WireChannelBondOut(Qvz_Pin* pin);
    // This covers pins in the RX-extra list, and RX-named pins other than the user clocks.
    bool Rx29Names(const StringBase& name) const {
        return m_page.IsInRxExtraPinList(name) ||
               (BeginsWith(name, "RX") && !m_page.IsInUserClockPinList(name));
    }
    // This covers LOOPBACK, and TX-named pins other than the user clocks.
    bool Tx30Names(const StringBase& name) const {
        return Is(name, "LOOPBACK") ||
               (BeginsWith(name, "TX") && !m_page.IsInUserClockPinList(name));
    }
    // The static coding of one direction, as the user chose it.
    const char* StaticCoding(bool tx, bool is8b10b) const {
        if (tx)
            return is8b10b ? "static 8B/10B encoding" : "static 64B/66B encoding";
        return is8b10b ? "static 8B/10B decoding" : "static 64B/66B decoding";
    }

    Qvz_MGTGeneralSetup& m_page;
    Qvz_WizData* m_data;
    Qvz_Block* m_block;
    const Settings& m_s;
};

// Codes the page's width string onto the pin. "1" grounds every bit, "2" gives code 01 and "4"
// gives code 10. Any other value, such as "8", ties the pin to VCC. Old maps go first, so codes
// never mix.
Outcome PinRules::DataWidthCode(Qvz_Pin* pin) {
    pin->RemoveAllPinSigBitProps();
    const StringBase& width = m_page.m_dataWidth;
    StringBase why;
    why.Format("data width %s byte%s", width.c_str(), Is(width, "1") ? "" : "s");
    if (Is(width, "1")) {
        Tie(pin, 0);
        return Done(pin, why);
    }
    if (Is(width, "2") || Is(width, "4")) {
        AddWidthConstants();
        // Code 01 for two bytes, 10 for four.
        const bool two = Is(width, "2");
        MapBit(pin, 1, two ? "GNDa" : "VCCa");
        MapBit(pin, 0, two ? "VCCa" : "GNDa");
        return Done(pin, why);
    }
    Tie(pin, 1);
    return Done(pin, why);
}

// Dynamic coding leaves a port. Static 8B/10B ties the pin high. No coding and static 64B/66B both
// get code 10, with bit 0 on GNDa and bit 1 on VCCa, and differ only in the reason.
Outcome PinRules::IntDataWidth(Qvz_Pin* pin, bool tx) {
    const bool dynamic = tx ? m_s.encDynamic : m_s.decDynamic;
    const bool used = tx ? m_s.encUsed : m_s.decUsed;
    const bool is8b10b = tx ? m_s.encStatic8b10b : m_s.decStatic8b10b;
    if (dynamic)
        return Port(pin, tx ? "encoding is dynamic" : "decoding is dynamic");
    pin->RemoveAllPinSigBitProps();
    if (used && is8b10b)
        return Tied(pin, 1, StaticCoding(tx, true));
    AddWidthConstants();
    MapBit(pin, 0, "GNDa");
    MapBit(pin, 1, "VCCa");
    if (!used)
        return Done(pin, tx ? "no encoding on the transmitter" : "no decoding on the receiver");
    return Done(pin, StaticCoding(tx, false));
}

// Reuses CHANBOND_M_S1 when it exists, marking it used. Otherwise it adds CHANBOND_M_S1_OUT as a
// non-port signal. The signal is made an internal bus of the pin's width, and the pin's other
// connections are cleared before it is named.
void PinRules::WireChannelBondOut(Qvz_Pin* pin) {
    Qvz_Signal* signal = m_data->GetNamedSignal("CHANBOND_M_S1");
    if (signal)
        signal->SetIsUsed(true);
    else
        signal = m_data->AddSignal("CHANBOND_M_S1_OUT", false, "");
    if (!signal)
        return;
    signal->SetIsBus(true, pin->GetWidth());
    signal->SetIsExternal(false, "");
    pin->ClearAllConnections();
    pin->SetSigName(signal->GetName());
}

Outcome PinRules::Decide(Qvz_Pin* pin) {
    const Settings& s = m_s;
    const StringBase& name = pin->GetName();
    // Clearing the reason matters because rule 37 reads a non-empty reason as "an earlier rule
    // kept this pin", and a reason left from the last finish would fake that.
    pin->SetReason(StringBase());

    // 0: the PCS pins of a bypassed PCS.
    if (s.pcsBypassed && m_page.IsInPcsPinList(name))
        return Unconnected(pin, true, "the PCS is bypassed");

    // 1 to 11: these names end the rules whatever holds.
    const bool refClkGoesAway = !s.refClkUsed && ((s.gt && s.bRefClkUsed) || s.gt10);
    if (Is(name, "REFCLK")) {
        if (s.refClkUsed && s.refClkStatic && s.refClk2)
            return Tied(pin, 0, "the reference clock is REFCLK2, chosen statically");
        if (refClkGoesAway)
            return Unconnected(pin, false, "REFCLK is not used: BREFCLK clocks the transceiver");
        return Port(pin, "REFCLK may clock the transceiver");
    }
    if (Is(name, "REFCLK2")) {
        if (s.gt11)
            return Port(pin, "a GT11 always offers REFCLK2");
        if (s.refClkUsed && s.refClkStatic && !s.refClk2)
            return Tied(pin, 0, "the reference clock is REFCLK, chosen statically");
        if (refClkGoesAway)
            return Unconnected(pin, false, "REFCLK is not used: BREFCLK clocks the transceiver");
        return Port(pin, "REFCLK2 may clock the transceiver");
    }
    if (Is(name, "BREFCLK") || Is(name, "BREFCLK2")) {
        const bool second = Is(name, "BREFCLK2");
        // The bonding clock that was not chosen statically is grounded. For example, with BREFCLK2
        // chosen, BREFCLK has second false, which differs from bRefClk2, so it is tied low.
        if (s.bRefClkUsed && s.bRefClkStatic && s.bRefClk2 != second)
            return Tied(pin, 0,
                        second ? "the bonding clock is BREFCLK, chosen statically"
                               : "the bonding clock is BREFCLK2, chosen statically");
        // With REFCLK in use, both bonding clocks are unconnected. That includes every GT11, whose
        // refClkUsed stays at its default of true.
        if (s.refClkUsed)
            return Unconnected(pin, false, "REFCLK clocks the transceiver");
        return Port(pin, "BREFCLK clocks the transceiver");
    }
    if (IsAny(name, {"BREFCLKPIN", "BREFCLKNIN"}))
        return s.bRefClkUsed ? Port(pin, "BREFCLK is used")
                             : Unconnected(pin, false, "BREFCLK is not used");
    // A static choice ties the selector high for REFCLK2 and low for REFCLK. A GT that runs only
    // on BREFCLK uses the bonding clock choice instead.
    if (Is(name, "REFCLKSEL")) {
        if (s.refClkUsed && s.refClkStatic)
            return Tied(pin, s.refClk2 ? 1 : 0,
                        s.refClk2 ? "the reference clock is REFCLK2, chosen statically"
                                  : "the reference clock is REFCLK, chosen statically");
        if (!s.refClkUsed && s.gt && s.bRefClkUsed && s.bRefClkStatic)
            return Tied(pin, s.bRefClk2 ? 1 : 0,
                        s.bRefClk2 ? "the bonding clock is BREFCLK2, chosen statically"
                                   : "the bonding clock is BREFCLK, chosen statically");
        return Port(pin, "the reference clock is chosen at run time");
    }
    // A tie happens only when exactly one clock is used. When both or neither are used, as GT10
    // attributes allow, the selector stays a port.
    if (Is(name, "REFCLKBSEL")) {
        if (s.refClkUsed && !s.bRefClkUsed)
            return Tied(pin, 0, "only REFCLK is used");
        if (!s.refClkUsed && s.bRefClkUsed)
            return Tied(pin, 1, "only BREFCLK is used");
        return Port(pin, "both REFCLK and BREFCLK are used");
    }
    if (IsAny(name, {"PMAINIT", "PMAREGADDR", "PMAREGDATAIN", "PMAREGRW", "PMAREGSTROBE"}))
        return s.pmaEnabled ? Port(pin, "PMA register access is on")
                            : Tied(pin, 0, "PMA register access is off");
    // The connections are left as they are. GroundFloatingInputs skips COMBUSIN on a GT11, so the
    // bonding step can wire it.
    if (IsAny(name, {"COMBUSIN", "COMBUSOUT"}))
        return Done(pin, "the GT11 tile bus: the bonded copies wire it");
    if (Is(name, "CONFIGOUT"))
        return Unconnected(pin, false, "the configuration port is not used");
    if (IsAny(name, {"CONFIGIN", "CONFIGENABLE"}))
        return Tied(pin, 0, "the configuration port is not used");
    if (Is(name, "CHBONDI"))
        return Unconnected(pin, false, "the master starts the bonding chain: no chain input");

    // 12 to 15: the serial lines and the bonding chain.
    if (IsAny(name, {"RXN", "RXP"}) && !s.rxUsed && s.txUsed)
        return Port(pin, "the serial lines stay even with the receiver off");
    // These applies only with the receiver on. With the receiver off, CHBONDO falls through to the
    // direction rules below.
    if (Is(name, "CHBONDO") && s.rxUsed) {
        if (s.bondNumber < 2)
            return Unconnected(pin, false, "channel bonding is off");
        WireChannelBondOut(pin);
        return Done(pin, "channel bonding is on: feeds the bonding chain");
    }
    if (IsAny(name, {"TXN", "TXP"}) && s.rxUsed && !s.txUsed)
        return Port(pin, "the serial lines stay even with the transmitter off");
    // A bond number of 1 keeps these pins, while CHBONDO needs 2 or more. The reason set here
    // makes rule 37 keep the pin as a port unless a later rule decides otherwise.
    if (IsAny(name, {"CHBONDDONE", "ENCHANSYNC"}) && s.rxUsed) {
        if (s.bondNumber == 0)
            return Unconnected(pin, false, "channel bonding is off");
        pin->SetReason("channel bonding is on"); // unless a later rule says otherwise
    }

    // 16, 17: the GT11 CRC pins.
    for (const bool tx : {false, true}) {
        // Applies only on a GT11 and only to a direction in use. The power-down pin is tied high
        // with CRC on and low without it. The data-width pin gets its code maps and then returns
        // Port like the other CRC pins.
        if (!BeginsWith(name, tx ? "TXCRC" : "RXCRC") || !s.gt11 || !(tx ? s.txUsed : s.rxUsed))
            continue;
        const bool crc = tx ? s.txCrc : s.rxCrc;
        const char* on = tx ? "CRC on the transmitter" : "CRC on the receiver";
        const char* off = tx ? "no CRC on the transmitter" : "no CRC on the receiver";
        if (Is(name, tx ? "TXCRCPD" : "RXCRCPD"))
            return Tied(pin, crc ? 1 : 0, crc ? on : off);
        if (!crc)
            return Unconnected(pin, false, off);
        if (Is(name, tx ? "TXCRCDATAWIDTH" : "RXCRCDATAWIDTH"))
            m_page.TieCrcDataWidth(m_block, pin, tx);
        return Port(pin, on);
    }

    // 18 to 24: coding and CRC pins.
    if (Is(name, "TXFORCECRCERR") && s.txUsed) {
        if (s.pcsBypassed)
            return Tied(pin, 0, "the PCS is bypassed");
        return s.txCrc ? Port(pin, "CRC on the transmitter")
                       : Unconnected(pin, false, "no CRC on the transmitter");
    }
    // The width is restored whatever the outcome. The checks go in order: a bypassed PCS ties
    // high, a transmitter that is off ties low, no encoding ties high, and static 8B/10B ties low.
    // A GT10 with static 64B/66B ties high. Anything else stays a port.
    if (Is(name, "TXBYPASS8B10B")) {
        m_page.RestorePinWidth(pin);
        if (s.pcsBypassed)
            return Tied(pin, 1, "the PCS is bypassed");
        if (!s.txUsed)
            return Tied(pin, 0, "the transmitter is off");
        if (!s.encUsed)
            return Tied(pin, 1, "no encoding on the transmitter");
        if (!s.encDynamic && s.encStatic8b10b)
            return Tied(pin, 0, "static 8B/10B encoding");
        if (!s.encDynamic && s.gt10)
            return Tied(pin, 1, "static 64B/66B encoding");
        return Port(pin, s.encDynamic ? "encoding is dynamic" : "static 64B/66B encoding");
    }
    if (Is(name, "RXDEC8B10BUSE") && s.rxUsed) {
        if (!s.decUsed)
            return Tied(pin, 0, "no decoding on the receiver");
        if (!s.decDynamic)
            return Tied(pin, s.decStatic8b10b ? 1 : 0, StaticCoding(false, s.decStatic8b10b));
        return Port(pin, "decoding is dynamic");
    }
    if (IsAny(name, {"RXNOTINTABLE", "RXDISPERR"}) && s.rxUsed)
        return s.decUsed ? Port(pin, "the receiver decodes")
                         : Unconnected(pin, true, "no decoding on the receiver");
    if (IsAny(name, {"RXCHECKINGCRC", "RXCRCERR"}) && s.rxUsed) {
        // Reads the block attribute rather than s.rxCrc. Only the exact value "FALSE" disconnects
        // these pins, so an empty value keeps them as ports.
        if (Is(m_block->GetAttributeValue(Qvz_Attr::RX_CRC_USE), "FALSE"))
            return Unconnected(pin, false, "no CRC on the receiver");
        return Port(pin, "CRC on the receiver");
    }
    if (IsAny(name, {"TXCHARISK", "TXKERR"}) && s.txUsed) {
        if (!s.encUsed && (Is(s.primName, "GT_CUSTOM") || s.gt10 || s.gt11))
            return Unconnected(pin, true, "no encoding on the transmitter");
        return Port(pin, s.encUsed ? "the transmitter encodes"
                                   : "this transceiver keeps the pin without encoding");
    }
    if (Is(name, "TXENC8B10BUSE") && s.txUsed && (s.gt10 || s.gt11)) {
        if (!s.encUsed)
            return Tied(pin, 0, "no encoding on the transmitter");
        if (!s.encDynamic)
            return Tied(pin, s.encStatic8b10b ? 1 : 0, StaticCoding(true, s.encStatic8b10b));
        return Port(pin, "encoding is dynamic");
    }

    // 25, 26: the data pins the 10-bit buses wire (the bus names its width).
    if (IsAny(name, {"TXDATA", "TXCHARDISPVAL", "TXCHARDISPMODE"}) &&
        (s.pageBypass || (!s.encUsed && !s.gt11)))
        return Done(pin, s.pageBypass ? "the PCS is bypassed: 10-bit data bus"
                                      : "no encoding on the transmitter: 10-bit data bus");
    if (IsAny(name, {"RXDATA", "RXCHARISK", "RXRUNDISP"}) &&
        (s.pageBypass || (!s.decUsed && !s.gt11)))
        return Done(pin, s.pageBypass ? "the PCS is bypassed: 10-bit data bus"
                                      : "no decoding on the receiver: 10-bit data bus");

    // 27, 28: the 64B/66B controls; dynamic coding goes on to the later rules.
    for (const bool tx : {true, false}) {
        const bool listed =
            tx ? m_page.IsInTx64b66bPinList(name) : m_page.IsInRx64b66bPinList(name);
        // Applies to listed pins on a GT10 or GT11 with the direction in use. No coding ties the
        // pin low, and a static choice ties it low for 8B/10B and high for 64B/66B. Dynamic coding
        // only notes a reason, so rule 37 keeps the pin as a port.
        if (!listed || !(s.gt10 || s.gt11) || !(tx ? s.txUsed : s.rxUsed))
            continue;
        const bool used = tx ? s.encUsed : s.decUsed;
        const bool dynamic = tx ? s.encDynamic : s.decDynamic;
        const bool is8b10b = tx ? s.encStatic8b10b : s.decStatic8b10b;
        if (!used)
            return Tied(pin, 0,
                        tx ? "no encoding on the transmitter" : "no decoding on the receiver");
        if (!dynamic)
            return Tied(pin, is8b10b ? 0 : 1, StaticCoding(tx, is8b10b));
        pin->SetReason(tx ? "64B/66B encoding is dynamic" : "64B/66B decoding is dynamic");
    }

    // 29 to 32: the pins of an unused direction.
    const bool customOrLater = s.CustomOrLater();
    if (Rx29Names(name) && !s.rxUsed && !s.pcsBypassed && customOrLater)
        return Unconnected(pin, true, "the receiver is off");
    if (Tx30Names(name) && !s.txUsed && !s.pcsBypassed && customOrLater)
        return Unconnected(pin, true, "the transmitter is off");
    const bool custom = Is(s.primName, "GT_CUSTOM");
    if (Rx29Names(name) && !s.rxUsed && !custom)
        return Unconnected(pin, true, "the receiver is off");
    if (Tx30Names(name) && !s.txUsed && !custom)
        return Unconnected(pin, true, "the transmitter is off");

    // 33: what XAUI does not have.
    if (s.xaui &&
        IsAny(name, {"RXLOSSOFSYNC", "RXRUNDISP", "TXRUNDISP", "RXCRCOUT", "TXCRCOUT", "RXMCLK"})) {
        // Like Unconnected, but the width is restored after the connections are cleared.
        pin->ClearAllConnections();
        m_page.RestorePinWidth(pin);
        return Done(pin, "XAUI does not use this pin");
    }

    // 34 to 36: the GT11 width codes.
    if (IsAny(name, {"RXDATAWIDTH", "TXDATAWIDTH"}) && s.gt11)
        return DataWidthCode(pin);
    // A pin with any QVZ_PIN_TIE value skips rules 35 and 36. The tail then leaves it to the
    // design data.
    const bool ownTie = !pin->GetAttributeValue(Qvz_Attr::QVZ_PIN_TIE).IsEmpty();
    if (Is(name, "TXINTDATAWIDTH") && s.gt11 && !ownTie)
        return IntDataWidth(pin, true);
    if (Is(name, "RXINTDATAWIDTH") && s.gt11 && !ownTie)
        return IntDataWidth(pin, false);

    // 37
    if (!pin->GetReason().IsEmpty())
        return Outcome::Port;
    // A data-width pin with a known width names that width in its reason, such as "data width 2
    // bytes".
    if (pin->SupportsDataWidth() && s.dataWidth >= 1) {
        StringBase why;
        why.Format("data width %d byte%s", s.dataWidth, s.dataWidth == 1 ? "" : "s");
        return Port(pin, why);
    }
    pin->SetReason("no setting takes this pin away");
    return Outcome::Port;
}

} // namespace

bool Qvz_MGTGeneralSetup::DecidePins(Qvz_Block* block) {
    Qvz_WizData* data = m_pWizData;
    // Reads every setting from the block's attributes before any pin is decided, so the pin rules
    // see one consistent set even when a step below rewrites an attribute.
    Settings s;
    s.primName = Qvz_MGTBlocks::PrimitiveName(block);
    s.gt = m_isGT;
    s.gt10 = m_isGT10;
    s.gt11 = m_isGT11;
    s.pageBypass = m_bypassPcs;

    if (m_isGT) {
        // For a GT, "1" means BREFCLK only, "0" means REFCLK only, and any other value means both.
        // A GT10 counts each clock as used unless its attribute is exactly "FALSE".
        const StringBase vSel = block->GetAttributeValue(Qvz_Attr::REF_CLK_V_SEL);
        s.refClkUsed = !Is(vSel, "1");
        s.bRefClkUsed = !Is(vSel, "0");
    } else if (m_isGT10) {
        s.refClkUsed = !Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_USE_REFCLK), "FALSE");
        s.bRefClkUsed = !Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_USE_BREFCLK), "FALSE");
    } else if (m_isGT11) {
        s.xaui = Has(block->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME), "XAUI");
        // The bus between the two transceivers of a GT11 tile.
        block->AddPin("COMBUSIN", "IN")->SetWidth(16);
        block->AddPin("COMBUSOUT", "OUT")->SetWidth(16);
    }

    s.gt11Dual = Is(block->GetAttributeValue(Qvz_Attr::QVZ_GT11_MODE), "DUAL");
    ReadCoding(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_ENCODING),
               block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_ENC_STATIC), s.encUsed, s.encDynamic,
               s.encStatic8b10b);
    s.refClkStatic = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_REFCLK_DYN), "STATIC");
    s.bRefClkStatic = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BREFCLK_DYN), "STATIC");
    s.refClk2 = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_REFCLK), "REFCLK2");
    s.bRefClk2 = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BREFCLK), "BREFCLK2");
    s.pmaEnabled = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_ENABLE_PMA), "TRUE");
    s.pcsBypassed = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_BYPASS_PCS), "TRUE");

    s.rxUsed = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_BOOL_RX_USE), "FALSE");
    s.txUsed = !Is(block->GetAttributeValue(Qvz_Attr::QVZ_BOOL_TX_USE), "FALSE");
    s.dataWidth = DataWidthBytes(
        block->GetAttributeValue(m_isGT ? Qvz_Attr::RX_DATA_WIDTH : Qvz_Attr::QVZ_RX_DATA_WIDTH));
    ReadCoding(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_DECODING),
               block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_DEC_STATIC), s.decUsed, s.decDynamic,
               s.decStatic8b10b);
    // Transmit CRC counts as on when either attribute is "TRUE". Receive CRC reads only one
    // attribute.
    s.txCrc = Is(block->GetAttributeValue(Qvz_Attr::TX_CRC_USE), "TRUE") ||
              Is(block->GetAttributeValue(Qvz_Attr::QVZ_TXCRC_USE), "TRUE");
    s.rxCrc = Is(block->GetAttributeValue(Qvz_Attr::QVZ_RXCRC_USE), "TRUE");
    // A negative count bonds nothing.
    s.bondNumber =
        std::max(0, UT_STR::AToI(block->GetAttributeValue(Qvz_Attr::QVZ_CHAN_BOND_NUMBER)));
    if (IsAny(block->GetAttributeValue(Qvz_Attr::CHAN_BOND_MODE), {"OFF", "NONE"}))
        s.bondNumber = 0;
    // The zero is also written back to the attribute, which the RXCLKCORCNT test below reads. When
    // the mode is OFF or NONE, only s.bondNumber becomes 0 and the attribute is left as it was.
    if (!s.rxUsed) {
        block->SetAttributeValue(Qvz_Attr::QVZ_CHAN_BOND_NUMBER, "0");
        s.bondNumber = 0;
    }

    const bool commaRules = Is(s.primName, "GT_CUSTOM") || m_isGT10;
    const bool commaOff = Is(block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_TURNOFF_COMMA), "TRUE");
    const StringBase pCommaCtrl = block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_PCOMMA_CTRL);
    const StringBase mCommaCtrl = block->GetAttributeValue(Qvz_Attr::QVZX_ONLY_MCOMMA_CTRL);

    PinRules rules(*this, data, block, s);
    for (const auto& owned : block->GetPins()) {
        Qvz_Pin* pin = owned.get();
        // Every pin is marked used before its rules run, including pins that a rule then leaves
        // unconnected.
        pin->SetIsUsed(true);
        const StringBase& name = pin->GetName();
        bool port = rules.Decide(pin) == Outcome::Port;

        // These comma overrides apply to GT_CUSTOM and GT10 after Decide and replace its outcome.
        // ALWAYS ties the align enable high and DISABLE ties it low; other values keep the rule's
        // outcome. With comma detection off, listed inputs are grounded and listed outputs are
        // unconnected. Inout pins are kept as they are.
        if (commaRules) {
            if (!commaOff) {
                const StringBase* ctrl = Is(name, "ENPCOMMAALIGN")   ? &pCommaCtrl
                                         : Is(name, "ENMCOMMAALIGN") ? &mCommaCtrl
                                                                     : nullptr;
                if (ctrl && (Is(*ctrl, "ALWAYS") || Is(*ctrl, "DISABLE"))) {
                    const bool always = Is(*ctrl, "ALWAYS");
                    Tie(pin, always ? 1 : 0);
                    pin->SetReason(always ? "comma alignment is always on"
                                          : "comma alignment is disabled");
                    port = false;
                }
            } else if (InList(m_commaPins, name)) {
                if (Is(pin->GetDirection(), "IN")) {
                    Tie(pin, 0);
                    pin->SetReason("comma detection is turned off");
                    port = false;
                } else if (Is(pin->GetDirection(), "OUT")) {
                    RestorePinWidth(pin);
                    pin->ClearAllConnections();
                    pin->SetReason("comma detection is turned off");
                    port = false;
                }
            }
        }
        // Needs the attribute to be exactly "0" and clock correction not "TRUE". The continue
        // skips the port tail even when Decide chose Port.
        if (Is(name, "RXCLKCORCNT") &&
            Is(block->GetAttributeValue(Qvz_Attr::QVZ_CHAN_BOND_NUMBER), "0") &&
            !Is(block->GetAttributeValue(Qvz_Attr::CLK_CORRECT_USE), "TRUE")) {
            pin->ClearAllConnections();
            pin->SetReason("neither clock correction nor channel bonding is used");
            continue;
        }
        if (!port)
            continue;
        // Pins whose design data gives a VCC or GND flag, or any tie value, are never made ports.
        if (!Is(pin->GetAttributeValue(Qvz_Attr::QVZ_PIN_VCC_IN_DATAFILE), "TRUE") &&
            !Is(pin->GetAttributeValue(Qvz_Attr::QVZ_PIN_GND_IN_DATAFILE), "TRUE") &&
            pin->GetAttributeValue(Qvz_Attr::QVZ_PIN_TIE).IsEmpty())
            MakePinPort(pin, s.dataWidth);
        else
            pin->SetReason("the design data fixes this pin");
    }

    // The buses are built after the pin loop, so they replace any port that the loop gave the data
    // pins. The conditions match rules 25 and 26.
    if (m_bypassPcs || (!s.encUsed && !m_isGT11))
        BuildTxTenBitBus(block);
    if (m_bypassPcs || (!s.decUsed && !m_isGT11))
        BuildRxTenBitBus(block);

    // Grounding comes after the buses, so pins that carry bus bit maps are skipped.
    GroundFloatingInputs(block);

    // A GT11 always gets bonded copies, which also wire its tile bus. Other families get them only
    // with two or more bonded channels. Without the bonding page, the pins stay as decided and the
    // finish fails.
    if (s.bondNumber >= 2 || m_isGT11) {
        auto* bonding =
            m_pWizMain
                ? dynamic_cast<Qvz_MGTRCB*>(m_pWizMain->GetPage(Qvz_MGTPageSlots::kChannelBonding))
                : nullptr;
        if (!bonding) {
            IssueMessage("Internal Error:  Qvz_MGTRCB page pointer is null\n", false, false, false);
            return false;
        }
        bonding->GenerateBondedInstances(block, s.gt11Dual, s.bondNumber);
    }
    return true;
}
