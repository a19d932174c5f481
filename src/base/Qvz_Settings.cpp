/*
 * Checks saved settings and applies them to transceiver design data, and derives settings back
 * from a finished run. ApplySettings finds the block by primitive and checks its family and type.
 * It then sets the width and each attribute in turn, using Refusal for the checks a form makes.
 * SettingsOf goes the other way, comparing a finished block with the same block in its input.
 * BlockOf serves both directions, and Allowed words the legal values for Refusal and for
 * IllegalValues.
 */
#include "Qvz_Settings.h"

#include "Qvz_AttrNames.h"
#include "Qvz_Summary.h"

namespace {

QString Q(const StringBase& s) {
    return s.ToQString();
}

// "4, 8, 16" or "3 to 48": what the attribute allows.
QString Allowed(const Qvz_Attribute& a) {
    QStringList entries;
    for (const StringBase& e : a.GetLegalValues().Items()) {
        int low = 0, high = 0;
        // Each legal value that GetRangeValues reads as a range is shown as "low to high", and any
        // other is shown as written. An attribute with no legal values gives an empty string.
        entries << (Qvz_Attribute::GetRangeValues(e, low, high)
                        ? QString("%1 to %2").arg(low).arg(high)
                        : Q(e));
    }
    return entries.join(", ");
}

// The block of that primitive: the active one when it is, else the first.
Qvz_Block* BlockOf(const Qvz_WizData& data, const StringBase& primitive) {
    // Preferring the active block means that data with several blocks of this primitive resolves
    // to the active one, not to whichever block GetPrimitiveBlock returns.
    Qvz_Block* active = data.GetActiveBlock();
    return active && active->GetPrimitiveName() == primitive ? active
                                                             : data.GetPrimitiveBlock(primitive);
}

} // namespace

namespace Qvz_Choices {

const char* WidthAttribute(const Qvz_Block& b) {
    // Blocks that support MGT3 hold their width in RX_DATA_WIDTH and the rest in
    // QVZ_RX_DATA_WIDTH; Qvz_Summary::Of makes the same choice.
    return b.SupportsMGT3() ? Qvz_Attr::RX_DATA_WIDTH : Qvz_Attr::QVZ_RX_DATA_WIDTH;
}

QString Refusal(const Qvz_Block& block, const StringBase& name, const StringBase& value,
                bool* badValue) {
    const Qvz_Attribute* a = block.GetNamedAttribute(name);
    if (!a)
        return QString("block %1 has no attribute %2").arg(Q(block.GetName()), Q(name));
    if (!a->IsEditable())
        return QString("%1 is fixed for this block (%2) and cannot be set")
            .arg(Q(name), Q(block.GetName()));
    // From here on the attribute exists and is editable, so any refusal left is about the value.
    // badValue is set before the legality test and stays true even when the value is legal, so
    // callers read it only when the result is non-empty.
    if (badValue)
        *badValue = true;
    if (!a->IsLegalValue(value))
        return QString("%1 cannot be \"%2\"; its legal values are %3")
            .arg(Q(name), Q(value), Allowed(*a));
    return {};
}

bool ApplySettings(const Qvz_Settings& s, const QString& file, Qvz_WizData& data, QString& error) {
    // Every failure goes through here, so error always reads "file: JSON path: reason".
    const auto fail = [&](const QString& path, const QString& why) {
        error = file + ": " + path + ": " + why;
        return false;
    };
    Qvz_Block* block = BlockOf(data, s.primitive);
    if (!block)
        return fail(
            "$.block.primitive",
            QString("the design data has no block of primitive \"%1\"").arg(Q(s.primitive)));
    if (block->GetFamily() != s.family)
        return fail("$.block.family",
                    QString("block %1 is of family %2, not %3")
                        .arg(Q(block->GetName()), Qvz_FamilyName(block->GetFamily()),
                             Qvz_FamilyName(s.family)));
    // A failure from here on leaves the data already changed. The type below is read through
    // Qvz_Summary::Of, which looks at the data's active block and not at block itself, so it comes
    // after this marking.
    data.SetAllBlksIsActive(false);
    block->SetIsUsed(true);
    const QString type = Qvz_Summary::Of(data).type;
    // An empty type in the settings skips this check.
    if (!s.type.IsEmpty() && Q(s.type) != type)
        return fail("$.block.type", QString("block %1 is of type \"%2\", not \"%3\"")
                                        .arg(Q(block->GetName()), type, Q(s.type)));
    // The width the block has already needs no setting, even where it is fixed.
    if (!s.width.IsEmpty() && block->GetAttributeValue(WidthAttribute(*block)) != s.width) {
        const QString why = Refusal(*block, WidthAttribute(*block), s.width);
        if (!why.isEmpty())
            return fail("$.block.width", why);
        // Refusal came back empty, so the attribute exists and this lookup is not null.
        block->GetNamedAttribute(WidthAttribute(*block))->SetValue(s.width);
    }
    // The first refused attribute stops the loop, with the earlier ones already set. For example,
    // a bad value in the third entry fails at $.attributes[2].value, and an unknown or fixed name
    // fails at $.attributes[2].name.
    for (std::size_t i = 0; i < s.attributes.size(); ++i) {
        const Qvz_NameValue& nv = s.attributes[i];
        bool badValue = false;
        const QString why = Refusal(*block, nv.name, nv.value, &badValue);
        if (!why.isEmpty())
            return fail(QString("$.attributes[%1].%2").arg(i).arg(badValue ? "value" : "name"),
                        why);
        block->GetNamedAttribute(nv.name)->SetValue(nv.value);
    }
    return true;
}

void SettingsOf(const Qvz_WizData& input, const Qvz_WizData& finished, Qvz_Settings& out) {
    // Without an active block, out is left untouched.
    const Qvz_Block* block = finished.GetActiveBlock();
    if (!block)
        return;
    const Qvz_Summary summary = Qvz_Summary::Of(finished);
    out.family = block->GetFamily();
    out.primitive = block->GetPrimitiveName();
    out.type = StringBase::FromQString(summary.type);
    out.width = StringBase::FromQString(summary.dataWidth);
    out.attributes.clear();
    // When input has no block of this primitive, before is null and only the identity is recorded,
    // with no attributes.
    const Qvz_Block* before = BlockOf(input, block->GetPrimitiveName());
    for (const auto& a : block->GetAttributes()) {
        const Qvz_Attribute* was = before ? before->GetNamedAttribute(a->GetName()) : nullptr;
        // Editability is judged on the input's attribute. For example, with default 4, input 8 and
        // finished 4, the value differs from the input and is kept; with default, input and
        // finished all 4, it is skipped.
        if (was && was->IsEditable() &&
            (a->GetValue() != a->GetDefaultValue() || a->GetValue() != was->GetValue()))
            out.attributes.push_back({a->GetName(), a->GetValue()});
    }
}

QStringList IllegalValues(const Qvz_WizData& data) {
    QStringList notes;
    // No active block gives an empty list.
    if (const Qvz_Block* block = data.GetActiveBlock())
        for (const auto& a : block->GetAttributes())
            if (!a->IsLegalValue(a->GetValue()))
                notes << QString("%1: %2 is \"%3\", which is not among its legal values (%4)")
                             .arg(Q(block->GetName()), Q(a->GetName()), Q(a->GetValue()),
                                  Allowed(*a));
    return notes;
}

} // namespace Qvz_Choices
