#pragma once

// Tree assets ("tervane-tree", version 1) are JSON documents:
//
//   {
//     "format": "tervane-tree",          required
//     "version": 1,                      required; the only version there is
//     "name": "Horseman",                optional; the file name when absent (used in logs)
//     "startWhenEnabled": true,          optional, default true: the tree starts by itself
//     "restartWhenComplete": false,      optional, default false: a finished run starts again
//     "variables": [                     optional: the tree's variable table, in order
//       { "name": "Player", "type": "GameObject" },
//       { "name": "Reach", "type": "Float", "value": 8 }
//     ],
//     "root": {                          required: the root task
//       "type": "Selector",              required: a registered task type name
//       "name": "Choose",                optional: the task's name, for logs (the type name by default)
//       "children": [ { ... }, ... ],    optional: child nodes, as many as the type takes
//       "speed": 12,                     any other key sets a field of the type to a literal value,
//       "target": { "var": "Player" }    or binds it to a variable of the same type
//     }
//   }
//
// Variable types and their literal values (the default, when a variable gives no "value"):
//   Float       any number (0)
//   Int         a whole number within 32 bits (0)
//   Bool        true or false (false)
//   Vector3     an array of three numbers, [x, y, z] (zero)
//   String      a string (empty)
//   GameObject  null only: objects are handed to a tree by the game at run time (null)
//
// Fields a node does not mention keep the defaults of their task type. Every key is checked:
// an unknown key, task type or field, a value of the wrong type, a binding to a variable that is
// missing or of another type, a repeated variable name and a wrong number of children are load
// errors. Each error names the asset and the path of the offending key, such as
// "camp.tree.json: root/children/1/speed: ..." (nodes are "root", then "children/<index>" below
// it; variables are "variables/<index>"). Malformed JSON is reported with its line and column.

#include "engine/behavior/TaskRegistry.h"
#include "engine/behavior/TreeAsset.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::bt {

/// Reads tree assets and checks them against a task registry (which must outlive the assets).
class TreeAssetLoader {
public:
    /// The asset when it loaded, else every error found, one message each.
    struct Result {
        std::optional<TreeAsset> asset;
        std::vector<std::string> errors;

        /// True when the asset loaded (and there are no errors).
        bool Ok() const { return asset.has_value(); }
        /// The errors, one per line.
        std::string ErrorText() const;
    };

    /// A loader checking against `registry`, which it observes.
    explicit TreeAssetLoader(const TaskRegistry& registry) : m_Registry(registry) {}

    /// Reads the document `text`; `assetName` names it in messages.
    Result Parse(std::string_view text, std::string_view assetName) const;

    /// Reads the file at `path`, named in messages by that path.
    Result LoadFile(const std::filesystem::path& path) const;

private:
    const TaskRegistry& m_Registry;
};

}  // namespace engine::bt
