#pragma once

#include "entity/AccessoryTextData.h"
#include "entity/Entity.h"

#include <memory>

namespace tervane {

/// A floating text that hangs on its owner at a named point.
class AccessoryText : public Entity {
public:
    AccessoryTextData* GetAccessoryTextData() const { return m_AccessoryTextData.get(); }

    /// Binds the record if the user data is a text record; otherwise keeps the previous one.
    void SetData(const framework::UserData& userData);
    /// Hangs the text on its owner at the record's point.
    void SetAttach();
    /// Writes the record's content to the text component on the root object.
    void SetText();

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;

private:
    std::shared_ptr<AccessoryTextData> m_AccessoryTextData;
};

}  // namespace tervane
