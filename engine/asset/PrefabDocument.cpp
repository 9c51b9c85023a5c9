/*
 * Turns prefab text into a checked tree of nodes and builds live objects from it. Parse checks
 * nesting, parses the JSON while watching for duplicate keys, checks format and version, then
 * reads the nodes; it gives a document only if no error was recorded. Instantiate creates the
 * whole object tree under an inactive root, runs the component factories, resolves the references
 * they queued and applies the root's active flag last; on any recorded error it destroys the root
 * and returns null. Each call collects its errors in a PrefabReadContext of its own.
 */
#include "engine/asset/PrefabDocument.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/JsonFields.h"
#include "engine/asset/JsonNesting.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <set>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// nlohmann keeps only the last of duplicate keys; in a hand-edited asset that silently drops data, so
// the parse watches for them and names the path of each.
class DuplicateKeyWatch {
public:
    // Keeps a pointer to the context, which must outlive the watch.
    explicit DuplicateKeyWatch(PrefabReadContext& context) : m_Context(&context) {}

    // Follows the parser's events with a stack of frames, one per open object or array, so that
    // the current path is known while the tree is still being built. Returning true tells the
    // parser to keep the element; nothing is filtered out.
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start: {
                std::string path;
                if (!m_Frames.empty()) {
                    // Computed before the push, because NextSegment reads and advances the parent,
                    // which is on top of the stack only until then. In {"root": {"children": [{},
                    // {}]}} the second child gets the path root/children/1.
                    path = Join(m_Frames.back().path, NextSegment());
                }
                m_Frames.push_back({event == json::parse_event_t::object_start, {}, {}, 0, std::move(path)});
                break;
            }
            case json::parse_event_t::key:
                if (!m_Frames.empty() && parsed.is_string()) {
                    Frame& top = m_Frames.back();
                    top.key = parsed.get<std::string>();
                    // The set belongs to one object, so equal names in different objects do not
                    // clash. A name used three times in one object gives two errors.
                    if (!top.keys.insert(top.key).second) {
                        // The whole path is entered at once, since no other scope is open while
                        // the JSON is being parsed.
                        const auto scope = m_Context->Enter(Join(top.path, top.key));
                        m_Context->AddError("duplicate field (only one of each is allowed)");
                    }
                }
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!m_Frames.empty()) {
                    m_Frames.pop_back();
                }
                break;
            case json::parse_event_t::value:
                // A scalar gets no frame but still takes up an index: in [5, {}] the object is
                // element 1. Nested objects and arrays are counted by NextSegment instead.
                if (!m_Frames.empty() && !m_Frames.back().isObject) {
                    ++m_Frames.back().nextIndex;
                }
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool isObject = false;
        std::set<std::string> keys;
        std::string key;
        std::size_t nextIndex = 0;
        std::string path;
    };

    // Advances the index of an array frame, so it must be called exactly once per nested object or
    // array, with at least one frame open.
    std::string NextSegment() {
        Frame& top = m_Frames.back();
        return top.isObject ? top.key : std::to_string(top.nextIndex++);
    }

    static std::string Join(const std::string& path, const std::string& segment) {
        if (path.empty()) {
            return segment;
        }
        std::string joined = path;
        joined += '/';
        joined += segment;
        return joined;
    }

    PrefabReadContext* m_Context;
    std::vector<Frame> m_Frames;
};

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) {
            joined.append(", ");
        }
        joined.append(name);
    }
    return joined.empty() ? std::string("none") : joined;
}

