#pragma once

#include "engine/behavior/VariableType.h"

#include <string>
#include <vector>

namespace engine::bt {

class TaskRegistry;

/// A behaviour tree as its asset describes it: checked against a TaskRegistry by the loader and
/// turned into live tasks by BehaviorTree::SetTreeAsset, once per tree that uses it. Assets built
/// in code must name the registry themselves.
struct TreeAsset {
    /// A tree variable and its default value (whose type is the variable's).
    struct Variable {
        std::string name;
        VariableValue value;
    };

    /// One field setting of a node: a literal value, or a binding to a tree variable.
    struct Field {
        std::string name;
        VariableValue value;  ///< used when `binding` is empty
        std::string binding;  ///< the variable's name, or empty
    };

    /// One task of the tree.
    struct Node {
        std::string type;           ///< a type name of the registry
        std::string name;           ///< the task's name; the type name when empty
        std::vector<Field> fields;  ///< fields not listed keep the type's defaults
        std::vector<Node> children;
    };

    std::string name;                  ///< the asset's name, for messages
    bool startWhenEnabled = true;      ///< a tree built from it starts when its component is enabled
    bool restartWhenComplete = false;  ///< ...and runs again after every finished run
    std::vector<Variable> variables;   ///< the tree's variable table, in order
    Node root;
    const TaskRegistry* registry = nullptr;  ///< makes the tasks; must outlive the asset
};

}  // namespace engine::bt
