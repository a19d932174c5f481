/*
 * Reads design JSON with rapidjson's event reader, no document tree, straight into a fresh
 * Qvz_WizData. A Builder keeps a stack of frames, one per open object or array. Each frame holds
 * its kind, its current key and a bit for every key met. Every event is checked against the
 * Qvz_DesignRules key lists for that place and refused with false when it does not fit. Objects
 * whose meaning depends on later keys (blocks, attributes, signals) are gathered into member
 * fields and assembled when they close. Read then hands the model to out only if the whole parse
 * succeeds.
 */
#include "Qvz_DesignStream.h"

#include "Qvz_DesignRules.h"
#include "Qvz_JsonRead.h"

// The parser's vector code reads whole aligned blocks, past the end of the
// text within one; sanitizers would take that for an overflow.
#if defined(__SSE2__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define RAPIDJSON_SSE2
#endif
#else
#define RAPIDJSON_SSE2
#endif
#endif
#include <rapidjson/reader.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qvz_DesignRules;

namespace {

// Text with no backslash, read where it lies: each string stands in the
// text as it reads, so the parser hands out pointers into the text rather
// than copying every string out first. Nothing is written: the parser's
// in-place mode only ever puts a byte back where it was read (there being
// no escape to decode) and a NUL after each string, so Put only counts.
struct InPlaceStream {
    using Ch = char;
    // head stays at the start so that Tell can give byte offsets from it.
    explicit InPlaceStream(const char* text) : src(text), head(text) {}
    Ch Peek() const { return *src; }
    Ch Take() { return *src++; }
    std::size_t Tell() const { return std::size_t(src - head); }
    // dst starts where the string starts. Each Put advances it, so PutEnd returns the count of
    // bytes the parser put, and the parser derives the string's length from that count. The
    // Builder always uses the length it is given, never a terminating NUL, so nothing is written
    // into the text.
    Ch* PutBegin() {
        dst = src;
        return const_cast<Ch*>(src);
    }
    void Put(Ch) { ++dst; }
    std::size_t PutEnd(const Ch* begin) const { return std::size_t(dst - begin); }
    void Flush() {}

    const char* src;
    const char* head;
    const char* dst = nullptr;
};

} // namespace

namespace rapidjson {
// Lets the parser work on a local copy of the stream, which holds only three pointers, for speed.
template <> struct StreamTraits<InPlaceStream> {
    enum { copyOptimization = 1 };
};
} // namespace rapidjson

namespace {

// Where the parser is: the open objects and arrays, innermost last.
enum class Kind {
    Root,
    Target,
    MaxBond,
    Families,
    Blocks,
    Block,
    BlockAttrs,
    BlockAttr,
    Legal,
    Pins,
    Pin,
    Flags,
    NameValues,
    NameValue,
    Signals,
    Signal
};

// Gives null for array kinds, so Key refuses any key there. EndObject only ever meets object
// kinds, because StartObject pushes nothing else.
const KeyList* KeysOf(Kind k) {
    switch (k) {
    case Kind::Root:
        return &kRootKeys;
    case Kind::Target:
        return &kTargetKeys;
    case Kind::MaxBond:
        return &kMaxBondKeys;
    case Kind::Block:
        return &kBlockKeys;
    case Kind::BlockAttr:
        return &kAttrKeys;
    case Kind::Pin:
        return &kPinKeys;
    case Kind::NameValue:
        return &kNameValueKeys;
    case Kind::Signal:
        return &kSignalKeys;
    default:
        return nullptr; // an array
    }
}

// The parser's events, checked against what each place may hold and built
// into the model as they come. Objects whose keys decide how the others
// read (a block's name and family, an attribute's default) are finished
// when they close. Every refusal is a plain false: the checked reading
// names the fault.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    explicit Builder(Qvz_WizData& data) : m_data(data) {}

    // Null, fractions, numbers beyond 32 bits: nothing here takes them.
    bool Default() { return false; }

