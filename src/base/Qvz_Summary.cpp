/*
 * Describes the active transceiver block of design data and renders that description as plain text
 * or HTML. Of gathers the block's identity and sorts each pin into exactly one of ports, ties,
 * bit-wise, internally wired or unconnected. It also collects used internal signals and the other
 * used blocks as bonded copies. OutcomeOf and Explain apply the same order of tests to a single
 * pin. The renderers read only the gathered fields, ChangesText and ChangesHtml group the changes
 * list by page through ByPage, and Of leaves changes empty.
 */
#include "Qvz_Summary.h"

#include "Qvz_AttrNames.h"

#include <QStringList>

#include <algorithm>

namespace {

QString DirectionOf(const Qvz_Pin& pin) {
    // Any direction other than IN or OUT, an empty one included, is reported as inout.
    if (pin.GetDirection() == "IN")
        return "in";
    if (pin.GetDirection() == "OUT")
        return "out";
    return "inout";
}

} // namespace

QString Qvz_Summary::OutcomeOf(const Qvz_WizData& data, const Qvz_Pin& pin) {
    // The tests run in the same order as in Of, so a tied pin that also names a signal is a tie. A
    // signal name with no matching signal in the data counts as internal.
    if (pin.IsGrounded() || pin.IsVcc())
        return "tie";
    if (pin.HasPinSigBitProp())
        return "bit-wise";
    if (pin.GetSigName().IsEmpty())
        return "unconnected";
    const Qvz_Signal* sig = data.GetNamedSignal(pin.GetSigName());
    return sig && sig->IsExternal() ? "port" : "internal";
}

QString Qvz_Summary::Explain(const Qvz_WizData& data, const Qvz_Pin& pin) {
    const QString outcome = OutcomeOf(data, pin);
    QString head = outcome;
    // For example, a Vcc tie with reason "unused" gives "tied 1: unused", and a port pin on signal
    // S gives "port S". An unconnected pin keeps its outcome word.
    if (outcome == "tie")
        head = pin.IsVcc() ? "tied 1" : "tied 0";
    else if (outcome == "port" || outcome == "internal")
        head += " " + pin.GetSigName().ToQString();
    else if (outcome == "bit-wise")
        head = "wired bit by bit";
    const QString why = pin.GetReason().ToQString();
    return why.isEmpty() ? head : head + ": " + why;
}

Qvz_Summary Qvz_Summary::Of(const Qvz_WizData& data) {
    Qvz_Summary s;
    const Qvz_Block* active = data.GetActiveBlock();
    // Without an active block the summary stays empty with hasBlock false, which both renderers
    // check first.
    if (!active)
        return s;
    s.hasBlock = true;
    s.instance = active->GetName().ToQString();
    s.primitive = active->GetPrimitiveName().ToQString();
    StringBase type = active->GetAttributeValue(Qvz_Attr::MGT_DISPLAY_NAME);
    // The type falls back to the older display-name attribute when the newer one is empty.
    if (type.IsEmpty())
        type = active->GetAttributeValue(Qvz_Attr::QVZ_OLD_DISPLAY_NAME);
    s.type = type.ToQString();
    s.dataWidth = active
                      ->GetAttributeValue(active->SupportsMGT3() ? Qvz_Attr::RX_DATA_WIDTH
                                                                 : Qvz_Attr::QVZ_RX_DATA_WIDTH)
                      .ToQString();
    s.loc = active->GetAttributeValue("LOC").ToQString();
    s.role = active->GetAttributeValue(Qvz_Attr::CHAN_BOND_MODE).ToQString();
    for (const auto& pin : active->GetPins()) {
        // Every pin gets a reasons entry, even an empty one, and pins that share a name keep the
        // last one's reason.
        s.reasons[pin->GetName().ToQString()] = pin->GetReason().ToQString();
        // The first match wins: tie, then bit-wise, then a named signal, else unconnected.
        if (pin->IsGrounded() || pin->IsVcc()) {
            s.ties.push_back({pin->GetName().ToQString(), pin->IsVcc() ? 1 : 0});
        } else if (pin->HasPinSigBitProp()) {
            s.bitMapped.push_back(pin->GetName().ToQString());
        } else if (!pin->GetSigName().IsEmpty()) {
            const Qvz_Signal* sig = data.GetNamedSignal(pin->GetSigName());
            // The port is as wide as its signal (a 64-bit pin may use 32 bits).
            Port p{pin->GetName().ToQString(), pin->GetSigName().ToQString(), DirectionOf(*pin),
                   sig ? sig->GetWidth() : pin->GetWidth()};
            (sig && sig->IsExternal() ? s.ports : s.wired).push_back(p);
        } else {
            s.unconnected.push_back(pin->GetName().ToQString());
        }
    }
    // Used signals that are not external are listed in the data's signal order, whichever pins
    // reach them.
    for (const auto& sig : data.GetSignals())
        if (sig->IsUsed() && !sig->IsExternal())
            s.internals.push_back(sig->GetName().ToQString());
    // Every used block other than the active one counts as a bonded copy.
    for (const auto& b : data.GetBlocks())
        if (b->IsUsed() && b.get() != active)
            s.copies.push_back({b->GetName().ToQString(), b->GetAttributeValue("LOC").ToQString(),
                                b->GetAttributeValue(Qvz_Attr::CHAN_BOND_MODE).ToQString()});
    return s;
}

