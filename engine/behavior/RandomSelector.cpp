#include "engine/behavior/RandomSelector.h"

#include "engine/random/Random.h"

#include <numeric>
#include <utility>

namespace engine::bt {

void RandomSelector::OnStart() {
    m_Order.resize(static_cast<std::size_t>(GetChildCount()));
    std::iota(m_Order.begin(), m_Order.end(), 0);
    // Fisher-Yates over our own Random, so a seed gives the same order on every platform.
    engine::Random& random = GetRandom();
    for (int i = GetChildCount() - 1; i > 0; --i) {
        std::swap(m_Order[static_cast<std::size_t>(i)],
                  m_Order[static_cast<std::size_t>(random.Range(0, i + 1))]);
    }
    m_Current = 0;
}

TaskStatus RandomSelector::OnUpdate() {
    while (m_Current < m_Order.size()) {
        const TaskStatus status = TickChild(*GetChild(m_Order[m_Current]));
        if (status != TaskStatus::Failure) {
            return status;
        }
        ++m_Current;
    }
    return TaskStatus::Failure;
}

}  // namespace engine::bt
