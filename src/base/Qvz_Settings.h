#pragma once
// Settings: one configured transceiver block kept small enough for version
// control (see Qvz_SettingsJson for the file) and replayed onto design data,
// checked the way the wizard's forms check what the user enters.

#include "Qvz_WizData.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Qvz_Settings {
    StringBase schema; // "$schema" as the file named it, kept when saved again
    StringBase target; // the sample target it was made on; "" for a design file
    // What identifies the block: family and primitive; type and data width
    // as the wizard shows them ("" when not given).
    Qvz_Family family = Qvz_Family::Unknown;
    StringBase primitive;
    StringBase type;
    StringBase width;
    std::vector<Qvz_NameValue> attributes; // in block order, unique names
};

namespace Qvz_Choices {

// The attribute that holds a block's data width.
const char* WidthAttribute(const Qvz_Block& block);

// Why name cannot take value on block (a form would not let the user enter
// it either); "" when it can. badValue: the value is at fault, not the
// attribute.
QString Refusal(const Qvz_Block& block, const StringBase& name, const StringBase& value,
                bool* badValue = nullptr);

// Makes the settings' block the only active one and sets its width and
// values; false with error naming file and the JSON path of the fault (the
// data is then not to be used).
bool ApplySettings(const Qvz_Settings& settings, const QString& file, Qvz_WizData& data,
                   QString& error);

// Sets out to what brings input to finished's active block again (a
// completed run has one): its identity and every editable value that
// differs from its default or from the same block in input, in block order.
// Attributes the input lacks (the run adds them) and fixed ones are the
// run's to make again.
void SettingsOf(const Qvz_WizData& input, const Qvz_WizData& finished, Qvz_Settings& out);

// One line per attribute of the active block whose value is not among its
// legal values.
QStringList IllegalValues(const Qvz_WizData& data);

} // namespace Qvz_Choices
