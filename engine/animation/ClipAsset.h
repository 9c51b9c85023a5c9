#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ParseResult.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// An animation clip asset is a JSON document:
//
//     {
//       "format": "tervane-clip",        required, exactly this
//       "version": 1,                    required, exactly 1
//       "name": "RiderThrowOff",         optional, defaults to the asset name
//       "length": 0.8,                   required, seconds, >= 0 (> 0 for a looping clip)
//       "loop": false,                   optional, default false
//       "tracks": [                      optional, one per animated node
//         {
//           "path": "Body/ArmR",         required, "/"-separated child names below the player's
//                                        object; "" animates that object itself; unique per clip
//           "interpolation": "smooth",   optional: "linear" (default) or "smooth" (Catmull-Rom)
//           "position": [{"time": 0, "value": [0, 1, 0]}, ...],     local position keys
//           "rotation": [{"time": 0, "euler": [0, 90, 0]},          degrees, applied Z, X, then Y
//                        {"time": 0.4, "quaternion": [x, y, z, w]}, ...],
//           "scale":    [{"time": 0, "value": [1, 1, 1]}, ...]      local scale keys
//         }
//       ],
//       "events": [                      optional
//         {"time": 0.4, "function": "ThrowOffEnemy"}
//       ]
//     }
//
// Rules: a track has at least one of position, rotation and scale, and each of those at least one
// key; key times lie in [0, length] and strictly increase within a channel; a rotation key has
// exactly one of "euler" and "quaternion" (which need not be normalised, but must not be zero);
// event times lie in [0, length] and function names are not empty. Unknown fields are errors, so
// a misspelt key cannot silently fall back to a default.
//
// Between keys a channel follows its track's interpolation; before its first key it holds that key's
// value, after its last key the last one's. A looping clip does not blend from its last key back to
// its first: a seamless loop keys the same pose at 0 and at its length.
namespace engine {

/// Reads animation clip assets (format above).
class ClipAsset {
public:
    ClipAsset() = delete;

    /// Parses the JSON text of the asset `assetName`. On failure the message names the asset and the
    /// field path, e.g. "Rider/ThrowOff: field 'tracks[1].rotation[0].euler': must be an array of 3
    /// numbers", or the line and column of a JSON syntax error.
    static ParseResult<std::shared_ptr<const AnimationClip>> Parse(std::string_view text,
                                                                   const std::string& assetName);

    /// Reads and parses the file at `path`; a file that cannot be read fails with a message naming it.
    static ParseResult<std::shared_ptr<const AnimationClip>> Load(const std::filesystem::path& path,
                                                                  const std::string& assetName);
};

}  // namespace engine