// Checks one element of "components" and adds it to the node only if its type is registered. A
// refused element is left out, but the recorded error makes Parse fail as a whole. The other
// settings are not examined here; they are the factory's concern when the prefab is instantiated.
void ParseComponent(const json& entry, PrefabNode& node, const ComponentRegistry& registry,
                    PrefabReadContext& context) {
    if (!entry.is_object()) {
        context.AddError("expected a component object {\"type\": \"TypeName\", ...}");
        return;
    }
    if (!JsonFields::Require(entry, "type", context)) {
        return;
    }
    const std::string type = JsonFields::ReadString(entry, "type", {}, context);
    // A non-string type also arrives here as the empty fallback, but ReadString has already
    // reported it, so only a real empty string adds an error. The const operator[] needs an
    // existing key, which Require has ensured.
    if (type.empty()) {
        if (entry["type"].is_string()) {
            context.AddError("type", "a component type cannot be empty");
        }
        return;
    }
    const ComponentFactory* factory = registry.Find(type);
    if (!factory) {
        std::string message("unknown component type '");
        message.append(type);
        if (type == "Transform") {
            message.append("': a node's position, rotation and scale describe its Transform");
        } else {
            message.append("' (registered: ");
            message.append(JoinNames(registry.GetTypeNames()));
            message.append(")");
        }
        context.AddError("type", message);
        return;
    }
    PrefabNode::ComponentEntry component;
    component.type = type;
    component.factory = *factory;
    component.settings = entry;
    // The factory gets its settings without "type"; left in, it would count as an unknown field
    // for a factory that checks its keys.
    component.settings.erase("type");
    // Stored because the factory runs much later, when AddComponents enters this path again for
    // its error messages.
    component.fieldPath = context.Path();
    node.components.push_back(std::move(component));
}

// Reads a node and, by calling itself, everything below it. Bad fields take their fallback and the
// walk goes on, so the result is usable only if the context has no errors. The nesting check in
// Parse bounds the recursion: each generation adds an array and an object, so with the root at
// JSON level 2, a limit of 128 allows 64 generations.
PrefabNode ParseNode(const json& value, const ComponentRegistry& registry, PrefabReadContext& context) {
    PrefabNode node;
    node.fieldPath = context.Path();
    if (!value.is_object()) {
        context.AddError("expected an object (a node with at least a \"name\")");
        return node;
    }
    JsonFields::CheckKnownFields(
        value, {"name", "active", "layer", "position", "rotation", "scale", "components", "children"},
        context);

    if (JsonFields::Require(value, "name", context)) {
        node.object.name = JsonFields::ReadString(value, "name", {}, context);
        // The string test keeps a name of the wrong type, already reported by ReadString, from
        // also being called empty.
        if (value["name"].is_string() && node.object.name.empty()) {
            context.AddError("name", "a name cannot be empty");
        } else if (node.object.name.find('/') != std::string::npos) {
            context.AddError("name", "a name cannot contain '/', which separates the names of a path");
        }
    }
    node.object.active = JsonFields::ReadBool(value, "active", true, context);
    node.object.layer = JsonFields::ReadLayer(value, "layer", 0, context);
    node.transform.localPosition = JsonFields::ReadVec3(value, "position", glm::vec3(0.0f), context);
    node.transform.localRotation =
        JsonFields::ReadRotation(value, "rotation", glm::quat(1.0f, 0.0f, 0.0f, 0.0f), context);
    node.transform.localScale = JsonFields::ReadVec3(value, "scale", glm::vec3(1.0f), context);

    if (const auto components = value.find("components"); components != value.end()) {
        if (!components->is_array()) {
            context.AddError("components", "expected an array of components");
        } else {
            // The scopes extend the path while they live, so the third component of the root
            // reports under root/components/2.
            const auto scope = context.Enter("components");
            for (std::size_t i = 0; i < components->size(); ++i) {
                const auto element = context.Enter(i);
                ParseComponent((*components)[i], node, registry, context);
            }
        }
    }
    if (const auto children = value.find("children"); children != value.end()) {
        if (!children->is_array()) {
            context.AddError("children", "expected an array of nodes");
        } else {
            const auto scope = context.Enter("children");
            for (std::size_t i = 0; i < children->size(); ++i) {
                const auto element = context.Enter(i);
                node.children.push_back(ParseNode((*children)[i], registry, context));
            }
        }
    }
    return node;
}

