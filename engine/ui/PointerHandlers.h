#pragma once

#include "engine/ui/PointerEventData.h"

// The pointer callbacks that UI components take by implementing these interfaces. Each is reached
// through the object under the pointer or, for down, up and click, the nearest ancestor with a
// handler. A handler that is a disabled behaviour, or on an inactive object, is skipped.
namespace engine::ui {

/// The pointer came over this object or a child of it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

/// The pointer left this object and its children (for a touch: the finger lifted).
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

/// A button went down over this object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// The button whose down this object took went up, wherever the pointer is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// A button went down and up again over this same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
