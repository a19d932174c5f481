/*
 * Implements the design data: name/value lists for pins and signals, attribute legality checks
 * with "LOW..HIGH" range entries, pin bit maps kept as prefixed pin attributes, blocks holding
 * ordered attribute and pin lists, and the design holding blocks and signals. Lookups by name go
 * through Qvz_NamedList::Find. The Add methods either return or update an existing item or append
 * a new one, while AppendIfNew drops an item whose name is taken. Each equality operator compares
 * the stored fields (a pin's reason is left out) and compares owned lists pointee by pointee in
 * order, so equal designs match in content and in order. The active block is the first block in
 * order that is marked used.
 */
#include "Qvz_WizData.h"

#include <algorithm>

namespace {

// Reads an optionally signed decimal integer filling [begin, end) exactly.
bool ParseWholeInt(const std::string& s, std::size_t begin, std::size_t end, int& out) {
    // An empty span fails; for "..5" the low part is empty, so the text is not a range.
    if (begin >= end)
        return false;
    std::size_t i = begin;
    // One leading sign is allowed, so "+7" and "-3" are both accepted.
    if (s[i] == '-' || s[i] == '+')
        ++i;
    // A lone sign such as "-" fails because no digit follows it.
    if (i >= end)
        return false;
    // Only decimal digits may follow, so "1.5", " 2" and "0x10" all fail.
    for (std::size_t k = i; k < end; ++k)
        if (!UT_STR::IsDigit(static_cast<unsigned char>(s[k])))
            return false;
    // AToI gets the span with its sign, so "-3" yields -3.
    out = UT_STR::AToI(s.substr(begin, end - begin).c_str());
    return true;
}

// The four-iterator std::equal also returns false when the lengths differ; the items are compared
// by what they point to, and order counts.
template <typename T>
bool SameItems(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return *x == *y; });
}

} // namespace

// ---------------------------------------------------------------- name/value

const Qvz_NameValue* Qvz_NameValueList::Find(const StringBase& name) const {
    // A linear scan that returns the first match; Set keeps names unique, so that match is the
    // only one.
    for (const auto& nv : m_items)
        if (nv.name == name)
            return &nv;
    return nullptr;
}

StringBase Qvz_NameValueList::GetValue(const StringBase& name) const {
    const Qvz_NameValue* nv = Find(name);
    // A missing name gives a default-constructed StringBase; Has tells a missing entry apart from
    // one that holds that value.
    return nv ? nv->value : StringBase();
}

void Qvz_NameValueList::Set(const StringBase& name, const StringBase& value) {
    // An existing entry keeps its place in the order; only new names go to the end.
    for (auto& nv : m_items)
        if (nv.name == name) {
            nv.value = value;
            return;
        }
    m_items.push_back({name, value});
}

void Qvz_NameValueList::Remove(const StringBase& name) {
    // Erases every entry with the name, which covers entries added through the mutable Items() as
    // well as those added through Set.
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [&](const Qvz_NameValue& nv) { return nv.name == name; }),
                  m_items.end());
}

// ---------------------------------------------------------------- attribute

bool Qvz_Attribute::IsValueRange(const StringBase& text) {
    int low = 0, high = 0;
    return GetRangeValues(text, low, high);
}

bool Qvz_Attribute::GetRangeValues(const StringBase& text, int& low, int& high) {
    const std::string& s = text.str();
    // The first ".." splits the text: "0..15" gives 0 and 15, while in "1..2..3" the high part
    // "2..3" fails to parse, so that text is not a range.
    const std::size_t dots = s.find("..");
    if (dots == std::string::npos)
        return false;
    int lo = 0, hi = 0;
    if (!ParseWholeInt(s, 0, dots, lo) || !ParseWholeInt(s, dots + 2, s.size(), hi))
        return false;
    // The outputs are written only after both parts parse, so any failing text leaves low and high
    // untouched.
    low = lo;
    high = hi;
    return true;
}

bool Qvz_Attribute::IsLegalValue(const StringBase& v) const {
    // With no legal values listed, every value is allowed.
    if (m_legal.IsEmpty())
        return true;
    int n = 0;
    // v is parsed once; a v that is not a whole number can only match text entries.
    const bool whole = ParseWholeInt(v.str(), 0, v.str().size(), n);
    for (const StringBase& entry : m_legal.Items()) {
        int low = 0, high = 0;
        // A range entry matches a whole number within its inclusive bounds, so "4..8" accepts "8"
        // and "08" but not "9" or "x". Every other entry must equal v exactly.
        if (GetRangeValues(entry, low, high) ? whole && n >= low && n <= high : entry == v)
            return true;
    }
    return false;
}

