#pragma once

#include "entity/AccessoryDecorationsData.h"
#include "entity/Entity.h"

#include <memory>
#include <string>

namespace tervane {

/// A decoration that hangs on its owner at a named point.
class AccessoryDecorations : public Entity {
public:
    /// The record of the current show; null when the user data was not a decorations record.
    AccessoryDecorationsData* GetAccessoryDecorationsData() const { return m_AccessoryDecorationsData.get(); }
    /// The point it hangs at; empty before the first show.
    const std::string& GetAttachPoint() const { return m_AttachPoint; }

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;

private:
    std::shared_ptr<AccessoryDecorationsData> m_AccessoryDecorationsData;
    std::string m_AttachPoint;
};

}  // namespace tervane