    // Which bool is taken depends on the kind of the innermost frame and its current key. For
    // example, true under a block's "used" sets m_blockUsed, while a bool directly in the root is
    // refused.
    bool Bool(bool b) {
        if (m_stack.empty())
            return false;
        const Frame& f = m_stack.back();
        switch (f.kind) {
        case Kind::Block:
            return f.key == BlockUsed && (m_blockUsed = b, true);
        case Kind::BlockAttr:
            if (f.key == AttrEditable)
                m_attr->SetEditable(b);
            else if (f.key == AttrChanged)
                m_attr->SetChanged(b);
            else
                return false;
            return true;
        case Kind::Pin:
            switch (f.key) {
            case PinDataWidth:
                m_pin->SetSupportsDataWidth(b);
                return true;
            case PinGrounded:
                m_pin->SetIsGrounded(b);
                return true;
            case PinVcc:
                m_pin->SetIsVcc(b);
                return true;
            case PinUsed:
                m_pin->SetIsUsed(b);
                return true;
            default:
                return false;
            }
        case Kind::Signal:
            switch (f.key) {
            case SigBus:
                m_sigBus = b;
                return true;
            case SigExternal:
                m_sigExternal = b;
                return true;
            case SigConst0:
                m_signal->SetIsConst0(b);
                return true;
            case SigConst1:
                m_signal->SetIsConst1(b);
                return true;
            case SigUsed:
                m_signal->SetIsUsed(b);
                return true;
            default:
                return false;
            }
        default:
            return false;
        }
    }

    bool Int(int i) { return Number(i); }
    // Widening to 64 bits means a value above INT_MAX reaches Number's range checks rather than
    // wrapping negative.
    bool Uint(unsigned u) { return Number(int64_t(u)); }

    bool String(const char* s, rapidjson::SizeType len, bool) {
        // Qt's reading drops a leading U+FEFF. (No NUL: FastReadable.)
        if (m_stack.empty() || (len >= 3 && std::memcmp(s, "\xEF\xBB\xBF", 3) == 0))
            return false;
        // The root takes two string keys: "$schema", stored as it is, and "format", which must
        // equal kFormat byte for byte.
        const Frame& f = m_stack.back();
        switch (f.kind) {
        case Kind::Root:
            if (f.key == RootSchema)
                m_data.SetSchema(Text(s, len));
            else if (f.key != RootFormat || std::strlen(kFormat) != len ||
                     std::memcmp(s, kFormat, len) != 0)
                return false;
            return true;
        case Kind::Target:
            return f.key == TargetFileName && (m_data.Target().fileName = Text(s, len), true);
        case Kind::Families:
            return AddFamily(s, len);
        case Kind::Block:
            if (f.key == BlockName)
                m_blockName.assign(s, len);
            else if (f.key == BlockPrimitive)
                m_blockPrim.assign(s, len);
            else if (f.key == BlockFamily)
                m_blockFamily.assign(s, len);
            else
                return false;
            return true;
        case Kind::BlockAttr:
            if (f.key == AttrName)
                m_attr->SetName(Text(s, len));
            else if (f.key == AttrValue)
                m_attr->SetValue(Text(s, len));
            else if (f.key == AttrDefault)
                m_attr->SetDefaultValue(Text(s, len));
            else
                return false;
            return true;
        case Kind::Legal:
            m_legal.push_back(Text(s, len));
            return true;
        case Kind::Pin:
            if (f.key == PinName)
                m_pin->SetName(Text(s, len));
            else if (f.key == PinDirection)
                m_pin->SetDirection(Text(s, len));
            else if (f.key == PinSignal)
                m_pin->SetSigName(Text(s, len));
            else
                return false;
            return true;
        case Kind::Flags:
            m_pin->AddFlag(Text(s, len));
            return true;
        // Key allows only the two name-value keys here, so any key other than NvName is the value.
        case Kind::NameValue:
            (f.key == NvName ? m_nv.name : m_nv.value) = Text(s, len);
            return true;
        case Kind::Signal:
            if (f.key == SigName)
                m_signal->SetName(Text(s, len));
            else if (f.key == SigDirection && IsSignalDirection(s, len))
                m_sigDir = Text(s, len);
            else
                return false;
            return true;
        default:
            return false;
        }
    }

