#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <functional>

namespace tervane {

/// Screen adaptation: the factor by which the cameras widen their field of view on screens taller
/// than 16:9, so that they show as much to the sides as on the 720 x 1280 reference screen.
class AdaptationComponent final : public framework::GameFrameworkComponent {
public:
    static constexpr float m_ManualWidth = 720.0f;
    static constexpr float m_ManualHeight = 1280.0f;

    /// Width and height of the screen's safe area, in pixels.
    struct SafeArea {
        float width = 0.0f;
        float height = 0.0f;
    };

    /// The field-of-view factor; 1 until computed.
    float GetFovFixedArgs() const { return m_FovFixedArgs; }
    /// Computes the factor from the safe area; run once on the first frame.
    void SetFovFixedArgs();
    /// The factor for a safe area of `width` x `height` pixels.
    static float ComputeFovFixedArgs(float width, float height);
    /// Where the safe area comes from (the platform's window); without one the factor stays 1.
    void SetSafeAreaSource(std::function<SafeArea()> source) { m_SafeAreaSource = std::move(source); }

protected:
    void Start() override { SetFovFixedArgs(); }

private:
    float m_FovFixedArgs = 1.0f;
    std::function<SafeArea()> m_SafeAreaSource;
};

}  // namespace tervane
