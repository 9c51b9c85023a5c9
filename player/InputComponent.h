#pragma once

#include "framework/component/GameFrameworkComponent.h"

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace tervane {

/// A summary of the first touch (position, movement, began, ended, held), refreshed every frame
/// for any reader.
class InputComponent final : public framework::GameFrameworkComponent {
public:
    glm::vec2 TouchPosition() const { return m_TouchPosition; }
    void SetTouchPosition(glm::vec2 value) { m_TouchPosition = value; }
    glm::vec2 TouchOffset() const { return m_TouchOffset; }
    void SetTouchOffset(glm::vec2 value) { m_TouchOffset = value; }
    bool TouchEnter() const { return m_TouchEnter; }
    void SetTouchEnter(bool value) { m_TouchEnter = value; }
    bool TouchOut() const { return m_TouchOut; }
    void SetTouchOut(bool value) { m_TouchOut = value; }
    bool TouchStay() const { return m_TouchStay; }
    void SetTouchStay(bool value) { m_TouchStay = value; }

    /// Where the frame's input comes from; must outlive the component or be reset to null.
    void SetInput(const engine::InputState* input) { m_Input = input; }
    /// True on a frame where the player asks to pause: Escape or the phone's back key went down, or
    /// the window lost focus (the app went to the background).
    bool PauseRequested() const;

    /// The summary from the first touch (every frame).
    void PhoneTouch();
    /// The same summary from the primary mouse button.
    void EditorTouch();
    /// Position and offset zero, all flags false.
    void ResetInput();
    /// Refreshes the summary now.
    void SetTouch() { PhoneTouch(); }

protected:
    void Update() override { PhoneTouch(); }

private:
    glm::vec2 m_TouchPosition{0.0f};
    glm::vec2 m_TouchOffset{0.0f};
    bool m_TouchEnter = false;
    bool m_TouchOut = false;
    bool m_TouchStay = false;
    glm::vec2 m_OldMousePosition{0.0f};
    glm::vec2 m_LastTouchPosition{0.0f};
    const engine::InputState* m_Input = nullptr;
};

}  // namespace tervane