QString Qvz_Summary::ToText(bool brief) const {
    if (!hasBlock)
        return "No transceiver block is active.\n";
    QStringList lines;
    lines << QString("Primitive:     %1 (instance %2)").arg(primitive, instance);
    lines << QString("Type:          %1").arg(type);
    lines << QString("Data width:    %1 byte(s)").arg(dataWidth);
    if (!loc.isEmpty())
        lines << QString("Placement:     %1").arg(loc);
    if (!role.isEmpty())
        lines << QString("Bonding role:  %1").arg(role);
    lines << QString("Ports:         %1").arg(ports.size());
    // brief drops the per-item lines and the internal-signal list but keeps each count; bit-wise
    // pins are still named in full.
    if (!brief)
        for (const auto& p : ports)
            lines << QString("  %1 %2 -> %3 (%4 bit%5)")
                         .arg(p.direction, -5)
                         .arg(p.pin, p.signal)
                         .arg(p.width)
                         .arg(p.width == 1 ? "" : "s");
    lines << QString("Tied pins:     %1").arg(ties.size());
    if (!brief)
        for (const auto& t : ties)
            lines << QString("  %1 = %2").arg(t.pin).arg(t.level);
    if (!bitMapped.empty())
        lines << QString("Bit-wise:      %1")
                     .arg(QStringList(bitMapped.begin(), bitMapped.end()).join(", "));
    if (!wired.empty())
        lines << QString("Internal pins: %1").arg(wired.size());
    if (!brief)
        for (const auto& w : wired)
            lines << QString("  %1 -> %2").arg(w.pin, w.signal);
    lines << QString("Unconnected:   %1").arg(unconnected.size());
    if (!brief && !unconnected.empty())
        lines << "  " + QStringList(unconnected.begin(), unconnected.end()).join(", ");
    if (!brief && !internals.empty())
        lines << QString("Internal signals: %1")
                     .arg(QStringList(internals.begin(), internals.end()).join(", "));
    // The copies are few and each becomes an instance of its own in the
    // generated design, so even the short form names them.
    lines << QString("Bonded copies: %1").arg(copies.size());
    for (const auto& c : copies) {
        QStringList parts{c.name, c.loc, c.role};
        parts.removeAll(QString()); // unplaced copies have no LOC
        lines << "  " + parts.join(' ');
    }
    // Every line ends in a newline, the last one included.
    return lines.join('\n') + '\n';
}

namespace {

QString Cell(const QString& text) {
    return "<td>" + text.toHtmlEscaped() + "</td>";
}

QString Heading(const QString& text, std::size_t count) {
    return QString("<h3>%1 (%2)</h3>").arg(text.toHtmlEscaped()).arg(count);
}

} // namespace

