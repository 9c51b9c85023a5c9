#pragma once

#include "ui/UGuiForm.h"

namespace engine {
class Transform;
}

namespace tervane {

/// The cover shown while one procedure hands over to the next and a new scene loads: up from the
/// leaving procedure's request until 1.5 s after the entering procedure asks it to close.
class SceneChangeForm final : public UGuiForm {
public:
    /// Scales the cover up to full size (on every resume, which follows the open).
    void OpenEffect();
    /// Closes the cover 1.5 s of game time from now.
    void CloseEffect();
    bool StartClose() const { return m_StartClose; }

    /// The cover image; null where the layout lacks "Bg".
    engine::Transform* Background() const { return m_Bg; }

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnResume() override;

private:
    engine::Routine OpenEffectIE();
    engine::Routine CloseEffectIE();

    engine::Transform* m_Bg = nullptr;
    bool m_StartClose = false;
    float m_CloseSeconds = 0.0f;
};

}  // namespace tervane
