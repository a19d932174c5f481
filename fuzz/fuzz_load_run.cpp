// Arbitrary bytes as a design-data file: the loader must refuse them with a
// message or accept them, as the reference reading does, and what it accepts
// must run and save cleanly.

#include "FuzzCommon.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    VelomuxFuzz::InitApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(bytes), qsizetype(size));
    Qvz_WizData data;
    QString error;
    const bool loaded = Qvz_DesignJson::Load(text, "input", data, error);
    // Qt's parser alone must agree: what it refuses is refused with its
    // message, what it reads is read alike.
    Qvz_WizData reference;
    QString referenceError;
    if (Qvz_DesignJson::LoadReference(text, "input", reference, referenceError) != loaded ||
        referenceError != error || !(reference == data))
        VelomuxFuzz::Finding("the fast reader and the reference reading disagree",
                             error.toUtf8() + "\n" + referenceError.toUtf8() + "\n" + text);
    if (!loaded) {
        if (error.isEmpty())
            VelomuxFuzz::Finding("the loader refused without a message", text);
        // Invalid inputs stay in the corpus: they are steps towards valid ones.
        return 0;
    }
    if (!error.isEmpty())
        VelomuxFuzz::Finding("the loader accepted and reported an error", error.toUtf8());
    VelomuxFuzz::RunAndRoundTrip(data);
    return 0;
}