    // Searching from f.key + 1 finds keys written in list order on the first compare. A new
    // frame's key is -1, so its first search starts at index 0; after "name" (0) in a block,
    // "primitive" is found at once at index 1. The seen bit refuses a key written twice.
    bool Key(const char* s, rapidjson::SizeType len, bool) {
        Frame& f = m_stack.back();
        const KeyList* keys = KeysOf(f.kind);
        f.key = keys ? keys->IndexOf(s, len, f.key + 1) : -1;
        if (f.key < 0 || (f.seen & (1u << f.key)))
            return false;
        f.seen |= 1u << f.key;
        return true;
    }

    // The first object becomes the root. Any nested object is allowed only under particular keys
    // or as an array item, so an object under, say, a pin's "name" is refused. Starting an item
    // resets that item's gathered state, because it is shared by all items of its kind.
    bool StartObject() {
        if (m_stack.empty())
            return Push(Kind::Root);
        const Frame& f = m_stack.back();
        switch (f.kind) {
        case Kind::Root:
            return f.key == RootTarget && Push(Kind::Target);
        case Kind::Target:
            return f.key == TargetMaxBond && Push(Kind::MaxBond);
        case Kind::Blocks:
            m_blockName.clear();
            m_blockPrim.clear();
            m_blockUsed = false;
            return Push(Kind::Block);
        case Kind::BlockAttrs:
            m_attr = std::make_unique<Qvz_Attribute>(StringBase(), StringBase());
            m_attr->SetEditable(kDefaultEditable);
            return Push(Kind::BlockAttr);
        case Kind::Pins:
            m_pin = std::make_unique<Qvz_Pin>(StringBase(), StringBase());
            m_pin->SetWidth(kDefaultWidth);
            return Push(Kind::Pin);
        case Kind::NameValues:
            m_nv = Qvz_NameValue();
            return Push(Kind::NameValue);
        case Kind::Signals:
            m_signal = std::make_unique<Qvz_Signal>(StringBase());
            m_sigWidth = kDefaultWidth;
            m_sigBus = m_sigExternal = false;
            m_sigDir = StringBase();
            m_sigAttrs.Items().clear();
            return Push(Kind::Signal);
        default:
            return false;
        }
    }

    // The required bits must all have been seen, so a pin without "direction" fails here. An
    // attribute without "default" takes its value as its default.
    bool EndObject(rapidjson::SizeType) {
        const Frame f = m_stack.back();
        m_stack.pop_back();
        const unsigned required = KeysOf(f.kind)->required;
        if ((f.seen & required) != required)
            return false;
        switch (f.kind) {
        case Kind::Block:
            return FinishBlock(f.seen & (1u << BlockFamily));
        case Kind::BlockAttr:
            if (!(f.seen & (1u << AttrDefault)))
                m_attr->SetDefaultValue(m_attr->GetValue());
            m_attrs.push_back(std::move(m_attr));
            return true;
        case Kind::Pin:
            m_pins.push_back(std::move(m_pin));
            return true;
        case Kind::NameValue:
            // A second attribute with the same name in one list is refused, matching the duplicate
            // check of the checked reading.
            if (m_nvList->Has(m_nv.name))
                return false;
            m_nvList->Items().push_back(std::move(m_nv));
            return true;
        case Kind::Signal:
            return FinishSignal();
        default:
            return true;
        }
    }

