#pragma once

#include "flow/procedure/ProcedureBase.h"

namespace tervane {

/// The first procedure: reads every persisted setting into the component that owns it, starts
/// the ads and analytics services, then gives way to the splash on its first update.
class ProcedureLaunch final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitSoundSettings();
    void InitVibrationSettings();
    void InitLevelSettings();
    void InitCoinSettings();
    void InitCharacterSettings();
    void InitScoreSettings();
    void InitSdk();
};

}  // namespace tervane
