/*
 * Owns a tree of tasks and the shared variables their fields bind to, and ticks the root from
 * `Update` while the state is Running. A tree comes either from an asset, through `Build`, or
 * ready-made through `SetRootTask`; `Adopt` then points its tasks at this component and ties named
 * fields to variables. Enabling only marks a start as pending, and the next `Update` acts on it.
 * Tasks can call back in during a tick, so `m_Ticking` makes root changes refuse and makes `Stop`
 * put off ending the tasks until the tick has returned.
 */
#include "engine/behavior/BehaviorTree.h"

#include "engine/behavior/ParentTask.h"
#include "engine/behavior/SharedField.h"
#include "engine/behavior/TaskFields.h"
#include "engine/behavior/TaskRegistry.h"
#include "engine/scene/GameObject.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine::bt {

BehaviorTree::BehaviorTree(const engine::Time* clock, engine::Random* random)
    : m_Clock(clock), m_Random(random) {}

// A live tree has already been stopped through OnDisable when its object goes, so the tasks are
// simply destroyed here; ending them now would reach into a half-destroyed object.
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::SetTreeAsset(const TreeAsset& asset) {
    // Replacing the root here would destroy tasks that are still on the call stack.
    if (m_Ticking) {
        spdlog::error("{}: a new tree asset cannot be set during a tick; '{}' refused", Describe(),
                      asset.name);
        return;
    }
    Stop();
    // The tasks go before the variables, since their fields may still be bound to them.
    m_Root.reset();
    m_Variables.clear();
    m_TreeName = asset.name;
    m_StartWhenEnabled = asset.startWhenEnabled;
    m_RestartWhenComplete = asset.restartWhenComplete;
    for (const TreeAsset::Variable& variable : asset.variables) {
        // Lookup is by name and would only ever find the first, so a second one of the same name
        // could not be reached.
        if (GetVariable(variable.name)) {
            spdlog::error("{}: variable '{}' declared twice; the first is kept", Describe(), variable.name);
            continue;
        }
        m_Variables.push_back(std::make_unique<SharedVariable>(variable.name, variable.value));
    }
    if (asset.registry) {
        // The variables must be in place before `Adopt` below resolves bindings against them. A
        // failed build leaves the root null, and `Update` then has nothing to tick.
        m_Root = Build(asset, asset.root, "root");
    } else {
        spdlog::error("{}: the tree asset names no task registry; the tree stays empty", Describe());
    }
    m_LastStatus.reset();
    m_TasksAwoken = false;
    Adopt(true);
    // On an inactive component this stays false, and `OnEnable` sets it later.
    m_StartPending = IsActiveAndEnabled();
}

// Takes ownership of the root; null leaves the tree empty. Unlike `SetTreeAsset`, this keeps the
// variables and the start and restart settings, so the new tasks can bind to variables that
// already exist.
void BehaviorTree::SetRootTask(std::unique_ptr<Task> root) {
    if (m_Ticking) {
        spdlog::error("{}: a new root cannot be set during a tick", Describe());
        return;
    }
    Stop();
    m_Root = std::move(root);
    m_LastStatus.reset();
    m_TasksAwoken = false;
    Adopt(true);
    m_StartPending = IsActiveAndEnabled();
}

void BehaviorTree::EnableBehavior() {
    m_State = State::Running;
}

// Pausing leaves the tasks as they are, so `EnableBehavior` carries on from there, while a full
// disable ends them. Pausing a stopped tree does nothing.
void BehaviorTree::DisableBehavior(bool pause) {
    if (pause) {
        if (m_State == State::Running) {
            m_State = State::Paused;
        }
        return;
    }
    Stop();
}

bool BehaviorTree::IsRunning() const {
    return m_State == State::Running && m_Root;
}

// The pointer stays valid as variables are added, because each is held by its own `unique_ptr`;
// `SetTreeAsset` destroys them all.
SharedVariable* BehaviorTree::GetVariable(std::string_view name) const {
    for (const auto& variable : m_Variables) {
        if (variable->GetName() == name) {
            return variable.get();
        }
    }
    return nullptr;
}

