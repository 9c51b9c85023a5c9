/*
 * Builds an element tree from JSON and resolves slash-separated paths within it. FromJson reads an
 * element's own parts first, then recurses into the children, and checks slider references last
 * because they name descendants. Problems go to the node's report while reading continues, so one
 * pass can gather many errors, and a tree returned after an error may be only partly filled.
 */
#include "engine/ui/UiLayoutElement.h"

#include "engine/ui/UiJsonNode.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

namespace {

// Accepts letters, digits and underscores with no leading digit: "onClick" passes, "2nd" and
// "on-click" do not. The casts to unsigned char are needed because the cctype functions are
// undefined for negative char values.
bool IsIdentifier(std::string_view word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word.front()))) {
        return false;
    }
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void ReadComponents(const UiJsonNode& node, UiLayoutElement& element) {
    if (!node.Value().is_array()) {
        node.Error("expected a list of component type names");
        return;
    }
    // A bad or repeated entry is reported under its own index and skipped, so the rest are still
    // read and the kept names stay unique and in document order.
    for (std::size_t i = 0; i < node.Value().size(); ++i) {
        const nlohmann::json& entry = node.Value()[i];
        if (!entry.is_string() || !IsIdentifier(entry.get<std::string>())) {
            node.Report().Error(node.ElementPath(i), "expected a component type name");
            continue;
        }
        const std::string name = entry.get<std::string>();
        if (std::find(element.components.begin(), element.components.end(), name) !=
            element.components.end()) {
            node.Report().Error(node.ElementPath(i), "component listed twice");
            continue;
        }
        element.components.push_back(name);
    }
}

void ReadBindings(const UiJsonNode& node, UiLayoutElement& element) {
    if (!node.ExpectObject()) {
        return;
    }
    // nlohmann::json objects iterate in key order by default, which gives the bindings their
    // event-name order whatever order the text used.
    for (const auto& [event, operation] : node.Value().items()) {
        if (!IsIdentifier(event)) {
            node.MemberError(event, "an event name must be a plain identifier");
            continue;
        }
        if (!operation.is_string() || !IsIdentifier(operation.get<std::string>())) {
            node.MemberError(event, "expected the name of a form operation");
            continue;
        }
        element.bindings.emplace_back(event, operation.get<std::string>());
    }
}

// Checks that a slider's element reference names an element below it.
void CheckReference(const UiJsonNode& node, const UiLayoutElement& element, std::string_view key,
                    const std::string& path) {
    // An empty path means that no element is referenced. It has to leave here, since Find would
    // resolve it to the slider's own element and the check below would report it.
    if (path.empty()) {
        return;
    }
    const UiLayoutElement* target = element.Find(path);
    if (!target || target == &element) {
        std::string message = "no element '";
        message.append(path).append("' below the slider");
        node.MemberError(key, message);
    }
}

}  // namespace