bool operator==(const Qvz_Attribute& a, const Qvz_Attribute& b) {
    // The default, the editable and changed flags and the legal list all count toward equality,
    // not only the value.
    return a.GetName() == b.GetName() && a.m_value == b.m_value && a.m_default == b.m_default &&
           a.m_editable == b.m_editable && a.m_changed == b.m_changed && a.m_legal == b.m_legal;
}

// ---------------------------------------------------------------- pin

void Qvz_Pin::ClearAllConnections() {
    // Clears the signal, both ties and the bit maps; other attributes and flags stay.
    m_signal = StringBase();
    m_grounded = false;
    m_vcc = false;
    RemoveAllPinSigBitProps();
}

void Qvz_Pin::SetPinSigBitProp(const StringBase& signal, int pinHigh, int pinLow, int sigHigh,
                               int sigLow) {
    StringBase name, value;
    // For pinHigh 7 and pinLow 0 the name is the prefix followed by "7_0", and the value is e.g.
    // "sig[15:8]". Setting the same pin range again replaces the map, while different ranges pile
    // up.
    name.Format("%s%d_%d", kBitMapPrefix, pinHigh, pinLow);
    value.Format("%s[%d:%d]", signal.c_str(), sigHigh, sigLow);
    m_attrs.Set(name, value);
}

bool Qvz_Pin::IsBitMapName(const StringBase& attrName) {
    // The prefix must sit at index 0 of the name, found with Port::CompareSearch.
    return attrName.GetIndexOfString(kBitMapPrefix, Port::CompareSearch) == 0;
}

bool Qvz_Pin::HasPinSigBitProp() const {
    return std::any_of(m_attrs.Items().begin(), m_attrs.Items().end(),
                       [](const Qvz_NameValue& nv) { return IsBitMapName(nv.name); });
}

void Qvz_Pin::RemoveAllPinSigBitProps() {
    auto& items = m_attrs.Items();
    // Removes only the bit-map entries; every other pin attribute stays.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const Qvz_NameValue& nv) { return IsBitMapName(nv.name); }),
                items.end());
}

void Qvz_Pin::AddFlag(const StringBase& flag) {
    // Keeps flags free of duplicates.
    if (!m_flags.Contains(flag))
        m_flags.Add(flag);
}

bool operator==(const Qvz_Pin& a, const Qvz_Pin& b) {
    // The reason text does not take part, so pins that differ only in their reason compare equal.
    return a.GetName() == b.GetName() && a.m_direction == b.m_direction &&
           a.m_signal == b.m_signal && a.m_width == b.m_width && a.m_dataWidth == b.m_dataWidth &&
           a.m_used == b.m_used && a.m_grounded == b.m_grounded && a.m_vcc == b.m_vcc &&
           a.m_flags == b.m_flags && a.m_attrs == b.m_attrs;
}

// ---------------------------------------------------------------- signal

bool operator==(const Qvz_Signal& a, const Qvz_Signal& b) {
    return a.GetName() == b.GetName() && a.m_width == b.m_width && a.m_bus == b.m_bus &&
           a.m_external == b.m_external && a.m_direction == b.m_direction &&
           a.m_const0 == b.m_const0 && a.m_const1 == b.m_const1 && a.m_used == b.m_used &&
           a.m_attrs == b.m_attrs;
}

// ---------------------------------------------------------------- block

Qvz_Family Qvz_FamilyOfPrimitive(const StringBase& primitive) {
    // "GT11_X" gives GT11 and "GT_X" gives GT; a name without any of the three prefixes gives
    // Unknown.
    if (primitive.GetIndexOfString("GT11_", Port::CompareSearch) == 0)
        return Qvz_Family::GT11;
    if (primitive.GetIndexOfString("GT10_", Port::CompareSearch) == 0)
        return Qvz_Family::GT10;
    if (primitive.GetIndexOfString("GT_", Port::CompareSearch) == 0)
        return Qvz_Family::GT;
    return Qvz_Family::Unknown;
}

