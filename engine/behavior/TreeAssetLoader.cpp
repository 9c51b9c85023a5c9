/*
 * Turns JSON text into a checked tree asset, or into a list of error messages. LoadFile reads the
 * bytes and hands them to Parse, which checks nesting, parses, and then walks the parsed document
 * once with a Reader. The Reader checks the header first, fills the variable table next and
 * descends from the root last, because bindings are resolved against the finished table. Problems
 * below the header are appended to one shared list instead of stopping the walk, so an author sees
 * many at once. The half-filled asset is handed out only when that list stays empty.
 */
#include "engine/behavior/TreeAssetLoader.h"

#include "engine/asset/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <utility>

namespace engine::bt {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view Format = "tervane-tree";
constexpr int Version = 1;
// Counts bytes of the JSON text before the dots are added, so a shortened value is at most 43
// bytes long.
constexpr std::size_t MaxShownValueLength = 40;

// Dumps the value as compact JSON, so strings keep their quotes and an object or array stays on
// one line of the message.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > MaxShownValueLength) {
        text.resize(MaxShownValueLength);
        text.append("...");
    }
    return text;
}

// Each phrase completes the "expected ..." sentence that ExpectedError builds, so it has to read
// well after that word. The return after the switch covers a value outside the enumerators.
std::string_view Expected(VariableType type) {
    switch (type) {
        case VariableType::Float:
            return "a number";
        case VariableType::Int:
            return "a whole number";
        case VariableType::Bool:
            return "true or false";
        case VariableType::Vector3:
            return "an array of three numbers";
        case VariableType::GameObject:
            return "null (objects are given to a tree at run time)";
        case VariableType::String:
            return "a string";
    }
    return "a value";
}