QString Qvz_Summary::ToHtml(bool finished) const {
    if (!hasBlock)
        return "<p>No transceiver block is active.</p>";
    QString h;
    h += "<style>td, th { padding: 2px 10px 2px 0; } th { text-align: left; }"
         " h3 { margin-top: 14px; margin-bottom: 4px; }</style>";
    h += "<table>";
    const auto row = [&h](const QString& label, const QString& value) {
        // Labels and values are HTML-escaped, here and in Cell and Heading, so names containing <
        // or & show as text.
        h += "<tr><th>" + label.toHtmlEscaped() + "</th>" + Cell(value) + "</tr>";
    };
    row("Instance", instance);
    row("Primitive", primitive);
    row("Transceiver type", type.isEmpty() ? QString("(none)") : type);
    row("Data width", dataWidth + " byte(s)");
    if (!loc.isEmpty())
        row("Placement", loc);
    if (!role.isEmpty())
        row("Bonding role", RoleInWords(role));
    h += "</table>";
    // What the user chose comes before what it made.
    if (!changes.empty() || finished)
        h += ChangesHtml();
    // An unfinished run stops after the identity table and the changes, and the changes then
    // appear only when there are some.
    if (!finished) {
        h += "<p><b>The ports, pins and bonded copies could not be completed.</b></p>";
        return h;
    }

    h += Heading("Ports", ports.size());
    if (ports.empty()) {
        h += "<p>None.</p>";
    } else {
        h += "<table><tr><th>Pin</th><th>Signal</th><th>Direction</th><th>Width</th>"
             "<th>Why</th></tr>";
        for (const auto& p : ports)
            h += "<tr>" + Cell(p.pin) + Cell(p.signal) + Cell(p.direction) +
                 Cell(QString::number(p.width)) + Cell(reasons.value(p.pin)) + "</tr>";
        h += "</table>";
    }
    h += Heading("Tied pins", ties.size());
    if (ties.empty()) {
        h += "<p>None.</p>";
    } else {
        h += "<table><tr><th>Pin</th><th>Level</th><th>Why</th></tr>";
        for (const auto& t : ties)
            h += "<tr>" + Cell(t.pin) + Cell(QString::number(t.level)) +
                 Cell(reasons.value(t.pin)) + "</tr>";
        h += "</table>";
    }
    // Pins named with their reasons, for the lists without other columns.
    const auto reasoned = [&](const char* heading, const std::vector<QString>& pins) {
        h += Heading(heading, pins.size());
        if (pins.empty()) {
            h += "<p>None.</p>";
            return;
        }
        h += "<table><tr><th>Pin</th><th>Why</th></tr>";
        for (const QString& pin : pins)
            h += "<tr>" + Cell(pin) + Cell(reasons.value(pin)) + "</tr>";
        h += "</table>";
    };
    // The bit-wise and internal-pin sections are left out when empty, while the other sections
    // print None.
    if (!bitMapped.empty())
        reasoned("Pins wired bit by bit", bitMapped);
    if (!wired.empty()) {
        h += Heading("Pins on internal signals", wired.size());
        h += "<table><tr><th>Pin</th><th>Signal</th><th>Why</th></tr>";
        for (const auto& w : wired)
            h += "<tr>" + Cell(w.pin) + Cell(w.signal) + Cell(reasons.value(w.pin)) + "</tr>";
        h += "</table>";
    }
    reasoned("Unconnected pins", unconnected);
    h += Heading("Internal signals", internals.size());
    h += internals.empty()
             ? QString("<p>None.</p>")
             : "<p>" + QStringList(internals.begin(), internals.end()).join(", ").toHtmlEscaped() +
                   "</p>";
    h += Heading("Bonded copies", copies.size());
    if (copies.empty()) {
        h += "<p>None.</p>";
    } else {
        h += "<table><tr><th>Instance</th><th>Placement</th><th>Bonding role</th></tr>";
        for (const auto& c : copies)
            h += "<tr>" + Cell(c.name) + Cell(c.loc) + Cell(RoleInWords(c.role)) + "</tr>";
        h += "</table>";
    }
    return h;
}

QString Qvz_Summary::RoleInWords(const QString& role) {
    // For example, "SLAVE_1_HOP" becomes "slave, one hop from the master (SLAVE_1_HOP)". An empty
    // role is "not bonded", "OFF" is "not bonded (OFF)", and an unknown role is returned as it is.
    if (role == "MASTER")
        return "master (MASTER)";
    if (role == "SLAVE_1_HOP")
        return "slave, one hop from the master (SLAVE_1_HOP)";
    if (role == "SLAVE_2_HOPS")
        return "slave, two hops from the master (SLAVE_2_HOPS)";
    if (role == "OFF" || role.isEmpty())
        return "not bonded" + (role.isEmpty() ? QString() : " (" + role + ")");
    return role;
}

namespace {

// The changes in page order of first appearance, each page's in block order.
std::vector<std::pair<QString, std::vector<const Qvz_Summary::Change*>>>
ByPage(const std::vector<Qvz_Summary::Change>& changes) {
    std::vector<std::pair<QString, std::vector<const Qvz_Summary::Change*>>> pages;
    // Pages are found by linear search in order of first appearance. The stored pointers point
    // into changes, so the result holds only while changes is unchanged.
    for (const auto& c : changes) {
        auto at = std::find_if(pages.begin(), pages.end(),
                               [&](const auto& p) { return p.first == c.page; });
        if (at == pages.end())
            at = pages.insert(pages.end(), {c.page, {}});
        at->second.push_back(&c);
    }
    return pages;
}

} // namespace

QString Qvz_Summary::ChangesText() const {
    QStringList lines;
    // For example, two changes on page A and then one on B give the count line, "  A:" with two
    // lines under it and "  B:" with one.
    lines << QString("Changed by this run: %1").arg(changes.size());
    for (const auto& [page, list] : ByPage(changes)) {
        lines << "  " + page + ":";
        for (const Change* c : list)
            lines << QString("    %1: %2 -> %3").arg(c->attribute, c->before, c->after);
    }
    // Copies are listed with their roles even when changes is empty.
    if (!copies.empty()) {
        lines << "Bonded copies' roles:";
        for (const auto& c : copies)
            lines << "  " + c.name + ": " + RoleInWords(c.role);
    }
    return lines.join('\n') + '\n';
}

QString Qvz_Summary::ChangesHtml() const {
    QString h = Heading("Changed by this run", changes.size());
    // An empty changes list still gets its heading and a line saying nothing changed.
    if (changes.empty())
        return h + "<p>Nothing: the block keeps the values it came with.</p>";
    for (const auto& [page, list] : ByPage(changes)) {
        h += "<p><i>" + page.toHtmlEscaped() +
             "</i></p><table><tr><th>Attribute</th>"
             "<th>Before</th><th>After</th></tr>";
        for (const Change* c : list)
            h += "<tr>" + Cell(c->attribute) + Cell(c->before) + Cell(c->after) + "</tr>";
        h += "</table>";
    }
    return h;
}
