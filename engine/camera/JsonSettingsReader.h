#pragma once

#include "engine/camera/LayerMask.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <string_view>

namespace engine {

/// Reads the fields of one JSON object of settings into typed values, keeping the first error as a
/// message that names the field by its dotted path ("framingBody.damping"). Absent fields (and
/// nulls) leave their values alone, so settings keep their defaults. Fields that nothing read are
/// reported by `Finish`, so that a misspelt name is not silently ignored.
class JsonSettingsReader {
public:
    /// Reads `json`, which must be an object; `path` is the object's own dotted path ("" at the top,
    /// else ending in "."); the first error goes into `error`, which must outlive the reader.
    JsonSettingsReader(const nlohmann::json& json, std::string path, std::string& error);

    /// A number within [min, max].
    void ReadFloat(std::string_view key, float& value, float min, float max);
    /// An integer that fits an int.
    void ReadInt(std::string_view key, int& value);
    /// true or false.
    void ReadBool(std::string_view key, bool& value);
    /// An array of three numbers, each within [min, max].
    void ReadVec3(std::string_view key, glm::vec3& value, float min, float max);
    /// An integer of 32 bits (signed or unsigned), or an array of layer numbers 0..31.
    void ReadLayerMask(std::string_view key, LayerMask& value);

    /// The field as a nested object, or null if absent or null (an error if present but not an object).
    const nlohmann::json* ReadObject(std::string_view key);

    /// Records `problem` as the error of the field `key`, unless an error is already recorded.
    void Fail(std::string_view key, std::string_view problem);

    /// The dotted path of a field of this object.
    std::string FieldPath(std::string_view key) const;

    /// Reports the first field that no Read* call asked for; true if no error was recorded at all.
    bool Finish();

    /// True once any error is recorded.
    bool Failed() const { return !m_Error->empty(); }

private:
    // The field's value, or null if absent or null; marks the key as known.
    const nlohmann::json* Field(std::string_view key);

    const nlohmann::json* m_Json;
    std::string m_Path;
    std::string* m_Error;
    std::set<std::string, std::less<>> m_Known;
};

}  // namespace engine
