/*
 * Turns layout text into a tree of elements, and that tree into game objects. Parse checks the
 * nesting, runs the JSON reader with an iterator that counts lines and a callback that ties field
 * paths to them, then reads the elements through UiJsonNode; a document comes back only if the
 * shared report is still empty. Instantiate walks the elements and adds components, bindings and
 * children under a root kept inactive until the end. Two kinds of path occur: dotted field paths
 * for errors in the text, and slashed element paths for bindings and unknown component types.
 */
#include "engine/ui/UiLayoutDocument.h"

#include "engine/asset/JsonNesting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJsonNode.h"
#include "engine/ui/UiJsonReport.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <utility>

namespace engine::ui {

namespace {

// The messages in Parse spell out both the name and the number again, so a change here has to be
// made there too.
constexpr std::string_view Format = "tervane-layout";
constexpr int Version = 1;

// Walks the text for the JSON reader and counts the line breaks it has passed, so that the reader's
// callbacks know which line they are on.
class LineCountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The count sits outside the iterator, so copies share it. The end iterator is never advanced
    // and takes null.
    LineCountingIterator(const char* at, int* line) : m_At(at), m_Line(line) {}

    reference operator*() const { return *m_At; }
    LineCountingIterator& operator++() {
        // The count goes up when a line break is passed, not when it is reached, so the break
        // still belongs to the line it ends.
        if (m_Line && *m_At == '\n') {
            ++*m_Line;
        }
        ++m_At;
        return *this;
    }
    // The returned copy keeps the old position but shares the counter, which has already moved on.
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    // Only positions are compared, since the end iterator has no counter and must still match.
    bool operator==(const LineCountingIterator& other) const { return m_At == other.m_At; }

private:
    const char* m_At;
    int* m_Line;
};

// Follows the reader through the document, noting the line of every field path and complaining
// about fields written twice (the reader itself would silently keep the last).
class PathTracker {
public:
    // The line is held by reference because it moves on during the parse; a copy would stay at its
    // first value.
    PathTracker(UiJsonReport& report, const int& line) : m_Report(report), m_Line(line) {}

    bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start: {
                // A container inside an object had its line noted with its key. One in an array,
                // or the document itself, has no key, so its line is noted here.
                const bool inArray = m_Frames.empty() || m_Frames.back().isArray;
                std::string path = NextValuePath();
                if (inArray) {
                    m_Report.SetLine(path, m_Line);
                }
                Frame frame;
                frame.isArray = event == Event::array_start;
                frame.path = std::move(path);
                m_Frames.push_back(std::move(frame));
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // An end event follows the start of the same container, so there is a frame to
                // remove.
                m_Frames.pop_back();
                break;
            case Event::key: {
                Frame& frame = m_Frames.back();
                const std::string key = parsed.get<std::string>();
                // Kept in the frame for the value that follows: key "image" in the object "root"
                // makes "root.image", which NextValuePath then returns even if that value is a
                // container.
                frame.memberPath = frame.path;
                if (!frame.memberPath.empty()) {
                    frame.memberPath.push_back('.');
                }
                frame.memberPath.append(key);
                m_Report.SetLine(frame.memberPath, m_Line);
                // Each object has its own set, so siblings may use the same names. A repeat goes
                // into the report, which is enough to make Parse refuse the document.
                if (!frame.keys.insert(key).second) {
                    m_Report.Error(frame.memberPath, "field written twice");
                }
                break;
            }
            case Event::value:
                // Called only to move an array's index past a plain value: in [5, {}] the object
                // must become [1]. The value's own line is not noted, so errors about it use the
                // nearest enclosing path that has one.
                NextValuePath();
                break;
        }
        // Returning false would make the parser drop the value from the result.
        return true;
    }

private:
    struct Frame {
        bool isArray = false;
        std::string path;
        std::size_t index = 0;
        std::string memberPath;
        std::set<std::string> keys;
    };

    std::string NextValuePath() {
        if (m_Frames.empty()) {
            return {};
        }
        Frame& frame = m_Frames.back();
        if (!frame.isArray) {
            return frame.memberPath;
        }
        std::string path = frame.path;
        // Asking for the path uses up the index, so this must run exactly once per array element.
        path.append("[").append(std::to_string(frame.index++)).append("]");
        return path;
    }

