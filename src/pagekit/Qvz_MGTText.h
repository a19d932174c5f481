#pragma once
// The text tests the pages make of names and values: exact equality, a
// substring, a prefix (all case-sensitive), and membership of a list.

#include "Port_StringBase.h"
#include "Qvz_StrArray.h"

#include <algorithm>
#include <initializer_list>

namespace Qvz_MGTText {

inline bool Is(const Port::StringBase& s, const char* text) {
    return s.Compare(text, Port::CompareExact) == 0;
}

inline bool Is(const Port::StringBase& s, const Port::StringBase& text) {
    return s.Compare(text, Port::CompareExact) == 0;
}

inline bool IsAny(const Port::StringBase& s, std::initializer_list<const char*> texts) {
    return std::any_of(texts.begin(), texts.end(), [&](const char* t) { return Is(s, t); });
}

inline bool Has(const Port::StringBase& s, const char* text) {
    return s.GetIndexOfString(text, Port::CompareSearch) != Port::StringBase::npos;
}

inline bool BeginsWith(const Port::StringBase& s, const char* text) {
    return s.GetIndexOfString(text, Port::CompareSearch) == 0;
}

inline bool InList(const Qvz_StrArray& list, const Port::StringBase& name) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i).Compare(name, Port::CompareExact) == 0)
            return true;
    return false;
}

// base, infix and the decimal number i ("CHBONDO", "_BLK", 3: "CHBONDO_BLK3").
inline Port::StringBase Numbered(const Port::StringBase& base, const char* infix, int i) {
    Port::StringBase s = base;
    s += infix;
    s += UT_STR::IToA(i);
    return s;
}

} // namespace Qvz_MGTText