// The part of nlohmann's message after its "[json.exception...] " tag, which already names line and
// column ("parse error at line 3, column 7: syntax error while parsing object key - ...").
std::string SyntaxMessage(const json::exception& error) {
    const std::string what = error.what();
    const std::size_t tagEnd = what.find("] ");
    // Skips the bracket and the space after it: in "[x] text" the match is at 2 and the message
    // starts at 4. Text without a tag is returned whole.
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

void ReportErrors(const std::string& assetName, const std::vector<std::string>& errors) {
    spdlog::error("prefab '{}' has {} error(s):", assetName, errors.size());
    for (const std::string& error : errors) {
        spdlog::error("  {}", error);
    }
}

}  // namespace

PrefabDocument::PrefabDocument(std::string assetName, PrefabNode root)
    : m_AssetName(std::move(assetName)), m_Root(std::move(root)) {}

PrefabParseResult PrefabDocument::Parse(std::string_view text, const std::string& assetName,
                                        const ComponentRegistry& registry) {
    PrefabParseResult result;
    PrefabReadContext context(assetName);

    // Runs first, so that text over the limit reaches neither the JSON parser nor the recursive
    // ParseNode.
    if (std::string nesting = JsonNesting::Check(text); !nesting.empty()) {
        context.AddError(nesting);
        result.errors = context.Errors();
        return result;
    }
    json document;
    try {
        DuplicateKeyWatch watch(context);
        document = json::parse(text.begin(), text.end(),
                               [&watch](int depth, json::parse_event_t event, json& parsed) {
                                   return watch(depth, event, parsed);
                               });
    } catch (const json::parse_error& error) {
        // Duplicate fields recorded before the syntax error are still in the context and are
        // returned together with it.
        context.AddError(SyntaxMessage(error));
        result.errors = context.Errors();
        return result;
    } catch (const json::exception& error) {
        // A number too large for a double ("1E400") is refused by the parser with another exception.
        context.AddError(SyntaxMessage(error));
        result.errors = context.Errors();
        return result;
    }

    if (!document.is_object()) {
        context.AddError(
            "expected a JSON object {\"format\": \"tervane-prefab\", \"version\": 1, \"root\": {...}}");
        result.errors = context.Errors();
        return result;
    }
    // A wrong format or version means the rest cannot be read by these rules: report only that.
    const auto format = document.find("format");
    // The order of the tests matters: the iterator must be valid before it is read, and
    // get<std::string> throws on a non-string.
    if (format == document.end() || !format->is_string() || format->get<std::string>() != FormatName) {
        std::string message("expected \"");
        message.append(FormatName);
        message.append("\"");
        if (format != document.end()) {
            message.append(", got ");
            message.append(format->dump());
        }
        context.AddError("format", message);
        result.errors = context.Errors();
        return result;
    }
    if (JsonFields::Require(document, "version", context)) {
        const int version = JsonFields::ReadInt(document, "version", 0, context);
        // Skipped once anything has been recorded: a malformed version reads as the fallback 0,
        // and comparing that would add a second, misleading error.
        if (!context.HasErrors() && version != FormatVersion) {
            std::string message("version ");
            message.append(std::to_string(version));
            message.append(" is not supported (this build reads version ");
            message.append(std::to_string(FormatVersion));
            message.append(")");
            context.AddError("version", message);
        }
    }
    // Duplicate fields found during the parse stop here too, before nodes are read from a document
    // that has lost some of its data.
    if (context.HasErrors()) {
        result.errors = context.Errors();
        return result;
    }
    JsonFields::CheckKnownFields(document, {"format", "version", "root"}, context);

    PrefabNode root;
    if (JsonFields::Require(document, "root", context)) {
        const auto scope = context.Enter("root");
        // On a non-const document operator[] would insert a missing key as null; Require has ruled
        // that out.
        root = ParseNode(document["root"], registry, context);
    }
    if (context.HasErrors()) {
        result.errors = context.Errors();
        return result;
    }
    result.document = std::shared_ptr<const PrefabDocument>(new PrefabDocument(assetName, std::move(root)));
    return result;
}