    // Arrays open only under their listed keys, so a top-level array is refused. For pin and
    // signal attributes, m_nvList is pointed at the list that NameValue items will go to before
    // the array is pushed.
    bool StartArray() {
        if (m_stack.empty())
            return false;
        const Frame& f = m_stack.back();
        switch (f.kind) {
        case Kind::Root:
            return (f.key == RootBlocks && Push(Kind::Blocks)) ||
                   (f.key == RootSignals && Push(Kind::Signals));
        case Kind::Target:
            return f.key == TargetFamilies && Push(Kind::Families);
        case Kind::Block:
            return (f.key == BlockAttributes && Push(Kind::BlockAttrs)) ||
                   (f.key == BlockPins && Push(Kind::Pins));
        case Kind::BlockAttr:
            return f.key == AttrLegal && Push(Kind::Legal);
        case Kind::Pin:
            if (f.key == PinAttributes) {
                m_nvList = &m_pin->AttributeList();
                return Push(Kind::NameValues);
            }
            return f.key == PinFlags && Push(Kind::Flags);
        case Kind::Signal:
            if (f.key != SigAttributes)
                return false;
            m_nvList = &m_sigAttrs;
            return Push(Kind::NameValues);
        default:
            return false;
        }
    }

    bool EndArray(rapidjson::SizeType) {
        // Legal values are moved into the attribute only when their array closes, once their count
        // is known.
        if (m_stack.back().kind == Kind::Legal) {
            m_attr->GetLegalValues().Assign(std::make_move_iterator(m_legal.begin()),
                                            std::make_move_iterator(m_legal.end()));
            m_legal.clear();
        }
        m_stack.pop_back();
        return true;
    }

private:
    struct Frame {
        Kind kind;
        int key = -1;      // the index of the current key, in KeysOf(kind)
        unsigned seen = 0; // a bit for each key met
    };

    static StringBase Text(const char* s, std::size_t len) {
        return StringBase(std::string(s, len));
    }

    // Always true, so that a push can end a chain of && conditions.
    bool Push(Kind k) {
        m_stack.push_back({k});
        return true;
    }

    // A width must lie from 1 to Qvz_MaxWidth, so 0 is refused.
    bool Number(int64_t n) {
        if (m_stack.empty())
            return false;
        const Frame& f = m_stack.back();
        const bool width = n >= 1 && n <= Qvz_MaxWidth;
        switch (f.kind) {
        case Kind::Root:
            return f.key == RootVersion && n == kVersion;
        case Kind::MaxBond:
            if (n < 0 || n > kMaxBond)
                return false;
            (f.key == 0   ? m_data.Target().maxBondGT
             : f.key == 1 ? m_data.Target().maxBondGT10
                          : m_data.Target().maxBondGT11) = int(n);
            return true;
        case Kind::Pin:
            return f.key == PinWidth && width && (m_pin->SetWidth(int(n)), true);
        case Kind::Signal:
            return f.key == SigWidth && width && (m_sigWidth = int(n), true);
        default:
            return false;
        }
    }

    // The family's index in kFamilyNames picks its flag, so a family named twice is refused:
    // ["GT", "GT"] fails on the second.
    bool AddFamily(const char* s, std::size_t len) {
        Qvz_Target& t = m_data.Target();
        bool* flags[] = {&t.supportsGT, &t.supportsGT10, &t.supportsGT11};
        const int i = kMaxBondKeys.IndexOf(s, len);
        if (i < 0 || *flags[i])
            return false;
        *flags[i] = true;
        return true;
    }

    // An explicit "family" must match one of the three family names, and otherwise the family is
    // derived from the primitive; Unknown refuses the block. Attributes and pins are appended in
    // file order. A false here ends the whole read and Read discards data, so a half-built block
    // never reaches out.
    bool FinishBlock(bool hasFamily) {
        if (m_blockName.empty())
            return false;
        const StringBase name(std::move(m_blockName)), prim(std::move(m_blockPrim));
        Qvz_Family fam = Qvz_Family::Unknown;
        if (hasFamily) {
            for (const Qvz_Family f : {Qvz_Family::GT, Qvz_Family::GT10, Qvz_Family::GT11})
                if (m_blockFamily == Qvz_FamilyName(f))
                    fam = f;
        } else {
            fam = Qvz_FamilyOfPrimitive(prim);
        }
        if (fam == Qvz_Family::Unknown)
            return false;
        auto block = std::make_unique<Qvz_Block>(name, prim, fam);
        block->SetIsUsed(m_blockUsed);
        block->Reserve(m_attrs.size(), m_pins.size());
        bool ok = true;
        for (auto& a : m_attrs)
            ok = ok && block->AppendNewAttribute(std::move(a));
        for (auto& p : m_pins)
            ok = ok && block->AppendNewPin(std::move(p));
        m_attrs.clear();
        m_pins.clear();
        return m_data.AppendNewBlock(std::move(block)) && ok;
    }

