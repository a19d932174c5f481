#pragma once
// The pages' slots, in page order. The pages use them from here; the wizard
// main, which derives from this, offers them to hosts as its own
// (Qvz_MGTWizMain::kGeneralSetup and so on).

struct Qvz_MGTPageSlots {
    enum PageSlot {
        kGeneralSetup = 0,
        kTransmitter = 1,
        kCommaDetect = 2,
        kReceiver = 3,
        kClockCorrection = 4,
        kChannelBonding = 5,
        kPageCount = 6
    };
};