bool BehaviorTree::SetVariableValue(std::string_view name, const VariableValue& value) {
    if (name.empty()) {
        spdlog::warn("{}: a variable needs a name; {} refused", Describe(), DescribeValue(value));
        return false;
    }
    if (SharedVariable* variable = GetVariable(name)) {
        // An existing variable decides for itself whether to accept the value, and its answer is
        // passed on.
        return variable->SetValue(value);
    }
    m_Variables.push_back(std::make_unique<SharedVariable>(std::string(name), value));
    // A new variable may be the one that some field has been waiting for by name. The pass is
    // quiet because fields still unmatched were already reported when the tree was adopted.
    ResolveBindings(false);
    return true;
}

// This and the following overloads name the stored type outright, so an int, a bool and a float
// each stay what the caller passed instead of relying on conversions.
bool BehaviorTree::SetVariableValue(std::string_view name, float value) {
    return SetVariableValue(name, VariableValue(std::in_place_type<float>, value));
}

bool BehaviorTree::SetVariableValue(std::string_view name, int value) {
    return SetVariableValue(name, VariableValue(std::in_place_type<int>, value));
}

bool BehaviorTree::SetVariableValue(std::string_view name, bool value) {
    return SetVariableValue(name, VariableValue(std::in_place_type<bool>, value));
}

bool BehaviorTree::SetVariableValue(std::string_view name, const glm::vec3& value) {
    return SetVariableValue(name, VariableValue(std::in_place_type<glm::vec3>, value));
}

bool BehaviorTree::SetVariableValue(std::string_view name, engine::GameObject* value) {
    return SetVariableValue(name,
                            VariableValue(std::in_place_type<engine::Handle<engine::GameObject>>, value));
}

bool BehaviorTree::SetVariableValue(std::string_view name, std::string value) {
    return SetVariableValue(name, VariableValue(std::in_place_type<std::string>, std::move(value)));
}

// Without this overload a string literal would pick the bool version, since pointer to bool is a
// built-in conversion and ranks above building a `std::string`. Null is stored as an empty string.
bool BehaviorTree::SetVariableValue(std::string_view name, const char* value) {
    return SetVariableValue(name, std::string(value ? value : ""));
}

void BehaviorTree::OnEnable() {
    m_StartPending = true;
}

void BehaviorTree::OnDisable() {
    m_StartPending = false;
    Stop();
}

void BehaviorTree::Update() {
    if (m_StartPending) {
        m_StartPending = false;
        // Only a stopped tree is started, so one that was paused before this first update stays
        // paused. The pending mark is used up even when the asset does not ask for an automatic
        // start.
        if (m_StartWhenEnabled && m_State == State::Stopped) {
            m_State = State::Running;
        }
    }
    if (m_State == State::Running && m_Root) {
        Tick();
    }
}

void BehaviorTree::Tick() {
    if (!m_Clock && !m_ReportedNoClock) {
        spdlog::warn("{}: no clock was given; timed tasks will not advance", Describe());
        m_ReportedNoClock = true;
    }
    // Set before the `Awake` calls too, so a task that stops the tree from there is also deferred.
    m_Ticking = true;
    // Tasks are awoken once per root, just before its first tick; setting a new root clears the
    // flag.
    if (!m_TasksAwoken) {
        m_TasksAwoken = true;
        ForEachTask([](Task& task) { task.Awake(); });
    }
    const TaskStatus status = m_Root->Tick();
    m_Ticking = false;
    if (status != TaskStatus::Running) {
        m_LastStatus = status;
        // A task may have paused or stopped the tree during this tick, and the state check keeps
        // that choice. With restart on, the state stays Running and the next `Update` ticks the
        // root again.
        if (!m_RestartWhenComplete && m_State == State::Running) {
            m_State = State::Stopped;
        }
    }
    // Carries out a `Stop` made during the tick, now that no task is on the call stack.
    if (m_StopAfterTick) {
        m_StopAfterTick = false;
        StopTasks();
    }
}

void BehaviorTree::Stop() {
    // Changes at once even during a tick, so `IsRunning` is already false for the caller while the
    // tasks end later.
    m_State = State::Stopped;
    if (m_Ticking) {
        // Ending tasks now would pull them out from under the tick that is calling us.
        m_StopAfterTick = true;
    } else {
        StopTasks();
    }
}

void BehaviorTree::StopTasks() {
    if (m_Root) {
        m_Root->Stop();
    }
}

void BehaviorTree::Adopt(bool report) {
    ForEachTask([this](Task& task) { task.m_Tree = this; });
    ResolveBindings(report);
}

