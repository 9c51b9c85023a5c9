#pragma once

#include "enemy/CampType.h"

#include <cstdint>

namespace tervane {

/// What a target offers when it is hit: its camp and its combat values.
class ImpactData {
public:
    ImpactData(CampType camp, int32_t hp, int32_t attack, int32_t defense)
        : m_Camp(camp), m_HP(hp), m_Attack(attack), m_Defense(defense) {}

    CampType Camp() const { return m_Camp; }
    int32_t HP() const { return m_HP; }
    int32_t Attack() const { return m_Attack; }
    int32_t Defense() const { return m_Defense; }

private:
    CampType m_Camp;
    int32_t m_HP;
    int32_t m_Attack;
    int32_t m_Defense;
};

}  // namespace tervane
