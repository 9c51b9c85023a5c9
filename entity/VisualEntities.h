#pragma once

#include "entity/Entity.h"
#include "entity/VisualEntityData.h"

#include <memory>

namespace tervane {

/// The character on the menu's display stage.
class DisplayObject : public Entity {
public:
    DisplayObjectData* GetData() const { return m_DisplayObjectData.get(); }

protected:
    void OnShow(const framework::UserData& userData) override;

private:
    std::shared_ptr<DisplayObjectData> m_DisplayObjectData;
};

/// Decorations of a level theme.
class Decorations : public Entity {
protected:
    void OnShow(const framework::UserData& userData) override;

private:
    std::shared_ptr<DecorationsData> m_DecorationsData;
};

/// An effect that hides itself once its keep time of game time has passed (unless eternal).
class Effect : public Entity {
public:
    float ElapseSeconds() const { return m_ElapseSeconds; }

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    std::shared_ptr<EffectData> m_EffectData;
    float m_ElapseSeconds = 0.0f;
};

/// A board that follows an object; it hides itself when the object's own active flag goes off.
class BulletinBoard : public Entity {
protected:
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    std::shared_ptr<BulletinBoardData> m_BulletinBoardData;
};

/// A board with a name on it.
class NameBulletinBoard final : public BulletinBoard {
public:
    const NameBulletinBoardData* GetNameData() const { return m_NameBulletinBoardData.get(); }

protected:
    void OnShow(const framework::UserData& userData) override;

private:
    std::shared_ptr<NameBulletinBoardData> m_NameBulletinBoardData;
};

}  // namespace tervane
