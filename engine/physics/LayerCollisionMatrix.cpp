/*
 * Keeps the layer table symmetric by writing both rows of a pair, so a query may read the row of
 * either layer. Tests on layer sets merge the rows of the first set and intersect the result with
 * the second.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <spdlog/spdlog.h>

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix() {
    m_Rows.fill(0xFFFFFFFFu);
}

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        spdlog::warn("LayerCollisionMatrix::Set: layers {} and {} must be within 0..31; ignored", a, b);
        return;
    }
    if (collide) {
        // With a = 3 and b = 5 this sets bit 5 of row 3, and the next line sets bit 3 of row 5.
        m_Rows[a] |= 1u << b;
        m_Rows[b] |= 1u << a;
    } else {
        m_Rows[a] &= ~(1u << b);
        m_Rows[b] &= ~(1u << a);
    }
}

bool LayerCollisionMatrix::Get(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        return false;
    }
    return (m_Rows[a] >> b) & 1u;
}

bool LayerCollisionMatrix::AnyCollide(uint32_t layersA, uint32_t layersB) const {
    return (Partners(layersA) & layersB) != 0;
}

uint32_t LayerCollisionMatrix::Partners(uint32_t layers) const {
    uint32_t partners = 0;
    for (int a = 0; a < LayerCount; ++a) {
        if ((layers >> a) & 1u) {
            partners |= m_Rows[a];
        }
    }
    return partners;
}

}  // namespace engine
