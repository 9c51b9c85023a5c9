#pragma once

#include "framework/datatable/AssetNameRow.h"

namespace tervane {

/// One row of the material table: a material asset name.
class DRMaterial final : public framework::AssetNameRow<DRMaterial> {};

}  // namespace tervane
