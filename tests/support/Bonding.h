#pragma once
// Bonding tests name blocks by target ("gt" meaning its Custom block, "gt11")
// or, on the GT10 target, by display name, and write '~' for "CHAN_BOND_".

#include "Design.h"

#include <deque>
#include <string>

namespace bt {

// The text with '~' spelled out, kept for the life of the program.
inline const char* K(std::string s) {
    static std::deque<std::string> kept;
    for (std::size_t i; (i = s.find('~')) != std::string::npos;)
        s.replace(i, 1, "CHAN_BOND_");
    return kept.emplace_back(std::move(s)).c_str();
}
// Target and type of a block as the tables name it.
inline const auto TargetOf = [](const std::string& b) {
    return b == "gt" || b == "gt11" ? K(b) : "gt10";
};
inline const auto TypeOf = [](const std::string& b) {
    return b == "gt" ? "Custom" : b.rfind("gt1", 0) == 0 ? nullptr : K(b);
};
inline Qvz_WizData Sample(const char* block, const char* edits = "") {
    Qvz_WizData d = vt::Target(TargetOf(block), TypeOf(block), "4");
    vt::Edit(d, K(edits));
    return d;
}

} // namespace bt
