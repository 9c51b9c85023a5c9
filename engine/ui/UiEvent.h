#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

/// A list of callbacks that a control fires (a button's click). Listeners may add or remove listeners,
/// themselves included, while it fires: those added wait for the next Invoke, those removed are not
/// called again.
class UiEvent {
public:
    using Listener = std::function<void()>;

    /// Adds a listener to the end; the id removes it again. Ids are never reused by one event.
    int AddListener(Listener listener);

    /// Removes the listener with that id; unknown ids are ignored.
    void RemoveListener(int id);

    /// Removes every listener.
    void RemoveAllListeners();

    /// Number of listeners.
    std::size_t GetListenerCount() const { return m_Listeners.size(); }

    /// Calls the listeners in the order they were added.
    void Invoke();

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };

    std::vector<Entry> m_Listeners;
    int m_NextId = 1;
};

}  // namespace engine::ui
