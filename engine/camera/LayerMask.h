#pragma once

#include <cstdint>

namespace engine {

/// A set of the 32 object layers, one bit each; a camera draws the layers in its culling mask.
/// Layer numbers wrap modulo 32 (only the low five bits count), so every int names some layer.
class LayerMask {
public:
    /// Every layer.
    constexpr LayerMask() = default;
    /// The layers whose bits are set in `bits` (bit n is layer n).
    constexpr explicit LayerMask(std::uint32_t bits) : m_Bits(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }

    /// Bit n is layer n.
    constexpr std::uint32_t Bits() const { return m_Bits; }
    constexpr void SetBits(std::uint32_t bits) { m_Bits = bits; }

    /// True if the layer is in the set.
    constexpr bool Contains(int layer) const { return (m_Bits & Bit(layer)) != 0; }

    /// Puts the layer in the set or takes it out.
    constexpr void Set(int layer, bool included) {
        if (included) {
            Add(layer);
        } else {
            Remove(layer);
        }
    }
    constexpr void Add(int layer) { m_Bits |= Bit(layer); }
    constexpr void Remove(int layer) { m_Bits &= ~Bit(layer); }
    constexpr void Toggle(int layer) { m_Bits ^= Bit(layer); }

    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr std::uint32_t Bit(int layer) { return 1u << (static_cast<std::uint32_t>(layer) & 31u); }

    std::uint32_t m_Bits = 0xFFFFFFFFu;
};

}  // namespace engine