const char* Qvz_FamilyName(Qvz_Family f) {
    switch (f) {
    case Qvz_Family::GT:
        return "GT";
    case Qvz_Family::GT10:
        return "GT10";
    case Qvz_Family::GT11:
        return "GT11";
    case Qvz_Family::Unknown:
        break;
    }
    // Unknown, and any value outside the enum, gives an empty name.
    return "";
}

// The family is taken as given, not derived from the primitive here.
Qvz_Block::Qvz_Block(const StringBase& name, const StringBase& primitive, Qvz_Family family)
    : Qvz_Named(name), m_primitive(primitive), m_family(family) {}

Qvz_Attribute* Qvz_Block::GetNamedAttribute(const StringBase& name) const {
    return m_attrs.Find(name);
}

StringBase Qvz_Block::GetAttributeValue(const StringBase& name) const {
    const Qvz_Attribute* a = GetNamedAttribute(name);
    return a ? a->GetValue() : StringBase();
}

void Qvz_Block::SetAttributeValue(const StringBase& name, const StringBase& value) {
    // Same as AddAttribute without the returned pointer; a new attribute gets this value as its
    // default as well.
    AddAttribute(name, value);
}

Qvz_Attribute* Qvz_Block::AddAttribute(const StringBase& name, const StringBase& value) {
    if (Qvz_Attribute* a = GetNamedAttribute(name)) {
        // On an existing attribute only the value changes; its default, flags and legal values
        // stay.
        a->SetValue(value);
        return a;
    }
    return m_attrs.Append(std::make_unique<Qvz_Attribute>(name, value));
}

Qvz_Attribute* Qvz_Block::AppendNewAttribute(std::unique_ptr<Qvz_Attribute> attr) {
    // AppendIfNew is the call that drops attr when its name is already taken.
    return m_attrs.AppendIfNew(std::move(attr));
}

Qvz_Pin* Qvz_Block::AppendNewPin(std::unique_ptr<Qvz_Pin> pin) {
    return m_pins.AppendIfNew(std::move(pin));
}

void Qvz_Block::Reserve(std::size_t attributes, std::size_t pins) {
    m_attrs.Reserve(attributes);
    m_pins.Reserve(pins);
}

void Qvz_Block::RemoveAttribute(const StringBase& name) {
    DeleteAttribute(GetNamedAttribute(name));
}

void Qvz_Block::DeleteAttribute(Qvz_Attribute* attr) {
    m_attrs.Erase(attr);
}

bool Qvz_Block::HasAttrWPrefix(const StringBase& prefix) const {
    return std::any_of(m_attrs.All().begin(), m_attrs.All().end(), [&](const auto& a) {
        return a->GetName().GetIndexOfString(prefix, Port::CompareSearch) == 0;
    });
}

Qvz_Pin* Qvz_Block::GetNamedPin(const StringBase& name) const {
    return m_pins.Find(name);
}

Qvz_Pin* Qvz_Block::AddPin(const StringBase& name, const StringBase& direction) {
    // An existing pin is returned with its direction as it was, even when direction differs.
    if (Qvz_Pin* p = GetNamedPin(name))
        return p;
    return m_pins.Append(std::make_unique<Qvz_Pin>(name, direction));
}

void Qvz_Block::DeletePin(Qvz_Pin* pin) {
    m_pins.Erase(pin);
}

void Qvz_Block::ClearAllPinSignals() {
    // Unlike ClearAllConnections, this leaves the ground and Vcc ties alone.
    for (const auto& p : m_pins.All()) {
        p->SetSigName(StringBase());
        p->RemoveAllPinSigBitProps();
    }
}

void Qvz_Block::CopyContentsFrom(const Qvz_Block& other) {
    // Copying onto itself returns at once. The name, primitive, family and used flag always stay
    // as they were.
    if (&other == this)
        return;
    m_attrs = other.m_attrs;
    m_pins = other.m_pins;
}

bool operator==(const Qvz_Block& a, const Qvz_Block& b) {
    // Attributes and pins must match in order as well as in content.
    return a.GetName() == b.GetName() && a.m_primitive == b.m_primitive &&
           a.m_family == b.m_family && a.m_used == b.m_used &&
           SameItems(a.m_attrs.All(), b.m_attrs.All()) && SameItems(a.m_pins.All(), b.m_pins.All());
}

// ---------------------------------------------------------------- design data