    UiJsonReport& m_Report;
    const int& m_Line;
    std::vector<Frame> m_Frames;
};

int LineAtByte(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The root has the empty path, so its child is plainly "Menu" and the next level "Menu/Play"; the
// root's own name does not appear.
std::string ChildPath(const std::string& path, const std::string& name) {
    std::string child = path;
    if (!child.empty()) {
        child.push_back('/');
    }
    child.append(name);
    return child;
}

// An element's own bindings come before those of its children, the same order in which Build
// records them.
void CollectBindings(const UiLayoutElement& element, const std::string& path,
                     std::vector<UiLayoutBinding>& out) {
    for (const auto& [event, operation] : element.bindings) {
        out.push_back({path, event, operation});
    }
    for (const UiLayoutElement& child : element.children) {
        CollectBindings(child, ChildPath(path, child.name), out);
    }
}

// Shared by the whole recursion of one Instantiate call, so errors and bindings from every level
// land in the same instance.
struct BuildContext {
    const std::string& assetName;
    const UiComponentFactories& factories;
    UiLayoutInstance& instance;
};

// An empty path leaves the slider as it is, while a path that finds no object sets null. The
// search starts at the slider's own object.
void LinkSliderRect(GameObject& object, const std::string& path, void (Slider::*set)(RectTransform*),
                    Slider& slider) {
    if (path.empty()) {
        return;
    }
    const Transform* target = object.GetTransform()->Find(path);
    (slider.*set)(target ? target->GetGameObject()->GetComponent<RectTransform>() : nullptr);
}

// Fills an object that the caller has already created and named; the active flag is the caller's
// task too. Components come first, then bindings, then children.
void Build(GameObject& object, const UiLayoutElement& element, const std::string& path,
           BuildContext& context) {
    object.AddComponent<RectTransform>()->Apply(element.rect);
    // A scaler or a raycaster is added only together with a canvas; without one, both settings
    // have no effect here.
    if (element.canvas) {
        object.AddComponent<Canvas>()->Apply(*element.canvas);
        if (element.canvasScaler) {
            object.AddComponent<CanvasScaler>()->Apply(*element.canvasScaler);
        }
        if (element.graphicRaycaster) {
            object.AddComponent<GraphicRaycaster>();
        }
    }
    if (element.canvasGroup) {
        object.AddComponent<CanvasGroup>()->Apply(*element.canvasGroup);
    }
    if (element.rectMask) {
        object.AddComponent<RectMask>();
    }
    // An element gets one of the two: if both are present, the image is built and the text is not.
    if (element.image) {
        object.AddComponent<Image>()->Apply(*element.image);
    } else if (element.text) {
        object.AddComponent<Text>()->Apply(*element.text);
    }
    if (element.button) {
        object.AddComponent<Button>()->Apply(*element.button);
    }
    // Kept until the end of the function, because the rects it refers to may be children that do
    // not exist yet.
    Slider* slider = element.slider ? object.AddComponent<Slider>() : nullptr;
    if (slider) {
        slider->Apply(*element.slider);
    }
    // An unknown type does not stop the build: it is logged, added to the instance's errors and
    // skipped. Factories run after the built-in components are added and before the children
    // exist.
    for (const std::string& type : element.components) {
        const auto factory = context.factories.find(type);
        if (factory == context.factories.end()) {
            std::string message = context.assetName;
            message.append(": element '")
                .append(path)
                .append("': no component type '")
                .append(type)
                .append("' is known to the game");
            spdlog::error("{}", message);
            context.instance.errors.push_back(std::move(message));
            continue;
        }
        factory->second(object);
    }
    for (const auto& [event, operation] : element.bindings) {
        context.instance.bindings.push_back({&object, {path, event, operation}});
    }
    for (const UiLayoutElement& childElement : element.children) {
        GameObject* child = object.GetWorld()->CreateGameObject(childElement.name, object.GetTransform());
        // Set before the child is filled. The root is still inactive, so this flag does not make
        // the child active in the hierarchy yet.
        child->SetActive(childElement.active);
        Build(*child, childElement, ChildPath(path, childElement.name), context);
    }
    // The children exist by now, so a path such as "Area/Fill" can be found below the slider.
    if (slider) {
        LinkSliderRect(object, element.slider->fillRect, &Slider::SetFillRect, *slider);
        LinkSliderRect(object, element.slider->handleRect, &Slider::SetHandleRect, *slider);
    }
}

}  // namespace