// Reads the number as a double first, so the range can be tested before narrowing: 1e39 is a valid
// double but exceeds the largest float (about 3.4e38) and yields nothing. Whole numbers are
// accepted too, so 8 becomes 8.0f.
std::optional<float> AsFloat(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// The literal as a value of `type`, or nothing when it is not one.
std::optional<VariableValue> Literal(const Json& value, VariableType type) {
    // A literal that doesn't fit leaves its case through break and ends at the nullopt below; no
    // case falls through into another type. The only conversion between kinds is from a whole
    // number to a float, so 3.0 is refused for an Int and 1 for a Bool.
    switch (type) {
        case VariableType::Float:
            if (const auto number = AsFloat(value)) {
                return VariableValue(std::in_place_type<float>, *number);
            }
            break;
        case VariableType::Int:
            if (value.is_number_integer()) {
                const auto number = value.get<std::int64_t>();
                // The parser stores non-negative whole numbers as unsigned. They must be compared
                // as unsigned, because 18446744073709551615 read as a signed 64-bit number becomes
                // -1 and would pass the signed range test.
                const bool fits = value.is_number_unsigned()
                                      ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                      : number >= std::numeric_limits<int>::min() &&
                                            number <= std::numeric_limits<int>::max();
                if (fits) {
                    return VariableValue(std::in_place_type<int>, static_cast<int>(number));
                }
            }
            break;
        case VariableType::Bool:
            if (value.is_boolean()) {
                return VariableValue(std::in_place_type<bool>, value.get<bool>());
            }
            break;
        case VariableType::Vector3:
            // The length must be exactly three, and a single component that is no float refuses
            // the whole vector.
            if (value.is_array() && value.size() == 3) {
                const auto x = AsFloat(value[0]);
                const auto y = AsFloat(value[1]);
                const auto z = AsFloat(value[2]);
                if (x && y && z) {
                    return VariableValue(std::in_place_type<glm::vec3>, glm::vec3(*x, *y, *z));
                }
            }
            break;
        case VariableType::GameObject:
            if (value.is_null()) {
                // Null is the one literal an object variable or field accepts, and it gives the
                // same empty handle as leaving the value out.
                return DefaultValueOf(VariableType::GameObject);
            }
            break;
        case VariableType::String:
            if (value.is_string()) {
                return VariableValue(std::in_place_type<std::string>, value.get<std::string>());
            }
            break;
    }
    return std::nullopt;
}

// Glues pieces into one string; spelled out rather than chained `+`, which GCC's optimiser
// misreads as overlapping copies.
std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// Extends an error path by one step: Join("root/children", "1") gives "root/children/1".
std::string Join(const std::string& path, std::string_view key) {
    std::string joined = path;
    joined.append("/").append(key);
    return joined;
}

// One pass over one document; collects every error it finds.
class Reader {
public:
    Reader(const TaskRegistry& registry, std::string_view assetName)
        : m_Registry(registry), m_AssetName(assetName) {}

    // Moves the list out, so call it once, after reading has ended.
    std::vector<std::string> TakeErrors() { return std::move(m_Errors); }

    // Builds "asset: path: message", dropping the path part when it is empty, as for an error
    // about the document as a whole. It only records the error; the caller decides whether to
    // return or read on.
    void Error(std::string_view path, std::string_view message) {
        std::string text(m_AssetName);
        if (!path.empty()) {
            text.append(": ").append(path);
        }
        text.append(": ").append(message);
        m_Errors.push_back(std::move(text));
    }

    bool Failed() const { return !m_Errors.empty(); }

    // A wrong shape, format or version ends the reading at once, since the other keys have meaning
    // only under a known format. From there on errors accumulate.
    void ReadDocument(const Json& document, TreeAsset& asset) {
        if (!document.is_object()) {
            Error("", "the document must be an object");
            return;
        }
        const auto format = document.find("format");
        // The type test has to come before get, which throws on a value of another type; Parse
        // calls the reader outside its try block, so that exception would reach the caller. The
        // other reads in this class are guarded in the same way.
        if (format == document.end() || !format->is_string() || format->get<std::string>() != Format) {
            std::string message("expected \"");
            message.append(Format).append("\"");
            if (format != document.end()) {
                message.append(", got ").append(Shown(*format));
            }
            Error("format", message);
            return;
        }
        const auto version = document.find("version");
        // Only a whole number matches: 1.0 is stored as a floating-point number and is refused.
        if (version == document.end() || !version->is_number_integer() ||
            version->get<std::int64_t>() != Version) {
            std::string message("expected ");
            message.append(std::to_string(Version));
            if (version != document.end()) {
                message.append(", got ").append(Shown(*version));
            }
            Error("version", message);
            return;
        }

        // Set before the loop so that a "name" key, wherever it stands in the document, replaces
        // it.
        asset.name = std::string(m_AssetName);
        bool hasRoot = false;
        for (const auto& [key, value] : document.items()) {
            if (key == "format" || key == "version") {
                continue;
            }
            if (key == "name") {
                if (value.is_string()) {
                    asset.name = value.get<std::string>();
                } else {
                    Error(key, "expected a string");
                }
            } else if (key == "startWhenEnabled" || key == "restartWhenComplete") {
                if (!value.is_boolean()) {
                    Error(key, "expected true or false");
                } else if (key == "startWhenEnabled") {
                    asset.startWhenEnabled = value.get<bool>();
                } else {
                    asset.restartWhenComplete = value.get<bool>();
                }
            } else if (key == "variables") {
                ReadVariables(value, asset.variables);
            } else if (key == "root") {
                // Only notes that the key exists, since "variables" may still follow it in the
                // document.
                hasRoot = true;
            } else {
                Error(key,
                      "unknown key (expected format, version, name, startWhenEnabled, "
                      "restartWhenComplete, variables, root)");
            }
        }
        // The root is read last: its bindings are checked against every variable.
        if (hasRoot) {
            ReadNode(document.at("root"), "root", asset.root, asset.variables);
        } else {
            Error("root", "missing: a tree needs a root node");
        }
    }

private:
    // A bad entry doesn't stop the ones after it. The index in the path is the position in the
    // document's array, which can differ from the position in the table once an entry has been
    // dropped.
    void ReadVariables(const Json& list, std::vector<TreeAsset::Variable>& variables) {
        if (!list.is_array()) {
            Error("variables", "expected an array of variables");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string path("variables/");
            path.append(std::to_string(i));
            ReadVariable(list[i], path, variables);
        }
    }

    // Adds the entry to the table only if its name, type and value all pass. A bad name doesn't
    // end the checks, so a wrong type or value in the same entry is reported too. A dropped
    // variable is absent from the table, so a binding to it is then reported as unknown as well.
    void ReadVariable(const Json& entry, const std::string& path,
                      std::vector<TreeAsset::Variable>& variables) {
        if (!entry.is_object()) {
            Error(path, "expected an object with name, type and value");
            return;
        }
        for (const auto& [key, value] : entry.items()) {
            if (key != "name" && key != "type" && key != "value") {
                Error(Join(path, key), "unknown key (expected name, type, value)");
            }
        }
        const auto name = entry.find("name");
        std::string variableName;
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            Error(Join(path, "name"), "expected a non-empty string");
        } else {
            variableName = name->get<std::string>();
            // Compares with the entries accepted so far, which keeps names in the table unique;
            // ReadBinding relies on this when it stops at the first match.
            for (const TreeAsset::Variable& earlier : variables) {
                if (earlier.name == variableName) {
                    Error(Join(path, "name"), Concat({"variable '", variableName, "' is declared twice"}));
                    // An empty name marks the entry as rejected: its type and value are still
                    // checked, but the push at the end is skipped.
                    variableName.clear();
                    break;
                }
            }
        }
        const auto type = entry.find("type");
        std::optional<VariableType> variableType;
        if (type != entry.end() && type->is_string()) {
            variableType = ParseVariableType(type->get<std::string>());
        }
        if (!variableType) {
            const std::string got = type == entry.end() ? std::string() : Concat({", got ", Shown(*type)});
            Error(Join(path, "type"),
                  Concat({"expected one of Float, Int, Bool, Vector3, GameObject, String", got}));
            // Without a type there is nothing to check the value against.
            return;
        }
        // The default stands only when the "value" key is absent. An explicit null counts as a
        // value, so it is an error for every type but GameObject.
        VariableValue initial = DefaultValueOf(*variableType);
        if (const auto value = entry.find("value"); value != entry.end()) {
            if (auto literal = Literal(*value, *variableType)) {
                initial = std::move(*literal);
            } else {
                ExpectedError(Join(path, "value"), *variableType, "variable", *value);
                return;
            }
        }
        if (!variableName.empty()) {
            variables.push_back(TreeAsset::Variable{std::move(variableName), std::move(initial)});
        }
    }

    // Shared by variables and fields, with `what` telling them apart. A Float variable given
    // "fast" reads: expected a number (Float variable), got "fast".
    void ExpectedError(const std::string& path, VariableType type, std::string_view what, const Json& got) {
        Error(path, Concat({"expected ", Expected(type), " (", VariableTypeName(type), " ", what, "), got ",
                            Shown(got)}));
    }

    // Reads one node and, through ReadChildren, everything below it, so the recursion is as deep
    // as the tree. The type is looked up before the loop because the other keys may come first in
    // the document and can't be checked without it.
    void ReadNode(const Json& node, const std::string& path, TreeAsset::Node& out,
                  const std::vector<TreeAsset::Variable>& variables) {
        if (!node.is_object()) {
            Error(path, "expected a node object with a \"type\"");
            return;
        }
        const auto type = node.find("type");
        // Stays null when the type is missing or unknown. Field keys and the child count are then
        // skipped, as there is nothing to check them against, but the name and children are still
        // read so that errors further down are found.
        const TaskType* taskType = nullptr;
        if (type == node.end() || !type->is_string()) {
            Error(Join(path, "type"), "expected the name of a task type");
        } else {
            out.type = type->get<std::string>();
            taskType = m_Registry.Find(out.type);
            if (!taskType) {
                Error(Join(path, "type"), Concat({"unknown task type '", out.type, "'"}));
            }
        }

        // The keys "type", "name" and "children" are taken before fields are looked up, so a task
        // field with one of these names can't be set from a document.
        for (const auto& [key, value] : node.items()) {
            if (key == "type") {
                continue;
            }
            if (key == "name") {
                if (value.is_string()) {
                    out.name = value.get<std::string>();
                } else {
                    Error(Join(path, key), "expected a string");
                }
            } else if (key == "children") {
                ReadChildren(value, path, out, variables);
            } else if (taskType) {
                ReadField(*taskType, key, value, Join(path, key), out, variables);
            }
        }

        if (taskType) {
            // Uses the list sized by ReadChildren, so a child with errors of its own still counts.
            // Absent children, or a value that is no array, count as 0.
            const auto count = static_cast<int>(out.children.size());
            if (count < taskType->minChildren || count > taskType->maxChildren) {
                Error(Join(path, "children"), ChildCountMessage(*taskType, count));
            }
        }
    }

    void ReadChildren(const Json& children, const std::string& path, TreeAsset::Node& out,
                      const std::vector<TreeAsset::Variable>& variables) {
        const std::string childrenPath = Join(path, "children");
        if (!children.is_array()) {
            Error(childrenPath, "expected an array of nodes");
            return;
        }
        // Sized once before the loop, so the reference passed down for each child stays valid: the
        // recursive calls resize only the lists of nodes further down.
        out.children.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            ReadNode(children[i], Join(childrenPath, std::to_string(i)), out.children[i], variables);
        }
    }

    // Expects a count already known to be out of range, so the last branch can only mean too many.
    // A type taking 1 to 3 children and given 5 yields "takes at most 3, not 5". The test for zero
    // comes first because such a type also has equal limits and would read "exactly 0 children".
    static std::string ChildCountMessage(const TaskType& type, int count) {
        std::string message(type.name);
        if (type.maxChildren == 0) {
            message.append(" takes no children");
        } else if (type.minChildren == type.maxChildren) {
            message.append(" takes exactly ").append(std::to_string(type.minChildren)).append(" child");
            message.append(type.minChildren == 1 ? "" : "ren");
        } else if (count < type.minChildren) {
            message.append(" takes at least ").append(std::to_string(type.minChildren));
        } else {
            message.append(" takes at most ").append(std::to_string(type.maxChildren));
        }
        message.append(", not ").append(std::to_string(count));
        return message;
    }

    void ReadField(const TaskType& type, const std::string& key, const Json& value, const std::string& path,
                   TreeAsset::Node& out, const std::vector<TreeAsset::Variable>& variables) {
        const TaskType::Field* field = type.FindField(key);
        if (!field) {
            std::string message(type.name);
            message.append(" has no field '").append(key).append("'");
            if (type.fields.empty()) {
                message.append(" (it has no fields)");
            } else {
                // Lists the known fields so that a misspelt key can be corrected from the message
                // alone.
                message.append(" (its fields:");
                for (const TaskType::Field& known : type.fields) {
                    message.append(" ").append(known.name);
                }
                message.append(")");
            }
            Error(path, message);
            return;
        }
        // No variable type has an object as its literal, so an object here can only be meant as a
        // binding.
        if (value.is_object()) {
            ReadBinding(*field, value, path, out, variables);
            return;
        }
        if (auto literal = Literal(value, field->type)) {
            // The empty third member means that the field holds a literal and is bound to no
            // variable.
            out.fields.push_back(TreeAsset::Field{key, std::move(*literal), {}});
        } else {
            ExpectedError(path, field->type, "field", value);
        }
    }

    void ReadBinding(const TaskType::Field& field, const Json& binding, const std::string& path,
                     TreeAsset::Node& out, const std::vector<TreeAsset::Variable>& variables) {
        const auto name = binding.find("var");
        // The object must hold "var" and nothing else, so a stray second key is reported instead
        // of ignored.
        if (binding.size() != 1 || name == binding.end() || !name->is_string()) {
            Error(path,
                  Concat({"a binding is written {\"var\": \"<variable name>\"}, got ", Shown(binding)}));
            return;
        }
        const std::string variableName = name->get<std::string>();
        for (const TreeAsset::Variable& variable : variables) {
            if (variable.name != variableName) {
                continue;
            }
            // Types must match exactly. An Int variable can't feed a Float field, although the
            // literal 8 can set one.
            if (TypeOf(variable.value) != field.type) {
                std::string message("binds to variable '");
                message.append(variableName)
                    .append("' of type ")
                    .append(VariableTypeName(TypeOf(variable.value)))
                    .append(", but the field is ")
                    .append(VariableTypeName(field.type));
                Error(path, message);
                return;
            }
            // A bound field carries the default of its task type as its value, beside the name of
            // the variable.
            out.fields.push_back(TreeAsset::Field{field.name, field.defaultValue, variableName});
            return;
        }
        Error(path, Concat({"binds to unknown variable '", variableName, "'"}));
    }

    const TaskRegistry& m_Registry;
    // A view, not a copy: the text behind it must outlive the reader.
    std::string_view m_AssetName;
    std::vector<std::string> m_Errors;
};