bool operator==(const Qvz_Target& a, const Qvz_Target& b) {
    return a.supportsGT == b.supportsGT && a.supportsGT10 == b.supportsGT10 &&
           a.supportsGT11 == b.supportsGT11 && a.maxBondGT == b.maxBondGT &&
           a.maxBondGT10 == b.maxBondGT10 && a.maxBondGT11 == b.maxBondGT11 &&
           a.fileName == b.fileName;
}

Qvz_Block* Qvz_WizData::AddBlock(std::unique_ptr<Qvz_Block> block) {
    // Behaves the same as AppendNewBlock.
    return m_blocks.AppendIfNew(std::move(block));
}

Qvz_Block* Qvz_WizData::AppendNewBlock(std::unique_ptr<Qvz_Block> block) {
    return m_blocks.AppendIfNew(std::move(block));
}

Qvz_Block* Qvz_WizData::GetActiveBlock() const {
    // The first block marked used is active; with none marked, the result is null.
    for (const auto& b : m_blocks.All())
        if (b->IsUsed())
            return b.get();
    return nullptr;
}

Qvz_Block* Qvz_WizData::GetNamedBlock(const StringBase& name) const {
    return m_blocks.Find(name);
}

Qvz_Block* Qvz_WizData::GetPrimitiveBlock(const StringBase& primitive) const {
    // The first block in order whose primitive matches wins.
    for (const auto& b : m_blocks.All())
        if (b->GetPrimitiveName() == primitive)
            return b.get();
    return nullptr;
}

Qvz_Block* Qvz_WizData::CopyBlock(const Qvz_Block* block, const StringBase& name) {
    // A null source adds nothing and returns null.
    if (!block)
        return nullptr;
    // An existing block keeps its own name, place, primitive, family and used flag.
    if (Qvz_Block* existing = GetNamedBlock(name)) {
        existing->CopyContentsFrom(*block);
        return existing;
    }
    // The copy also carries the source's used flag. Because it lands after the source, a used
    // source stays the active block.
    auto copy = std::make_unique<Qvz_Block>(*block);
    // The copy is renamed before Append, so it is listed under the new name.
    copy->SetName(name);
    return m_blocks.Append(std::move(copy));
}

void Qvz_WizData::DeleteBlock(Qvz_Block* block) {
    m_blocks.Erase(block);
}

void Qvz_WizData::SetAllBlksIsActive(bool b) {
    for (const auto& blk : m_blocks.All())
        blk->SetIsUsed(b);
}

Qvz_Signal* Qvz_WizData::GetNamedSignal(const StringBase& name) const {
    return m_signals.Find(name);
}

Qvz_Signal* Qvz_WizData::AddSignal(const StringBase& name, bool external,
                                   const StringBase& direction) {
    // For an existing signal only the used flag changes; its external flag and direction are not
    // updated.
    if (Qvz_Signal* s = GetNamedSignal(name)) {
        s->SetIsUsed(true);
        return s;
    }
    auto s = std::make_unique<Qvz_Signal>(name);
    s->SetIsExternal(external, direction);
    s->SetIsUsed(true);
    return m_signals.Append(std::move(s));
}

Qvz_Signal* Qvz_WizData::AddSignal(const Qvz_Signal& signal) {
    if (Qvz_Signal* s = GetNamedSignal(signal.GetName())) {
        s->SetIsUsed(true);
        return s;
    }
    // Unlike the other overload, a new copy keeps the used flag of signal as given.
    return m_signals.Append(std::make_unique<Qvz_Signal>(signal));
}

Qvz_Signal* Qvz_WizData::AppendNewSignal(std::unique_ptr<Qvz_Signal> signal) {
    return m_signals.AppendIfNew(std::move(signal));
}

void Qvz_WizData::DeleteSignal(Qvz_Signal* signal) {
    m_signals.Erase(signal);
}

void Qvz_WizData::SetAllSigsIsActive(bool b) {
    for (const auto& s : m_signals.All())
        s->SetIsUsed(b);
}

bool operator==(const Qvz_WizData& a, const Qvz_WizData& b) {
    // The schema and target facts count as well, and blocks and signals must match in order.
    return a.m_schema == b.m_schema && a.m_target == b.m_target &&
           SameItems(a.m_blocks.All(), b.m_blocks.All()) &&
           SameItems(a.m_signals.All(), b.m_signals.All());
}