GameObject* PrefabDocument::Instantiate(World& world, Transform* parent, Scene* scene,
                                        std::vector<std::string>* errors) const {
    PrefabReadContext context(m_AssetName);
    GameObject* root = world.CreateGameObject(m_Root.object.name, parent, scene);
    root->SetActive(false);
    // A factory may destroy objects, the root included. The handle can tell afterwards whether the
    // root still exists, which the plain pointer cannot.
    const Handle<GameObject> alive(root);

    // The whole object tree exists before any factory runs, so that a factory may look at children.
    std::vector<BuiltObject> built;
    Build(world, m_Root, *root, built);
    for (const BuiltObject& each : built) {
        // An object destroyed by an earlier factory is passed over together with its components.
        if (GameObject* object = each.object.Get()) {
            AddComponents(*each.node, *object, context);
        }
    }
    if (alive) {
        // Done after the last factory, when the references are all queued and can point to any
        // object of the tree, whatever the build order.
        context.ResolveReferences(*root->GetTransform());
    } else {
        context.AddError("the prefab's root was destroyed while it was being built");
    }
    if (context.HasErrors()) {
        ReportErrors(m_AssetName, context.Errors());
        if (errors) {
            // Appended, so messages the caller already holds are kept; with a null `errors` they
            // are only logged.
            errors->insert(errors->end(), context.Errors().begin(), context.Errors().end());
        }
        world.DestroyImmediate(alive.Get());
        return nullptr;
    }
    root->SetActive(m_Root.object.active);
    // Read through the handle, so a root destroyed during activation gives null rather than a
    // stale pointer.
    return alive.Get();
}

// Sets up one object from its node, then creates and builds its children in order. An object is
// listed before its children, so a root with children A and B, where A has a child C, gives root,
// A, C, B, and components are later added in that order. The entries point into this document's
// nodes.
void PrefabDocument::Build(World& world, const PrefabNode& node, GameObject& object,
                           std::vector<BuiltObject>& built) const {
    object.SetName(node.object.name);
    object.SetLayer(node.object.layer);
    if (&node != &m_Root) {
        object.SetActive(node.object.active);  // the root waits until the whole tree is ready
    }
    object.GetTransform()->Apply(node.transform);
    built.push_back({&node, Handle<GameObject>(&object)});
    for (const PrefabNode& childNode : node.children) {
        GameObject* child = world.CreateGameObject(childNode.object.name, object.GetTransform());
        Build(world, childNode, *child, built);
    }
}

void PrefabDocument::AddComponents(const PrefabNode& node, GameObject& object, PrefabReadContext& context) {
    for (const PrefabNode::ComponentEntry& entry : node.components) {
        const auto scope = context.EnterPath(entry.fieldPath);
        // The count shows whether the factory explained its failure: the general message below is
        // added only if it returned false and recorded nothing. Errors from a factory that
        // returned true still make Instantiate fail.
        const std::size_t errorsBefore = context.Errors().size();
        bool ok = false;
        try {
            ok = entry.factory(object, entry.settings, context);
        } catch (const std::exception& exception) {
            std::string message("component '");
            message.append(entry.type);
            message.append("' failed: ");
            message.append(exception.what());
            context.AddError(message);
            // The error is already recorded, so the check below is skipped and the next component
            // is still tried, which lets one run report several faults.
            continue;
        }
        if (!ok && context.Errors().size() == errorsBefore) {
            std::string message("component '");
            message.append(entry.type);
            message.append("' could not be set up");
            context.AddError(message);
        }
    }
}

}  // namespace engine
