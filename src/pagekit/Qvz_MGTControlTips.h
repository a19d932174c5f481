#pragma once
// Tooltips of a page form's inputs: each names the attributes of the block
// that the input writes, with their legal values as that block has them, so
// the user sees what a setting does before choosing it. Each page keeps one
// table of its inputs; the controller applies it whenever it has read a block.

#include <QString>

#include <vector>

class QWidget;
class Qvz_Attribute;
class Qvz_Block;

namespace Qvz_MGTControlTips {

// One attribute an input writes, or a note on what it does. An input may
// have several rows; they are shown together, notes first.
struct Row {
    const char* control;             // object name in the form
    const char* attribute = nullptr; // null: the input writes none of its own
    // A radio button: the value it selects; a check box: the value written
    // while it is checked; null for lists, entries and counters.
    const char* value = nullptr;
    const char* note = nullptr; // in the user's words
};
using Table = std::vector<Row>;

// Sets the tooltip of every input of the table found in form, from block.
// Attributes the block lacks are left out; an input whose attributes are all
// missing says so. Nothing happens without a form or a block.
void Apply(QWidget* form, const Qvz_Block* block, const Table& table);

// The legal values as a tooltip shows them: ranges as "LOW to HIGH", long
// lists shortened to their first values and their count. When the block
// lists none, what control takes: a counter's range, an entry's digits.
QString LegalText(const Qvz_Attribute& attribute, const QWidget* control = nullptr);

} // namespace Qvz_MGTControlTips
