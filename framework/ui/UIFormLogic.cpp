/*
 * Gives forms their defaults: visibility is the active flag of the form's game object, and the
 * lifecycle callbacks do nothing until overridden.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/scene/GameObject.h"

namespace framework {

UIFormLogic::~UIFormLogic() = default;

// Reads the flag that SetVisible writes, so an override of one usually needs the other.
bool UIFormLogic::Visible() const {
    return GetGameObject()->ActiveSelf();
}

void UIFormLogic::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
}

void UIFormLogic::OnInit(const UserData&) {}
void UIFormLogic::OnRecycle() {}
void UIFormLogic::OnOpen(const UserData&) {}
void UIFormLogic::OnClose(bool, const UserData&) {}
void UIFormLogic::OnPause() {}
void UIFormLogic::OnResume() {}
void UIFormLogic::OnCover() {}
void UIFormLogic::OnReveal() {}
void UIFormLogic::OnRefocus(const UserData&) {}
void UIFormLogic::OnUpdate(float, float) {}
void UIFormLogic::OnDepthChanged(int, int) {}

}  // namespace framework