// The field list is temporary, but its entries point at the tasks' own fields, so a binding made
// here lasts.
void BehaviorTree::ResolveBindings(bool report) {
    ForEachTask([this, report](Task& task) {
        TaskFields fields;
        task.DeclareFields(fields);
        for (const TaskFields::Entry& entry : fields.Entries()) {
            SharedField& field = *entry.field;
            // Fields without a binding name or already tied to a variable are skipped, which lets
            // this run again whenever a variable is added.
            if (field.GetBindingName().empty() || field.GetVariable()) {
                continue;
            }
            SharedVariable* variable = GetVariable(field.GetBindingName());
            if (!variable) {
                if (report) {
                    spdlog::warn(
                        "{}: task '{}' field '{}' binds to unknown variable '{}'; it keeps its own value",
                        Describe(), task.GetName(), entry.name, field.GetBindingName());
                }
                continue;
            }
            if (!field.Resolve(variable)) {
                spdlog::error(
                    "{}: task '{}' field '{}' is {} but variable '{}' is {}; it keeps its own value",
                    Describe(), task.GetName(), entry.name, VariableTypeName(field.GetType()),
                    variable->GetName(), VariableTypeName(variable->GetType()));
            }
        }
    });
}

// Visits each parent before its children, in child order. The walker is a `std::function` because
// a plain lambda cannot refer to itself by name to recurse.
void BehaviorTree::ForEachTask(const std::function<void(Task&)>& visit) const {
    const std::function<void(Task&)> walk = [&](Task& task) {
        visit(task);
        for (int i = 0; i < task.GetChildCount(); ++i) {
            if (Task* child = task.GetChild(i)) {
                walk(*child);
            }
        }
    };
    if (m_Root) {
        walk(*m_Root);
    }
}

// Builds a node and then its children depth first. Any failure returns null, which each caller
// passes up, so one bad node discards the whole tree. `path` locates the node in messages: the
// first child of the root's second child is "root/children/1/children/0".
std::unique_ptr<Task> BehaviorTree::Build(const TreeAsset& asset, const TreeAsset::Node& node,
                                          const std::string& path) {
    std::unique_ptr<Task> task = asset.registry->Create(node.type);
    if (!task) {
        spdlog::error("{}: {}: cannot make a task of type '{}'; the tree stays empty", Describe(), path,
                      node.type);
        return nullptr;
    }
    if (!node.name.empty()) {
        task->SetName(node.name);
    }
    TaskFields fields;
    task->DeclareFields(fields);
    for (const TreeAsset::Field& setting : node.fields) {
        SharedField* field = fields.Find(setting.name);
        if (!field) {
            spdlog::error("{}: {}/{}: {} has no such field; the tree stays empty", Describe(), path,
                          setting.name, node.type);
            return nullptr;
        }
        // A binding wins over a value given in the same setting. Its type is checked only later,
        // when `ResolveBindings` finds the variable.
        if (!setting.binding.empty()) {
            field->BindTo(setting.binding);
        } else if (!field->SetValue(setting.value)) {
            spdlog::error("{}: {}/{}: {} field given {}; the tree stays empty", Describe(), path,
                          setting.name, VariableTypeName(field->GetType()), DescribeValue(setting.value));
            return nullptr;
        }
    }
    const auto childCount = static_cast<int>(node.children.size());
    auto* parent = dynamic_cast<ParentTask*>(task.get());
    // The last condition guards the `AddChild` call below: `parent` may be null, but only when
    // there are no children to add.
    if (childCount < task->MinChildren() || childCount > task->MaxChildren() || (childCount > 0 && !parent)) {
        spdlog::error("{}: {}: {} cannot take {} children; the tree stays empty", Describe(), path, node.type,
                      childCount);
        return nullptr;
    }
    for (int i = 0; i < childCount; ++i) {
        std::string childPath = path;
        childPath.append("/children/").append(std::to_string(i));
        std::unique_ptr<Task> child = Build(asset, node.children[static_cast<std::size_t>(i)], childPath);
        if (!child) {
            return nullptr;
        }
        parent->AddChild(std::move(child));
    }
    return task;
}

std::string BehaviorTree::Describe() const {
    // Messages may be wanted while there is no owning object, so a "?" stands in for its name.
    const engine::GameObject* object = GetGameObject();
    std::string text("behavior tree '");
    text.append(m_TreeName)
        .append("' on '")
        .append(object ? object->GetName() : std::string("?"))
        .append("'");
    return text;
}

}  // namespace engine::bt