UiLayoutDocument::UiLayoutDocument(std::string assetName, UiLayoutElement root)
    : m_AssetName(std::move(assetName)), m_Root(std::move(root)) {}

UiLayoutParseResult UiLayoutDocument::Parse(std::string_view text, std::string_view assetName) {
    UiJsonReport report{std::string(assetName)};
    // Checked on the raw text before anything is parsed. Depth matters later as well, since Build
    // and CollectBindings call themselves once per level.
    if (std::string nesting = JsonNesting::Check(text); !nesting.empty()) {
        std::string message = std::string(assetName).append(": ").append(nesting);
        spdlog::error("{}", message);
        return {std::nullopt, {std::move(message)}};
    }
    // Lines count from 1. The iterator writes this variable and the tracker reads it, so it has to
    // outlive the parse.
    int line = 1;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(LineCountingIterator(text.data(), &line),
                                     LineCountingIterator(text.data() + text.size(), nullptr),
                                     PathTracker(report, line));
    } catch (const nlohmann::json::parse_error& error) {
        // Only the syntax error is returned; repeated fields found before it have been logged but
        // are not in this result.
        std::string message = std::string(assetName);
        message.append(":").append(std::to_string(LineAtByte(text, error.byte))).append(": not valid JSON (");
        message.append(error.what()).append(")");
        spdlog::error("{}", message);
        return {std::nullopt, {std::move(message)}};
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double ("1E400") is refused by the parser with another exception.
        std::string message =
            std::string(assetName).append(": not valid JSON (").append(error.what()).append(")");
        spdlog::error("{}", message);
        return {std::nullopt, {std::move(message)}};
    }

    const UiJsonNode top(json, "", report);
    if (top.ExpectObject()) {
        top.RejectUnknownFields({"format", "version", "root"});
        std::string format;
        top.Read("format", format);
        int version = 0;
        top.Read("version", version);
        // The checks form one chain in which the first failure ends the rest, so a file of another
        // format gets no complaint about a missing root.
        if (!top.Member("format")) {
            top.Error("missing field 'format' (\"tervane-layout\")");
        } else if (format != Format) {
            top.MemberError("format", "expected \"tervane-layout\"");
        } else if (!top.Member("version")) {
            top.Error("missing field 'version'");
        } else if (version != Version) {
            std::string message = "version ";
            message.append(std::to_string(version)).append(" is not supported (only 1)");
            top.MemberError("version", message);
        } else if (const auto root = top.Member("root")) {
            UiLayoutElement element = UiLayoutElement::FromJson(*root);
            // FromJson returns an element even after reporting errors, so the report decides. It
            // also holds repeated and unknown fields found earlier, and a single one is enough to
            // refuse the document.
            if (report.GetErrors().empty()) {
                return {UiLayoutDocument(std::string(assetName), std::move(element)), {}};
            }
        } else {
            top.Error("missing field 'root'");
        }
    }
    return {std::nullopt, report.GetErrors()};
}

std::vector<UiLayoutBinding> UiLayoutDocument::GetBindings() const {
    std::vector<UiLayoutBinding> bindings;
    CollectBindings(m_Root, "", bindings);
    return bindings;
}

UiLayoutInstance UiLayoutDocument::Instantiate(World& world, Transform* parent,
                                               const UiComponentFactories& components) const {
    UiLayoutInstance instance;
    GameObject* root = world.CreateGameObject(m_Root.name, parent);
    // Switched off before the first component is added, so nothing below it is active in the
    // hierarchy while parts and slider links are incomplete. The layout's own flag is applied once
    // the tree stands.
    root->SetActive(false);
    BuildContext context{m_AssetName, components, instance};
    Build(*root, m_Root, "", context);
    root->SetActive(m_Root.active);
    instance.root = root;
    return instance;
}

}  // namespace engine::ui
