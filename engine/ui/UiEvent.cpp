/*
 * Keeps callbacks under increasing ids and calls them in the order they were added.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

int UiEvent::AddListener(Listener listener) {
    const int id = m_NextId++;
    m_Listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(m_Listeners, [id](const Entry& entry) { return entry.id == id; });
}

void UiEvent::RemoveAllListeners() {
    m_Listeners.clear();
}

void UiEvent::Invoke() {
    // Walking a copy lets listeners add or remove entries while running: one added now waits for a
    // later Invoke, and one removed before its turn is skipped by the id check.
    const std::vector<Entry> snapshot = m_Listeners;
    for (const Entry& entry : snapshot) {
        const bool stillThere =
            std::any_of(m_Listeners.begin(), m_Listeners.end(),
                        [&entry](const Entry& current) { return current.id == entry.id; });
        if (stillThere && *entry.listener) {
            // The snapshot keeps the callable alive even if it removes itself while running.
            (*entry.listener)();
        }
    }
}

}  // namespace engine::ui
