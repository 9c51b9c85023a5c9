#pragma once

#include "framework/datatable/AssetNameRow.h"

namespace tervane {

/// One row of the music table.
class DRMusic final : public framework::AssetNameRow<DRMusic> {};

}  // namespace tervane
