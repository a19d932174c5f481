#pragma once
// Design data read straight from the text into the model, with no document
// tree in between: what lets designs of hundreds of megabytes load in little
// more memory than their text and model take. Private to this library.

#include "Qvz_WizData.h"

#include <QByteArray>

namespace Qvz_DesignStream {

// Builds out from text and returns true, or returns false (out left as it
// was) on anything it does not take: a fault, or text that Qt's reading
// might read otherwise. Then the checked reading tells what is wrong, so it
// needs no messages of its own; it never takes text the checked reading
// refuses, and builds the same model from what it takes.
bool Read(const QByteArray& text, Qvz_WizData& out);

} // namespace Qvz_DesignStream
