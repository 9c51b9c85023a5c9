#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// Which of the 32 layers interact, for contacts and trigger overlaps alike. Symmetric; all pairs
/// interact by default.
class LayerCollisionMatrix {
public:
    static constexpr int LayerCount = 32;

    LayerCollisionMatrix();

    /// Lets layers a and b interact or not (both ways). Out-of-range layers are logged and ignored.
    void Set(int a, int b, bool collide);
    /// Whether layers a and b interact; false for out-of-range layers.
    bool Get(int a, int b) const;
    /// Whether any layer of the first bit set interacts with any layer of the second.
    bool AnyCollide(uint32_t layersA, uint32_t layersB) const;
    /// Every layer that interacts with at least one layer of the bit set, as a bit set.
    uint32_t Partners(uint32_t layers) const;

    /// True for 0..31.
    static bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }

private:
    std::array<uint32_t, LayerCount> m_Rows;  // bit b of row a: layers a and b interact
};

}  // namespace engine