// nlohmann's messages start with an "[json.exception...] " tag that means nothing to an author.
std::string WithoutTag(std::string_view what) {
    // Turns "[json.exception.parse_error.101] parse error ..." into "parse error ..."; the 2 skips
    // the bracket and the space. Text without such a tag comes back unchanged.
    if (!what.empty() && what.front() == '[') {
        if (const auto end = what.find("] "); end != std::string_view::npos) {
            what.remove_prefix(end + 2);
        }
    }
    return std::string(what);
}

}  // namespace

std::string TreeAssetLoader::Result::ErrorText() const {
    std::string text;
    for (const std::string& error : errors) {
        // The line break goes before every message but the first, so the text doesn't end with
        // one.
        if (!text.empty()) {
            text.push_back('\n');
        }
        text.append(error);
    }
    return text;
}

TreeAssetLoader::Result TreeAssetLoader::Parse(std::string_view text, std::string_view assetName) const {
    Result result;
    // Runs on the raw text before the parser sees it; a non-empty answer is the message to report,
    // and it ends the load.
    if (std::string nesting = JsonNesting::Check(text); !nesting.empty()) {
        result.errors.push_back(std::string(assetName).append(": ").append(nesting));
        return result;
    }
    Json document;
    // The narrower handler must stand first: parse_error derives from Json::exception, and it
    // alone carries the byte position from which the line is counted.
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        const std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        std::string message(assetName);
        message.append(":")
            .append(std::to_string(line))
            .append(": malformed JSON: ")
            .append(WithoutTag(error.what()));
        result.errors.push_back(std::move(message));
        return result;
    } catch (const Json::exception& error) {
        // A number too large for a double ("1E400") is refused by the parser with another exception.
        result.errors.push_back(
            std::string(assetName).append(": malformed JSON: ").append(WithoutTag(error.what())));
        return result;
    }
    Reader reader(m_Registry, assetName);
    TreeAsset asset;
    reader.ReadDocument(document, asset);
    result.errors = reader.TakeErrors();
    if (result.errors.empty()) {
        // The asset points at the registry itself, not at the loader, so it may outlive the loader
        // but not the registry.
        asset.registry = &m_Registry;
        result.asset = std::move(asset);
    }
    return result;
}

TreeAssetLoader::Result TreeAssetLoader::LoadFile(const std::filesystem::path& path) const {
    std::error_code error;
    std::ifstream file;
    // The overload taking an error code reports a failure without throwing. A missing path or a
    // directory leaves the stream closed, which the test further down turns into an error.
    if (std::filesystem::is_regular_file(path, error)) {
        file.open(path, std::ios::binary);
    }
    std::ostringstream contents;
    if (file.is_open()) {
        // An empty file is still open, so it goes on to Parse as empty text and isn't reported as
        // unreadable.
        contents << file.rdbuf();
    }
    if (!file.is_open() || file.bad()) {
        Result result;
        std::string message(path.generic_string());
        message.append(": cannot read the file");
        result.errors.push_back(std::move(message));
        return result;
    }
    return Parse(contents.str(), path.generic_string());
}

}  // namespace engine::bt