    // Width goes with bus, and direction with external, after all keys are read, because the file
    // may give them in any order. The attributes are applied last.
    bool FinishSignal() {
        m_signal->SetIsBus(m_sigBus, m_sigWidth);
        m_signal->SetIsExternal(m_sigExternal, m_sigDir);
        for (const auto& nv : m_sigAttrs.Items())
            m_signal->SetAttributeValue(nv.name, nv.value);
        return m_data.AppendNewSignal(std::move(m_signal)) != nullptr;
    }

    // The fresh model that Read builds, not the caller's.
    Qvz_WizData& m_data;
    std::vector<Frame> m_stack;
    // The block being read: its name, primitive and family decide how it is
    // made, and may come after its attributes and pins.
    std::string m_blockName, m_blockPrim, m_blockFamily;
    bool m_blockUsed = false;
    std::vector<std::unique_ptr<Qvz_Attribute>> m_attrs;
    std::vector<std::unique_ptr<Qvz_Pin>> m_pins;
    std::unique_ptr<Qvz_Attribute> m_attr;
    // The attribute's legal values, gathered to be stored at their size.
    std::vector<StringBase> m_legal;
    std::unique_ptr<Qvz_Pin> m_pin;
    // The signal being read; width with bus, direction with external, are set together.
    std::unique_ptr<Qvz_Signal> m_signal;
    int m_sigWidth = kDefaultWidth;
    bool m_sigBus = false, m_sigExternal = false;
    StringBase m_sigDir;
    // Signal attributes are gathered here and applied only by FinishSignal.
    Qvz_NameValueList m_sigAttrs;
    // A pin's or signal's attribute, and the list it goes to.
    Qvz_NameValue m_nv;
    Qvz_NameValueList* m_nvList = nullptr;
};

} // namespace

namespace Qvz_DesignStream {

bool Read(const QByteArray& text, Qvz_WizData& out) {
    bool escaped = true;
    if (!Qvz_Json::FastReadable(text, &escaped))
        return false;
    // The parser reads up to the NUL that ends every QByteArray's data, and
    // FastReadable made sure there is none before; only an array over raw
    // data may lack it.
    QByteArray copy;
    // No d_ptr means the array views raw data it does not own; copying gives it owned data ending
    // in a NUL.
    if (!const_cast<QByteArray&>(text).data_ptr().d_ptr() && !text.isEmpty())
        copy = QByteArray(text.constData(), text.size());
    const char* const begin = copy.isEmpty() ? text.constData() : copy.constData();
    Qvz_WizData data;
    Builder builder(data);
    rapidjson::Reader reader;
    bool ok = false;
    // With escapes, the default mode copies each decoded string out. Without them, the in-place
    // stream lets strings be read where they lie.
    if (escaped) {
        rapidjson::StringStream in(begin);
        ok = !reader.Parse<rapidjson::kParseDefaultFlags>(in, builder).IsError();
    } else {
        InPlaceStream in(begin);
        ok = !reader.Parse<rapidjson::kParseInsituFlag>(in, builder).IsError();
    }
    // out changes only on success, so after a failure the caller still holds its old model for the
    // checked reading to replace.
    if (ok)
        out = std::move(data);
    return ok;
}

} // namespace Qvz_DesignStream