UiLayoutElement UiLayoutElement::FromJson(const UiJsonNode& node) {
    UiLayoutElement element;
    // A value that is no object yields a default element, so the caller can still append it and go
    // on to the siblings.
    if (!node.ExpectObject()) {
        return element;
    }
    node.RejectUnknownFields({"name", "active", "rect", "canvas", "canvasScaler", "graphicRaycaster",
                              "canvasGroup", "rectMask", "image", "text", "slider", "button", "components",
                              "bindings", "children"});
    if (!node.Member("name")) {
        node.Error("missing field 'name'");
    }
    node.Read("name", element.name);
    // The content test runs only for a string, so a missing or mistyped name is not also reported
    // as empty. A '/' is refused because Find splits paths there and could never match such a
    // name.
    if (node.Member("name") && node.Member("name")->Value().is_string() &&
        (element.name.empty() || element.name.find('/') != std::string::npos)) {
        node.MemberError("name", "must be non-empty and hold no '/'");
    }
    node.Read("active", element.active);
    if (const auto rect = node.Member("rect")) {
        element.rect = RectTransformSettings::FromJson(*rect);
    }
    if (const auto canvas = node.Member("canvas")) {
        element.canvas = CanvasSettings::FromJson(*canvas);
    }
    // Presence-only parts take an empty object, so that every part of an element reads alike.
    const auto readMarker = [&node](std::string_view key, bool& out) {
        if (const auto marker = node.Member(key)) {
            if (marker->ExpectObject()) {
                // With no field allowed, any member inside is reported, yet the flag is still set,
                // so the later canvas check sees the part as present.
                marker->RejectUnknownFields({});
                out = true;
            }
        }
    };
    // The canvas must already be read here: this check and the raycaster's look at element.canvas,
    // not at the JSON.
    if (const auto scaler = node.Member("canvasScaler")) {
        element.canvasScaler = CanvasScalerSettings::FromJson(*scaler);
        if (!element.canvas) {
            node.MemberError("canvasScaler", "needs a canvas on the same element");
        }
    }
    readMarker("graphicRaycaster", element.graphicRaycaster);
    if (element.graphicRaycaster && !element.canvas) {
        node.MemberError("graphicRaycaster", "needs a canvas on the same element");
    }
    if (const auto group = node.Member("canvasGroup")) {
        element.canvasGroup = CanvasGroupSettings::FromJson(*group);
    }
    readMarker("rectMask", element.rectMask);
    if (const auto image = node.Member("image")) {
        element.image = ImageSettings::FromJson(*image);
    }
    if (const auto text = node.Member("text")) {
        element.text = TextSettings::FromJson(*text);
        // Relies on the image having been read just before; in the other order the clash would go
        // unnoticed.
        if (element.image) {
            node.MemberError("text", "an element carries either an image or a text, not both");
        }
    }
    if (const auto slider = node.Member("slider")) {
        element.slider = SliderSettings::FromJson(*slider);
    }
    if (const auto button = node.Member("button")) {
        element.button = ButtonSettings::FromJson(*button);
    }
    if (const auto components = node.Member("components")) {
        ReadComponents(*components, element);
    }
    if (const auto bindings = node.Member("bindings")) {
        ReadBindings(*bindings, element);
    }
    if (const auto children = node.Member("children")) {
        if (!children->Value().is_array()) {
            children->Error("expected a list of elements");
        } else {
            for (std::size_t i = 0; i < children->Value().size(); ++i) {
                // The child gets its indexed path and this node's report, so errors from every
                // depth are gathered together.
                const UiJsonNode child(children->Value()[i], children->ElementPath(i), node.Report());
                element.children.push_back(FromJson(child));
            }
        }
    }
    // Find can only see children that are already in the tree, so this must follow the loop above.
    // The dereference holds because element.slider is set only when the member exists.
    if (element.slider) {
        const UiJsonNode slider = *node.Member("slider");
        CheckReference(slider, element, "fillRect", element.slider->fillRect);
        CheckReference(slider, element, "handleRect", element.slider->handleRect);
    }
    return element;
}

// Resolves one name per call and hands the remainder to the matching child: "Fill Area/Fill" looks
// for "Fill Area" here, then for "Fill" in that child, whose own call with "" returns it. The
// pointer leads into a children vector, so it lasts only while the tree is neither changed nor
// destroyed.
const UiLayoutElement* UiLayoutElement::Find(std::string_view path) const {
    if (path.empty()) {
        return this;
    }
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Refuses empty segments, as in "/A", "A/" and "A//B". Without the second test "A/" would
    // resolve to A.
    if (head.empty() || (slash != std::string_view::npos && rest.empty())) {
        return nullptr;
    }
    for (const UiLayoutElement& child : children) {
        if (child.name == head) {
            // A failed match does not end the search: with two siblings named "Row" of which only
            // the second holds "Icon", "Row/Icon" is found through the second.
            if (const UiLayoutElement* found = child.Find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace engine::ui
