#pragma once
// What design data may hold, for both of its readers: the keys of each
// object (and which are required), the limits and the defaults. The
// streaming reader and the checked one must never drift apart; keeping their
// rules here lets neither grow a key the other lacks. Private to this
// library.

#include <cstddef>
#include <cstring>
#include <string>

namespace Qvz_DesignRules {

constexpr const char* kFormat = "velomux-design-data";
constexpr int kVersion = 1;
constexpr int kMaxBond = 1024;
// Defaults of the keys a file may leave out that are neither false nor "".
constexpr int kDefaultWidth = 1;
constexpr bool kDefaultEditable = true;

constexpr int kMaxKeys = 16;

// The keys an object may hold; bit i of required: names[i] must be there.
struct KeyList {
    const char* const* names;
    int count;
    unsigned required;
    std::size_t lengths[kMaxKeys];

    // The index of key (len bytes) in names, or -1. Files mostly list the
    // keys in the order of names: the search starts at from, the index
    // after the key before, and wraps round.
    int IndexOf(const char* key, std::size_t len, int from = 0) const {
        int i = from >= 0 && from < count ? from : 0;
        for (int k = 0; k < count; ++k) {
            if (lengths[i] == len && std::memcmp(names[i], key, len) == 0)
                return i;
            if (++i == count)
                i = 0;
        }
        return -1;
    }
};

template <std::size_t N> constexpr KeyList Keys(const char* const (&names)[N], unsigned required) {
    static_assert(N <= kMaxKeys, "more keys than KeyList holds");
    KeyList keys{names, int(N), required, {}};
    for (std::size_t i = 0; i < N; ++i)
        keys.lengths[i] = std::char_traits<char>::length(names[i]);
    return keys;
}

// The enumerations give each key's index in its list.
enum RootKey { RootSchema, RootFormat, RootVersion, RootTarget, RootBlocks, RootSignals };
constexpr const char* kRootNames[] = {"$schema", "format", "version",
                                      "target",  "blocks", "signals"};
constexpr KeyList kRootKeys = Keys(kRootNames, 1u << RootFormat | 1u << RootVersion);

enum TargetKey { TargetFamilies, TargetMaxBond, TargetFileName };
constexpr const char* kTargetNames[] = {"families", "max_bond", "file_name"};
constexpr KeyList kTargetKeys = Keys(kTargetNames, 0);

// The families, in the order of Qvz_Family after Unknown; also max_bond's keys.
constexpr const char* kFamilyNames[] = {"GT", "GT10", "GT11"};
constexpr KeyList kMaxBondKeys = Keys(kFamilyNames, 0);

enum BlockKey { BlockName, BlockPrimitive, BlockFamily, BlockUsed, BlockAttributes, BlockPins };
constexpr const char* kBlockNames[] = {"name", "primitive", "family", "used", "attributes", "pins"};
constexpr KeyList kBlockKeys = Keys(kBlockNames, 1u << BlockName | 1u << BlockPrimitive);

enum AttrKey { AttrName, AttrValue, AttrDefault, AttrEditable, AttrChanged, AttrLegal };
constexpr const char* kAttrNames[] = {"name", "value", "default", "editable", "changed", "legal"};
constexpr KeyList kAttrKeys = Keys(kAttrNames, 1u << AttrName | 1u << AttrValue);

enum PinKey {
    PinName,
    PinDirection,
    PinWidth,
    PinDataWidth,
    PinSignal,
    PinGrounded,
    PinVcc,
    PinUsed,
    PinFlags,
    PinAttributes
};
constexpr const char* kPinNames[] = {"name",     "direction", "width", "data_width", "signal",
                                     "grounded", "vcc",       "used",  "flags",      "attributes"};
constexpr KeyList kPinKeys = Keys(kPinNames, 1u << PinName | 1u << PinDirection);

// The attributes of pins and signals.
enum NameValueKey { NvName, NvValue };
constexpr const char* kNameValueNames[] = {"name", "value"};
constexpr KeyList kNameValueKeys = Keys(kNameValueNames, 1u << NvName | 1u << NvValue);

enum SignalKey {
    SigName,
    SigWidth,
    SigBus,
    SigExternal,
    SigDirection,
    SigConst0,
    SigConst1,
    SigUsed,
    SigAttributes
};
constexpr const char* kSignalNames[] = {"name",   "width",  "bus",  "external",  "direction",
                                        "const0", "const1", "used", "attributes"};
constexpr KeyList kSignalKeys = Keys(kSignalNames, 1u << SigName);

// A signal's direction: none, or in, out or both ways.
inline bool IsSignalDirection(const char* s, std::size_t len) {
    return len == 0 || (len == 1 && (*s == 'I' || *s == 'O' || *s == 'B'));
}

} // namespace Qvz_DesignRules
