/*
 * Builds the tooltips of a page form's inputs from one block's attributes. Apply walks the table
 * once and gathers the rows of each control in order of first appearance, so several rows on one
 * input merge into one tip. Each found attribute becomes a line from AttributeLine, which takes
 * its legal values from LegalText; LegalText falls back to InputText when the block lists none.
 * Tooltips are set only after the whole table is read, because the note on missing attributes
 * depends on all of an input's rows.
 */
#include "Qvz_MGTControlTips.h"

#include "Qvz_WizData.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace Qvz_MGTControlTips {

namespace {

// Lists up to this long are shown whole; longer ones show their first
// kShortened values, so that a tooltip stays readable.
constexpr std::size_t kWholeList = 8;
constexpr std::size_t kShortened = 6;

// An entry that GetRangeValues reads as a range always shows its low end first; for example, ends
// read as 7 and 2 give "2 to 7". Any other entry shows as it stands.
QString EntryText(const Port::StringBase& entry) {
    int low = 0, high = 0;
    if (!Qvz_Attribute::GetRangeValues(entry, low, high))
        return entry.ToQString();
    return QString("%1 to %2").arg(std::min(low, high)).arg(std::max(low, high));
}

// What an input takes when the block lists no legal values.
QString InputText(const QWidget* control) {
    // A spin box shows its own limits, for example "0 to 31".
    if (const auto* spin = qobject_cast<const QSpinBox*>(control))
        return QString("%1 to %2").arg(spin->minimum()).arg(spin->maximum());
    // The pages' entries take a fixed number of binary or hexadecimal digits.
    static const QRegularExpression digits(R"(^\(\[(01|0-9A-Fa-f)\]\)\{(\d+)\}$)");
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    const auto* v =
        edit ? qobject_cast<const QRegularExpressionValidator*>(edit->validator()) : nullptr;
    // Only a line edit whose validator is a QRegularExpressionValidator with exactly this pattern
    // shape is described: "([0-9A-Fa-f]){4}" gives "entered as 4 hexadecimal digits". Any other
    // control, or none, gives "no legal values listed".
    const QRegularExpressionMatch m =
        v ? digits.match(v->regularExpression().pattern()) : QRegularExpressionMatch();
    if (!m.hasMatch())
        return "no legal values listed";
    return QString("entered as %1 %2 digits")
        .arg(m.captured(2), m.captured(1) == "01" ? "binary" : "hexadecimal");
}

// A check box row reads "ATTR = VALUE when checked; legal: ...", a radio row drops "when checked",
// and a row without a value reads "ATTR: ...".
QString AttributeLine(const Row& row, const Qvz_Attribute& a, const QWidget* control) {
    QString line = QString::fromUtf8(row.attribute);
    if (row.value)
        line += QString(" = %1%2; legal: ")
                    .arg(QString::fromUtf8(row.value),
                         qobject_cast<const QCheckBox*>(control) ? " when checked" : "");
    else
        line += ": ";
    line += LegalText(a, control);
    if (!a.IsEditable())
        line += "; fixed for this block";
    return line;
}

// Everything the table says about one control, kept apart so that notes can come before attribute
// lines whatever the row order.
struct Tip {
    QWidget* control = nullptr;
    QStringList notes, lines, missing;
};

} // namespace

QString LegalText(const Qvz_Attribute& attribute, const QWidget* control) {
    const std::vector<Port::StringBase>& items = attribute.GetLegalValues().Items();
    if (items.empty())
        return InputText(control);
    // For example, 12 legal values show the first 6, then ", ... (12 values)"; 8 values show all
    // 8.
    const std::size_t shown = items.size() > kWholeList ? kShortened : items.size();
    QStringList out;
    for (std::size_t i = 0; i < shown; ++i)
        out << EntryText(items[i]);
    QString text = out.join(", ");
    if (shown < items.size())
        text += QString(", ... (%1 values)").arg(items.size());
    return text;
}

void Apply(QWidget* form, const Qvz_Block* block, const Table& table) {
    if (!form || !block)
        return;
    std::vector<Tip> tips;
    for (const Row& row : table) {
        // A row naming a control not in the form is skipped and adds nothing.
        QWidget* control = form->findChild<QWidget*>(QString::fromUtf8(row.control));
        if (!control)
            continue;
        auto tip = std::find_if(tips.begin(), tips.end(),
                                [control](const Tip& t) { return t.control == control; });
        if (tip == tips.end())
            tip = tips.insert(tips.end(), Tip{control, {}, {}, {}});
        if (row.note)
            tip->notes << QString::fromUtf8(row.note);
        // A note-only row adds neither an attribute line nor a missing name.
        if (!row.attribute)
            continue;
        if (const Qvz_Attribute* a = block->GetNamedAttribute(row.attribute))
            tip->lines << AttributeLine(row, *a, control);
        else
            tip->missing << QString::fromUtf8(row.attribute);
    }
    for (const Tip& t : tips) {
        QStringList text = t.notes + t.lines;
        // The missing sentence appears only when none of the input's attributes was found. Rows
        // for A and B, both absent, give "This block has no A or B."; if A is found, B's absence
        // goes unmentioned.
        if (t.lines.isEmpty() && !t.missing.isEmpty())
            text << QString("This block has no %1.").arg(t.missing.join(" or "));
        // A control whose rows gave no note, line or missing name gets an empty tooltip, which
        // clears any earlier one.
        t.control->setToolTip(text.join('\n'));
    }
}

} // namespace Qvz_MGTControlTips
